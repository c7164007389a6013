#include "game/scene/RewardBuilder.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/BoostsConstants.h"
#include "game/boosts/GetFreeCoin.h"
#include "game/boosts/OfflinePopup.h"
#include "game/chain/BarrierController.h"
#include "game/chain/GameManager.h"
#include "game/managers/ManagerPopup.h"
#include "game/managers/SellManagerPopup.h"
#include "game/presentation/AdService.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Object;
using engine::Vector2;

constexpr Vector2 kScreen{layout::kScreenWidth, layout::kScreenHeight};

// The advert: a dark full screen with a sponsor's card, its countdown and a close button.
constexpr Vector2 kAdvertCardSize{560.0f, 700.0f};
constexpr Vector2 kAdvertCloseSize{200.0f, 80.0f};
constexpr engine::Color kAdvertShade{0.05f, 0.04f, 0.08f, 0.92f};

// The offline panel.
constexpr Vector2 kOfflineBodySize{600.0f, 620.0f};

// The diamond reward button floats at the right edge, just under the top bar.
constexpr Vector2 kRewardButtonPosition{layout::kScreenWidth / 2 - 70.0f,
                                        -layout::kScreenHeight / 2 + layout::kHudHeight + 70.0f};
constexpr Vector2 kRewardButtonSize{104.0f, 104.0f};

// A reward button's status line sits under the button.
constexpr float kStatusGap = 20.0f;
constexpr float kStatusTextSize = 20.0f;

AdService& BuildAdvert(Object& overlay, const Configuration& config) {
    Object& root = UiKit::Node(overlay, "advert", {}, kScreen);
    AdService& ads = root.AddComponent<AdService>();
    ads.config = &config;
    Object& screen = UiKit::Node(root, "screen", {}, kScreen);
    UiKit::Panel(screen, "shade", {}, kScreen, "", kAdvertShade);
    Object& card = UiKit::Panel(screen, "card", {0.0f, -40.0f}, kAdvertCardSize, sprites::kPanel).object();
    UiKit::Label(card, "title", {0.0f, -290.0f}, {400.0f, 50.0f}, strings::kAdvertTitle, 30.0f).bold = true;
    UiKit::Image(card, "picture", {0.0f, -80.0f}, {300.0f, 300.0f}, sprites::kManagerAd);
    UiKit::Label(card, "body", {0.0f, 120.0f}, {500.0f, 44.0f}, strings::kAdvertBody, 28.0f);
    ads.countdownText = &UiKit::Label(card, "countdown", {0.0f, 200.0f}, {500.0f, 50.0f}, "", 34.0f);
    ads.countdownText->bold = true;
    AdService* service = &ads;
    engine::ui::Button& close = UiKit::Button(
        screen, std::string(buttons::kAdvertClose), {0.0f, kAdvertCardSize.y / 2 + 20.0f}, kAdvertCloseSize,
        sprites::kButtonGrey, strings::kAdvertSkip, [service] { service->CloseAdvert(); }, 30.0f);
    ads.closeLabel = close.object().GetComponentInChildren<engine::ui::Text>();
    screen.SetActive(false);
    ads.overlay = &screen;
    return ads;
}

OfflinePopup& BuildOffline(Object& overlay, const Configuration& config, GameScene& g, AdService& ads) {
    Object& root = UiKit::Node(overlay, "offlinePanel", {}, kScreen);
    OfflinePopup& offline = root.AddComponent<OfflinePopup>();
    offline.config = &config;
    offline.coinItemPool = g.coinPool;
    offline.targetCoinLabel = &g.gameManager->mainScreenCash->object();
    offline.adService = &ads;

    Object& popup = UiKit::Node(root, "popup", {}, kScreen);
    UiKit::Panel(popup, "shade", {}, kScreen, "", UiKit::kShade);
    Object& body = UiKit::Panel(popup, "body", {}, kOfflineBodySize, sprites::kPanel).object();
    UiKit::Label(body, "title", {0.0f, -250.0f}, {520.0f, 56.0f}, strings::kOfflineTitle, 34.0f).bold = true;
    offline.awayText = &UiKit::Label(body, "away", {0.0f, -165.0f}, {520.0f, 90.0f}, "", 24.0f);
    UiKit::Label(body, "earned", {0.0f, -85.0f}, {520.0f, 40.0f}, strings::kOfflineEarned, 26.0f);
    UiKit::Image(body, "cashIcon", {-120.0f, -20.0f}, {56.0f, 56.0f}, sprites::kIconCash);
    offline.offlineCash =
        &UiKit::Label(body, "amount", {40.0f, -20.0f}, {260.0f, 64.0f}, "", 48.0f, UiKit::kGold);
    offline.offlineCash->bold = true;
    offline.offlineCash->object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;

    OfflinePopup* target = &offline;
    engine::ui::Button& twice = UiKit::Button(
        body, std::string(buttons::kOfflineDouble), {0.0f, 110.0f}, {400.0f, 96.0f}, sprites::kButtonGreen,
        strings::kOfflineDouble, [target] { target->DoubleReward(); }, 30.0f);
    UiKit::Image(twice.object(), "adIcon", {-160.0f, 0.0f}, {44.0f, 44.0f}, sprites::kManagerAd);
    offline.rewardedCash = &UiKit::Label(body, "rewarded", {0.0f, 52.0f}, {400.0f, 30.0f}, "", 22.0f);
    ads.Bind(AdReward::OfflineDouble, &UiKit::Label(twice.object(), "status", {0.0f, 48.0f + kStatusGap},
                                                    {400.0f, 26.0f}, "", kStatusTextSize));
    UiKit::Button(
        body, std::string(buttons::kOfflineCollect), {0.0f, 240.0f}, {300.0f, 84.0f}, sprites::kButtonBlue,
        strings::kOfflineCollect, [target] { target->Close(boosts::kOfflineCollectFactor); }, 28.0f);
    popup.SetActive(false);
    offline.popup = &popup;
    return offline;
}

