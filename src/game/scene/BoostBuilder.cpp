#include "game/scene/BoostBuilder.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Vector2;

constexpr Vector2 kScreen{layout::kScreenWidth, layout::kScreenHeight};

// The top bar's boost group: the button with its ring and sparks, the "x4" badge on its corner
// and the time left under it.
constexpr Vector2 kGroupPosition{150.0f, 0.0f};
constexpr Vector2 kGroupSize{130.0f, 136.0f};
constexpr Vector2 kButtonSize{84.0f, 84.0f};
constexpr float kButtonY = -14.0f;
constexpr Vector2 kBadgePosition{40.0f, -50.0f};
constexpr Vector2 kBadgeSize{64.0f, 36.0f};
constexpr float kRemainingY = 48.0f;

// The panel.
constexpr Vector2 kBodySize{620.0f, 880.0f};
constexpr float kTitleY = -390.0f;
constexpr float kCloseX = 260.0f;
constexpr Vector2 kBarSize{520.0f, 44.0f};
constexpr float kBarY = -290.0f;
constexpr float kDescriptionY = -215.0f;
constexpr float kStateY = 0.0f;
constexpr Vector2 kStateSize{560.0f, 300.0f};
constexpr Vector2 kSlotSize{96.0f, 96.0f};
constexpr Vector2 kIconSize{76.0f, 76.0f};
constexpr float kSlotStep = 112.0f;
constexpr int kSlotCount = 4;
constexpr float kWatchAdY = 330.0f;
constexpr Vector2 kWatchAdSize{320.0f, 96.0f};

engine::ui::Picture& Bar(engine::Object& parent, std::string name, std::string_view sprite) {
    engine::ui::Picture& bar = UiKit::Image(parent, std::move(name), {0.0f, kBarY}, kBarSize, sprite);
    bar.fillMethod = engine::ui::FillMethod::Horizontal;
    bar.fillAmount = 0.0f;
    return bar;
}

}  // namespace

