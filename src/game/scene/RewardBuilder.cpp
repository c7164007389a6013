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
#include "game/panels/ManagerPopup.h"
#include "game/panels/SellManagerPopup.h"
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

// The diamond rewards sit in the top bar's second row, between the shop's buttons and the boost.
constexpr Vector2 kRewardButtonPosition{43.0f, 32.0f};
constexpr Vector2 kRewardButtonSize{118.0f, 56.0f};
// Inside the button: its icon at the left end, its texts in the rest.
constexpr float kRewardIconX = -kRewardButtonSize.x / 2 + 20.0f;
constexpr float kRewardTextX = 14.0f;
constexpr float kRewardTextWidth = kRewardButtonSize.x - 44.0f;

// A reward button's status line sits under the button.
constexpr float kStatusGap = 20.0f;
constexpr float kStatusTextSize = 20.0f;
constexpr float kStatusSmallTextSize = 16.0f;

AdService& BuildAdvert(Object& overlay, const Configuration& config) {
    Object& root = UiKit::Node(overlay, "advert", {}, kScreen);
    AdService& ads = root.AddComponent<AdService>();
    ads.config = &config;
    ads.disableSprite = std::string(sprites::kButtonGrey);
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
    // The advert button says what it does on its first line and what it pays on its second.
    engine::ui::Button& twice =
        UiKit::Button(body, std::string(buttons::kOfflineDouble), {0.0f, 110.0f}, {400.0f, 104.0f},
                      sprites::kButtonGreen, "", [target] { target->DoubleReward(); });
    UiKit::Image(twice.object(), "adIcon", {-160.0f, 0.0f}, {48.0f, 48.0f}, sprites::kManagerAd);
    UiKit::Rimmed(UiKit::Label(twice.object(), "label", {20.0f, -18.0f}, {320.0f, 40.0f},
                               strings::kOfflineDouble, 30.0f, UiKit::kWhite))
        .bold = true;
    // The coin stands clear of the amount's first letter, however long the amount.
    UiKit::Image(twice.object(), "cashIcon", {-52.0f, 22.0f}, {30.0f, 30.0f}, sprites::kIconCash);
    offline.rewardedCash =
        &UiKit::Rimmed(UiKit::Label(twice.object(), "rewarded", {50.0f, 22.0f}, {160.0f, 34.0f}, "", 26.0f,
                                    UiKit::kWhite, engine::ui::TextAlign::Left));
    offline.rewardedCash->bold = true;
    ads.Bind(AdReward::OfflineDouble, &UiKit::Label(twice.object(), "status", {0.0f, 52.0f + kStatusGap},
                                                    {400.0f, 26.0f}, "", kStatusTextSize));
    UiKit::Button(
        body, std::string(buttons::kOfflineCollect), {0.0f, 240.0f}, {300.0f, 84.0f}, sprites::kButtonBlue,
        strings::kOfflineCollect, [target] { target->Close(boosts::kOfflineCollectFactor); }, 28.0f);
    popup.SetActive(false);
    offline.popup = &popup;
    return offline;
}