GetFreeCoin& BuildFreeDiamonds(Object& overlay, const Configuration& config, GameScene& g, AdService& ads) {
    Object& root = UiKit::Node(overlay, "freeDiamonds", kRewardButtonPosition, kRewardButtonSize);
    GetFreeCoin& free = root.AddComponent<GetFreeCoin>();
    free.config = &config;
    free.adService = &ads;
    GameManager* manager = g.gameManager;
    free.setDiamond = [manager](std::int32_t amount) { manager->SetDiamond(amount); };
    GetFreeCoin* target = &free;

    engine::ui::Button& claim =
        UiKit::Button(root, std::string(buttons::kFreeDiamonds), {}, kRewardButtonSize, sprites::kButtonGreen,
                      "", [target] { target->GetFreeCash(); });
    UiKit::Image(claim.object(), "diamond", {0.0f, -10.0f}, {60.0f, 60.0f}, sprites::kIconDiamond);
    UiKit::Label(claim.object(), "label", {0.0f, 34.0f}, {100.0f, 30.0f}, strings::kFreeDiamonds, 22.0f,
                 UiKit::kWhite)
        .bold = true;
    engine::Object& badge =
        UiKit::Image(claim.object(), "badge", {40.0f, -40.0f}, {28.0f, 28.0f}, "", UiKit::kGold).object();
    free.notification.push_back(&badge);
    free.freeCashButton = &claim.object();

    engine::ui::Button& watch =
        UiKit::Button(root, std::string(buttons::kAdDiamonds), {}, kRewardButtonSize, sprites::kButtonBlue,
                      "", [target] { target->WatchAdsButton(); });
    UiKit::Image(watch.object(), "diamond", {0.0f, -14.0f}, {56.0f, 56.0f}, sprites::kIconDiamond);
    UiKit::Image(watch.object(), "adIcon", {36.0f, -36.0f}, {36.0f, 36.0f}, sprites::kManagerAd);
    engine::ui::Text& label = UiKit::Label(watch.object(), "label", {0.0f, 32.0f}, {100.0f, 30.0f},
                                           strings::kAdDiamonds, 22.0f, UiKit::kWhite);
    label.bold = true;
    free.watchAdsLabel = &label.object();
    free.watchAdsRemaining =
        &UiKit::Label(watch.object(), "remaining", {0.0f, 32.0f}, {100.0f, 30.0f}, "", 20.0f, UiKit::kWhite);
    free.watchAdsRemaining->object().SetActive(false);
    free.watchAdsButton = &watch.object();
    watch.object().SetActive(false);
    ads.Bind(AdReward::Diamonds, &UiKit::Label(root, "status", {0.0f, kRewardButtonSize.y / 2 + kStatusGap},
                                               {200.0f, 26.0f}, "", kStatusTextSize, UiKit::kWhite));
    return free;
}

// Puts the reward of an existing button behind an advert and shows the reward's status under it.
void BehindAdvert(Object* button, AdService& ads, AdReward reward, std::function<void()> grant,
                  engine::Color color = UiKit::kInk) {
    if (button == nullptr) {
        return;
    }
    auto* clickable = button->GetComponent<engine::ui::Button>();
    if (clickable == nullptr) {
        return;
    }
    AdService* service = &ads;
    clickable->onClick.Clear();
    clickable->onClick.Add([service, reward, grant] { service->Play(reward, grant); });
    const Vector2 size = button->transform().size;
    ads.Bind(reward, &UiKit::Label(*button, "adStatus", {0.0f, size.y / 2 + kStatusGap},
                                   {size.x + 80.0f, 26.0f}, "", kStatusTextSize, color));
}

}  // namespace

RewardBuilder::Parts RewardBuilder::Build(GameScene& g, const Configuration& config) {
    Parts parts;
    AdService& ads = BuildAdvert(*g.overlay, config);
    parts.adService = &ads;
    parts.offlinePopup = &BuildOffline(*g.overlay, config, g, ads);
    parts.freeCoin = &BuildFreeDiamonds(*g.overlay, config, g, ads);

    BoostManager* boost = g.boostManager;
    if (boost != nullptr && boost->targetPopup != nullptr) {
        BehindAdvert(boost->targetPopup->FindDescendant(buttons::kWatchAd), ads, AdReward::IncomeBoost,
                     [boost] { boost->WatchAdBoost(); });
    }
    BarrierController* barrier = g.barrier;
    BehindAdvert(
        barrier->object().FindDescendant(buttons::kReduceProcess), ads, AdReward::BarrierCut,
        [barrier] { barrier->ReduceProcess(); }, UiKit::kWhite);
    ManagerPopup* managers = g.managerPopup;
    BehindAdvert(managers->hireSpecialButton, ads, AdReward::FreeHire,
                 [managers] { managers->HireManager(true); });
    if (SellManagerPopup* sell = managers->sellManager; sell != nullptr && sell->popup != nullptr) {
        BehindAdvert(sell->popup->FindDescendant(buttons::kSellFull), ads, AdReward::FullSale,
                     [sell] { sell->Sell(true); });
    }
    return parts;
}

}  // namespace game