BoostManager& BoostBuilder::Build(engine::Object& hud, engine::Object& overlay, const Configuration& config) {
    engine::Object& holder = UiKit::Node(overlay, "boostPanel", {}, kScreen);
    BoostManager& manager = holder.AddComponent<BoostManager>();
    manager.configuration = &config;

    engine::Object& root = UiKit::Node(holder, "popup", {}, kScreen);
    UiKit::Panel(root, "shade", {}, kScreen, "", UiKit::kShade);
    engine::Object& body = UiKit::Panel(root, "body", {}, kBodySize, sprites::kPanel).object();
    UiKit::Label(body, "title", {0.0f, kTitleY}, {400.0f, 56.0f}, strings::kBoostTitle, 34.0f).bold = true;
    engine::Object* popup = &root;
    UiKit::Button(body, std::string(buttons::kClose), {kCloseX, kTitleY}, {80.0f, 80.0f},
                  sprites::kButtonClose, "", [popup] { popup->SetActive(false); });

    // The ad boost's time bar: what runs now, and over it what one more ad would make of it.
    UiKit::Image(body, "barBack", {0.0f, kBarY}, kBarSize, sprites::kBoostBarBack);
    manager.nextBoostFill = &Bar(body, "nextFill", sprites::kBoostBarNext);
    manager.currentBoostFill = &Bar(body, "currentFill", sprites::kBoostBarCurrent);
    manager.boostDescription =
        &UiKit::Label(body, "description", {0.0f, kDescriptionY}, {540.0f, 80.0f}, "", 26.0f);

    // While a boost runs (or the pack is owned): the multiplier, the time left and the item boosts.
    engine::Object& enabled = UiKit::Node(body, "enablePanel", {0.0f, kStateY}, kStateSize);
    UiKit::Label(enabled, "heading", {0.0f, -120.0f}, {500.0f, 44.0f}, strings::kBoostRunning, 30.0f).bold =
        true;
    manager.inventoryEffective =
        &UiKit::Label(enabled, "effective", {0.0f, -70.0f}, {300.0f, 50.0f}, "", 40.0f, UiKit::kGold);
    manager.inventoryEffective->bold = true;
    manager.inventoryEffective->object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
    manager.inventoryRemaining =
        &UiKit::Label(enabled, "remaining", {0.0f, -22.0f}, {300.0f, 40.0f}, "", 28.0f);
    UiKit::Label(enabled, "itemsHeading", {0.0f, 30.0f}, {400.0f, 36.0f}, strings::kBoostItems, 24.0f);
    for (int i = 0; i < kSlotCount; ++i) {
        const float x = (static_cast<float>(i) - (kSlotCount - 1) / 2.0f) * kSlotStep;
        engine::Object& slot =
            UiKit::Image(enabled, "slot" + std::to_string(i), {x, 100.0f}, kSlotSize, sprites::kBoostSlot)
                .object();
        UiKit::Image(slot, std::string(boosts::kSlotIconName), {}, kIconSize, "");
        slot.SetActive(false);
        manager.boostItem.push_back(&slot);
    }
    manager.spriteBoost = {{std::string(sprites::kBoostItemX2), 2},
                           {std::string(sprites::kBoostItemX3), 3},
                           {std::string(sprites::kBoostItemX5), 5},
                           {std::string(sprites::kBoostItemX10), 10}};
    manager.enablePanel = &enabled;

    engine::Object& disabled = UiKit::Node(body, "disablePanel", {0.0f, kStateY}, kStateSize);
    UiKit::Label(disabled, "heading", {0.0f, -60.0f}, {500.0f, 44.0f}, strings::kBoostIdle, 30.0f).bold =
        true;
    UiKit::Label(disabled, "hint", {0.0f, 0.0f}, {500.0f, 40.0f}, strings::kBoostIdleHint, 26.0f);
    manager.disablePanel = &disabled;
    enabled.SetActive(false);

    BoostManager* target = &manager;
    engine::Object& watch =
        UiKit::Button(
            body, std::string(buttons::kWatchAd), {0.0f, kWatchAdY}, kWatchAdSize, sprites::kButtonGreen,
            strings::kBoostWatchAd, [target] { target->WatchAdBoost(); }, 30.0f)
            .object();
    UiKit::Image(watch, "adIcon", {-kWatchAdSize.x / 2.0f + 40.0f, 0.0f}, {44.0f, 44.0f},
                 sprites::kManagerAd);
    root.SetActive(false);
    manager.targetPopup = &root;

    // The top bar: the boost button opens the panel.
    engine::Object& group = UiKit::Node(hud, "boost", kGroupPosition, kGroupSize);
    engine::Object& vfx =
        UiKit::Image(group, "boostVfx", {0.0f, kButtonY}, {124.0f, 124.0f}, sprites::kBoostVfx).object();
    vfx.SetActive(false);
    manager.boostVFX = &vfx;
    manager.boostBorder =
        &UiKit::Image(group, "boostBorder", {0.0f, kButtonY}, {100.0f, 100.0f}, sprites::kBoostBorder);
    manager.boostBorder->object().SetActive(false);
    UiKit::Button(group, std::string(buttons::kBoost), {0.0f, kButtonY}, kButtonSize, sprites::kBoostButton,
                  "", [target, popup] {
                      SoundManager::Instance().Play(sounds::kPanelOpen);
                      target->AdBoostPopupDisplay();
                      popup->SetActive(true);
                  });
    engine::Object& badge =
        UiKit::Image(group, "boostBadge", kBadgePosition, kBadgeSize, sprites::kBoostBadge).object();
    manager.mainScreenEffective = &UiKit::Label(badge, "effective", {}, kBadgeSize, "", 24.0f, UiKit::kWhite);
    manager.mainScreenEffective->bold = true;
    badge.SetActive(false);
    manager.mainScreenRemaining =
        &UiKit::Label(group, "remaining", {0.0f, kRemainingY}, {kGroupSize.x, 34.0f}, strings::kBoostNone,
                      22.0f, UiKit::kWhite);
    return manager;
}

}  // namespace game