GetFreeCoin& BuildFreeDiamonds(Object& hud, const Configuration& config, GameScene& g, AdService& ads) {
    Object& root = UiKit::Node(hud, "freeDiamonds", kRewardButtonPosition, kRewardButtonSize);
    GetFreeCoin& free = root.AddComponent<GetFreeCoin>();
    free.config = &config;
    free.adService = &ads;
    GameManager* manager = g.gameManager;
    free.setDiamond = [manager](std::int32_t amount) { manager->SetDiamond(amount); };
    GetFreeCoin* target = &free;
    const std::string bonus = std::to_string(config.freeCash.diamondBonus);

    // The free claim: a green pill with a marker on its corner.
    engine::ui::Button& claim =
        UiKit::Button(root, std::string(buttons::kFreeDiamonds), {}, kRewardButtonSize, sprites::kButtonGreen,
                      "", [target] { target->GetFreeCash(); });
    UiKit::Image(claim.object(), "diamond", {kRewardIconX, 0.0f}, {28.0f, 28.0f}, sprites::kIconDiamond);
    UiKit::Rimmed(UiKit::Label(claim.object(), "label", {kRewardTextX, 0.0f}, {kRewardTextWidth, 30.0f},
                               std::string(strings::kFreeDiamondsPrefix) + bonus +
                                   std::string(strings::kFreeDiamondsSuffix),
                               16.0f, UiKit::kWhite))
        .bold = true;
    engine::Object& badge = UiKit::Image(claim.object(), "badge",
                                         {kRewardButtonSize.x / 2 - 6.0f, -kRewardButtonSize.y / 2 + 6.0f},
                                         {20.0f, 20.0f}, sprites::kIconDiamond)
                                .object();
    free.notification.push_back(&badge);
    free.freeCashButton = &claim.object();

    // The reward adverts: what one pays and the adverts left today, or while the series cools
    // down, the time until the next.
    engine::ui::Button& watch =
        UiKit::Button(root, std::string(buttons::kAdDiamonds), {}, kRewardButtonSize, sprites::kButtonBlue,
                      "", [target] { target->WatchAdsButton(); });
    // The advert's icon and the reward share the upper line; the status ("3 of 10 left today",
    // "Back tomorrow") takes two lines under them, across the button.
    UiKit::Image(watch.object(), "adIcon", {kRewardIconX + 2.0f, -15.0f}, {22.0f, 22.0f},
                 sprites::kManagerAd);
    Object& label =
        UiKit::Node(watch.object(), "label", {kRewardTextX, 0.0f}, {kRewardTextWidth, kRewardButtonSize.y});
    UiKit::Rimmed(UiKit::Label(label, "reward", {-12.0f, -15.0f}, {kRewardTextWidth - 24.0f, 22.0f},
                               std::string(strings::kAdDiamondsPrefix) + bonus, 18.0f, UiKit::kWhite,
                               engine::ui::TextAlign::Right))
        .bold = true;
    UiKit::Image(label, "diamond", {kRewardTextWidth / 2 - 10.0f, -15.0f}, {20.0f, 20.0f},
                 sprites::kIconDiamond);
    // The button looks disabled while the advert cools down and while the day's series is used up.
    GetFreeCoin* series = &free;
    ads.Bind(AdReward::Diamonds,
             &UiKit::Rimmed(UiKit::Label(label, "status", {-kRewardTextX, 12.0f},
                                         {kRewardButtonSize.x - 8.0f, 32.0f}, "", 14.0f, UiKit::kCream)),
             &UiKit::PictureOf(watch.object()), [series] { return series->LimitReached(); });
    free.watchAdsLabel = &label;
    free.watchAdsRemaining =
        &UiKit::Rimmed(UiKit::Label(watch.object(), "remaining", {kRewardTextX, 10.0f},
                                    {kRewardTextWidth, 24.0f}, "", 18.0f, UiKit::kWhite));
    free.watchAdsRemaining->bold = true;
    UiKit::Rimmed(UiKit::Label(free.watchAdsRemaining->object(), "caption", {0.0f, -22.0f},
                               {kRewardTextWidth, 20.0f}, strings::kAdDiamondsLater, 13.0f, UiKit::kCream));
    free.watchAdsRemaining->object().SetActive(false);
    free.watchAdsButton = &watch.object();
    watch.object().SetActive(false);
    return free;
}

// Where a reward button's status line goes: under the button, or over it where the panel ends
// close under the button.
enum class StatusPlace { Below, Above };

// Puts the reward of an existing button behind an advert and shows the reward's status by it.
void BehindAdvert(Object* button, AdService& ads, AdReward reward, std::function<void()> grant,
                  StatusPlace place, engine::Color color = UiKit::kInk, bool rimmed = false) {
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
    const float y = place == StatusPlace::Below ? size.y / 2 + kStatusTextSize / 2 : -size.y / 2 - kStatusGap;
    engine::ui::Text& status =
        UiKit::Label(*button, "adStatus", {0.0f, y}, {size.x + 80.0f, 22.0f}, "",
                     place == StatusPlace::Below ? kStatusSmallTextSize : kStatusTextSize, color);
    // Light letters stand on whatever lies under the button's edge, so they get a dark rim.
    ads.Bind(reward, rimmed ? &UiKit::Rimmed(status) : &status, button->GetComponent<engine::ui::Picture>());
}

}  // namespace

RewardBuilder::Parts RewardBuilder::Build(GameScene& g, const Configuration& config) {
    Parts parts;
    // The advert is made first, as everything below uses it, and brought to the front when it
    // plays.
    AdService& ads = BuildAdvert(*g.overlay, config);
    parts.adService = &ads;
    parts.freeCoin = &BuildFreeDiamonds(*g.hud, config, g, ads);
    parts.offlinePopup = &BuildOffline(*g.overlay, config, g, ads);

    BoostManager* boost = g.boostManager;
    if (boost != nullptr && boost->targetPopup != nullptr) {
        BehindAdvert(
            boost->targetPopup->FindDescendant(buttons::kWatchAd), ads, AdReward::IncomeBoost,
            [boost] { boost->WatchAdBoost(); }, StatusPlace::Below);
    }
    BarrierController* barrier = g.barrier;
    BehindAdvert(
        barrier->object().FindDescendant(buttons::kReduceProcess), ads, AdReward::BarrierCut,
        [barrier] { barrier->ReduceProcess(); }, StatusPlace::Below, UiKit::kWhite, true);
    ManagerPopup* managers = g.managerPopup;
    BehindAdvert(
        managers->hireSpecialButton, ads, AdReward::FreeHire, [managers] { managers->HireManager(true); },
        StatusPlace::Above);
    if (SellManagerPopup* sell = managers->sellManager; sell != nullptr && sell->popup != nullptr) {
        BehindAdvert(
            sell->popup->FindDescendant(buttons::kSellFull), ads, AdReward::FullSale,
            [sell] { sell->Sell(true); }, StatusPlace::Above);
    }
    return parts;
}

}  // namespace game
