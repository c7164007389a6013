/*
 * Builds the income boost's two parts: a panel in the overlay that starts hidden, and a button
 * group in the top bar that opens it. A BoostManager on the panel's holder receives pointers to
 * the widgets that change with the boost; headings and icons with fixed content are simply placed.
 * The panel comes first because the top bar's button captures both its root and the manager. The
 * parts that stand for a running boost start hidden, so the initial picture is the idle one.
 */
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
#include "game/scene/BoostLayout.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Vector2;

using namespace layout::boost;  // NOLINT: this file builds the boost the header describes

constexpr Vector2 kScreen{layout::kScreenWidth, layout::kScreenHeight};

// Both fills share one position and size, so equal fill amounts end at the same x and the two can
// be compared directly. They start empty at 0.
engine::ui::Picture& Bar(engine::Object& parent, std::string name, std::string_view sprite) {
    engine::ui::Picture& bar = UiKit::Image(parent, std::move(name), {0.0f, kBarY}, kBarSize, sprite);
    bar.fillMethod = engine::ui::FillMethod::Horizontal;
    bar.fillAmount = 0.0f;
    return bar;
}

}  // namespace

// Each call adds a new holder and a new group without looking for earlier ones, so a second call
// on the same parents would leave two of each. The returned manager is a component of the holder.
BoostManager& BoostBuilder::Build(engine::Object& hud, engine::Object& overlay, const Configuration& config) {
    engine::Object& holder = UiKit::Node(overlay, "boostPanel", {}, kScreen);
    BoostManager& manager = holder.AddComponent<BoostManager>();
    // Only the address is kept, so the configuration must outlive the manager.
    manager.configuration = &config;

    // The popup is a child of the holder, not the holder itself: opening and closing switch only
    // this child, and the object that carries the manager stays active.
    engine::Object& root = UiKit::Node(holder, "popup", {}, kScreen);
    UiKit::Panel(root, "shade", {}, kScreen, "", UiKit::kShade);
    engine::Object& body = UiKit::Panel(root, "body", {}, kBodySize, sprites::kPanel).object();
    // y grows downward from the body's centre: half of 880 is 440, so a title 56 high at -390
    // starts 22 below the top edge.
    UiKit::Label(body, "title", {0.0f, kTitleY}, kTitleSize, strings::kBoostTitle, kTitleFontSize).bold =
        true;
    // The click handlers run after Build has returned, so they capture pointers by value. Closing
    // only deactivates the popup, which lets the next opening reuse the same widgets.
    engine::Object* popup = &root;
    UiKit::Button(body, std::string(buttons::kClose), {kCloseX, kTitleY}, kCloseSize, sprites::kButtonClose,
                  "", [popup] { popup->SetActive(false); });

    // The ad boost's time bar: what runs now, and over it what one more ad would make of it.
    UiKit::Image(body, "barBack", {0.0f, kBarY}, kBarSize, sprites::kBoostBarBack);
    manager.nextBoostFill = &Bar(body, "nextFill", sprites::kBoostBarNext);
    manager.currentBoostFill = &Bar(body, "currentFill", sprites::kBoostBarCurrent);
    manager.boostBarText =
        &UiKit::Label(body, "barText", {0.0f, kBarY}, kBarSize, "", kBarFontSize, UiKit::kWhite);
    manager.boostBarText->bold = true;
    manager.boostBarText->object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
    manager.boostDescription =
        &UiKit::Label(body, "description", {0.0f, kDescriptionY}, kDescriptionSize, "", kDescriptionFontSize);

    // While a boost runs (or the pack is owned): the multiplier, the time left and the item boosts.
    engine::Object& enabled = UiKit::Node(body, "enablePanel", {0.0f, kStateY}, kStateSize);
    UiKit::Label(enabled, "heading", kRunningHeading.position, kRunningHeading.size, strings::kBoostRunning,
                 kRunningHeading.fontSize)
        .bold = true;
    manager.inventoryEffective = &UiKit::Label(enabled, "effective", kEffective.position, kEffective.size, "",
                                               kEffective.fontSize, UiKit::kGold);
    manager.inventoryEffective->bold = true;
    manager.inventoryEffective->object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
    manager.inventoryRemaining =
        &UiKit::Label(enabled, "remaining", kRemaining.position, kRemaining.size, "", kRemaining.fontSize);
    manager.itemsHeading = &UiKit::Label(enabled, "itemsHeading", kItemsHeading.position, kItemsHeading.size,
                                         strings::kBoostItems, kItemsHeading.fontSize)
                                .object();
    manager.itemsHeading->SetActive(false);
    for (int i = 0; i < kSlotCount; ++i) {
        // Centres the row on x = 0: with 4 slots the middle index is 1.5, giving -168, -56, 56 and
        // 168. Dividing by 2.0f matters, since integer division would give 1 and shift the row 56
        // to the right.
        const float x = (static_cast<float>(i) - (kSlotCount - 1) / 2.0f) * kSlotStep;
        engine::Object& slot =
            UiKit::Image(enabled, "slot" + std::to_string(i), {x, kSlotY}, kSlotSize, sprites::kBoostSlot)
                .object();
        // The icon is not handed over by pointer, only the slot is; its name comes from the shared
        // boosts constant and should stay tied to it.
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
    UiKit::Label(disabled, "heading", kIdleHeading.position, kIdleHeading.size, strings::kBoostIdle,
                 kIdleHeading.fontSize)
        .bold = true;
    UiKit::Label(disabled, "hint", kIdleHint.position, kIdleHint.size, strings::kBoostIdleHint,
                 kIdleHint.fontSize);
    manager.disablePanel = &disabled;
    // Both state panels occupy the same place and size, so only one may be active at a time; the
    // idle one is left on.
    enabled.SetActive(false);

    BoostManager* target = &manager;
    engine::Object& watch =
        UiKit::Button(
            body, std::string(buttons::kWatchAd), {0.0f, kWatchAdY}, kWatchAdSize, sprites::kButtonGreen,
            strings::kBoostWatchAd, [target] { target->WatchAdBoost(); }, kWatchAdFontSize)
            .object();
    // Measured from the button's centre: -320 / 2 + 40 = -120, so the 44 wide icon starts 18
    // inside the left edge.
    UiKit::Image(watch, "adIcon", {-kWatchAdSize.x / 2.0f + kAdIconInset, 0.0f}, kAdIconSize,
                 sprites::kManagerAd);
    root.SetActive(false);
    manager.targetPopup = &root;

    // The top bar: the boost button opens the panel.
    engine::Object& group = UiKit::Node(hud, "boost", kGroupPosition, kGroupSize);
    engine::Object& vfx =
        UiKit::Image(group, "boostVfx", {0.0f, kButtonY}, kSparksSize, sprites::kBoostVfx).object();
    vfx.SetActive(false);
    manager.boostVFX = &vfx;
    manager.boostBorder =
        &UiKit::Image(group, "boostBorder", {0.0f, kButtonY}, kRingSize, sprites::kBoostBorder);
    manager.boostBorder->object().SetActive(false);
    // AdBoostPopupDisplay is called while the popup is still inactive, before the panel is shown.
    UiKit::Button(group, std::string(buttons::kBoost), {0.0f, kButtonY}, kButtonSize, sprites::kBoostButton,
                  "", [target, popup] {
                      SoundManager::Instance().Play(sounds::kPanelOpen);
                      target->AdBoostPopupDisplay();
                      popup->SetActive(true);
                  });
    engine::Object& badge =
        UiKit::Image(group, "boostBadge", kBadgePosition, kBadgeSize, sprites::kBoostBadge).object();
    manager.mainScreenEffective =
        &UiKit::Rimmed(UiKit::Label(badge, "effective", {}, kBadgeSize, "", kBadgeFontSize, UiKit::kWhite));
    manager.mainScreenEffective->bold = true;
    // Hiding the badge hides its text too, while the remaining-time label below belongs to the
    // group and stays visible with its no-boost text.
    badge.SetActive(false);
    manager.mainScreenRemaining =
        &UiKit::Rimmed(UiKit::Label(group, "remaining", {0.0f, kRemainingY}, {kGroupSize.x, kRemainingHeight},
                                    strings::kBoostNone, kRemainingFontSize, UiKit::kWhite));
    return manager;
}

}  // namespace game
