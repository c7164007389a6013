#include "game/scene/PanelBuilder.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/panels/ElevatorPopup.h"
#include "game/panels/KitchenPopup.h"
#include "game/panels/PanelsConstants.h"
#include "game/panels/RestaurantPopup.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/PanelLayout.h"
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::Text;

using namespace layout::panel;  // NOLINT: this file builds the panels the header describes

constexpr Vector2 kFullScreen{layout::kScreenWidth, layout::kScreenHeight};

// One value row: its name, and the panel's fields for the value now and what the purchase adds.
struct RowFields {
    std::string_view name;
    Text** current = nullptr;
    Text** next = nullptr;
};

// A panel with fewer rows than the most is shorter by their room: what stands above the rows
// moves down by half of it, what stands below moves up by half.
float Shift(std::size_t rows) {
    return kRowSpacing * static_cast<float>(kMostRows - static_cast<int>(rows)) * 0.5f;
}

Vector2 Down(Vector2 at, float by) {
    return {at.x, at.y + by};
}

// The value rows of a panel, top first, wired into the panel's fields.
void ValueRows(Object& body, std::initializer_list<RowFields> rows) {
    const float shift = Shift(rows.size());
    int index = 0;
    for (const RowFields& fields : rows) {
        const float y = kFirstRowY + shift + kRowSpacing * static_cast<float>(index);
        Object& row = UiKit::Node(body, "row" + std::to_string(index), {0.0f, y}, kRowSize);
        UiKit::Image(row, "back", {}, kRowBandSize, "", kRowColor).cornerRadius = kRowBandCornerRadius;
        UiKit::Label(row, "name", kRowName.position, kRowName.size, fields.name, kRowName.fontSize,
                     UiKit::kInk, engine::ui::TextAlign::Left);
        *fields.current =
            &UiKit::Label(row, "current", kRowCurrent.position, kRowCurrent.size, "", kRowCurrent.fontSize);
        (*fields.current)->bold = true;
        *fields.next = &UiKit::Label(row, "next", kRowNext.position, kRowNext.size, "", kRowNext.fontSize,
                                     kIncreaseColor);
        ++index;
    }
}

// A panel: the parts every panel has, wired into the panel's fields of the same names, and its
// value rows, in a body as tall as the rows need.
void BuildPanel(Object& overlay, std::string name, UpgradePopup& p, std::initializer_list<RowFields> rows) {
    const float top = Shift(rows.size());
    const float bottom = -top;
    Object& panel = UiKit::Node(overlay, std::move(name), {}, kFullScreen);
    UiKit::Panel(panel, "shade", {}, kFullScreen, "", UiKit::kShade);
    Object& body =
        UiKit::Panel(panel, "body", {}, {kBodySize.x, kBodySize.y - 2.0f * top}, sprites::kPanel).object();
    p.popup = &panel;
    UpgradePopup* popup = &p;

    p.title = &UiKit::Label(body, "title", Down(kTitle.position, top), kTitle.size, "", kTitle.fontSize);
    p.title->bold = true;
    UiKit::Button(body, std::string(buttons::kClose), Down(kCloseButton.position, top), kCloseButton.size,
                  sprites::kButtonClose, "", [popup] { popup->Close(); });

    // The milestone bar: the level now at its left, the next milestone at its right, the
    // purchase's progress under the present progress, and the diamonds the purchase earns over
    // the next milestone.
    UiKit::Label(body, "milestoneCaption", Down(kMilestoneCaption.position, top), kMilestoneCaption.size,
                 strings::kPanelNextBonus, kMilestoneCaption.fontSize);
    p.currentLevel = &UiKit::Label(body, "currentLevel", Down(kCurrentLevel.position, top),
                                   kCurrentLevel.size, "", kCurrentLevel.fontSize);
    p.nextLevel = &UiKit::Label(body, "nextLevel", Down(kNextLevel.position, top), kNextLevel.size, "",
                                kNextLevel.fontSize);
    const Vector2 bar = Down(kMilestoneBar.position, top);
    UiKit::Image(body, "milestoneBar", bar, kMilestoneBar.size, sprites::kMilestoneBar);
    p.nextLevelFill = &UiKit::Image(body, "nextLevelFill", bar, kMilestoneBar.size, sprites::kMilestoneNext);
    p.nextLevelFill->fillMethod = engine::ui::FillMethod::Horizontal;
    p.currentLevelFill =
        &UiKit::Image(body, "currentLevelFill", bar, kMilestoneBar.size, sprites::kMilestoneNow);
    p.currentLevelFill->fillMethod = engine::ui::FillMethod::Horizontal;
    p.bonusDiamond = &UiKit::Label(body, "bonusDiamond", Down(kBonusDiamond.position, top),
                                   kBonusDiamond.size, "", kBonusDiamond.fontSize);
    p.bonusDiamond->bold = true;
    UiKit::Image(p.bonusDiamond->object(), "icon", kBonusDiamondIcon.position, kBonusDiamondIcon.size,
                 sprites::kIconDiamond);

    // The purchase sizes; the buttons are also the marker positions.
    struct Step {
        std::string_view name;
        std::string_view label;
        int value;
        int index;  // the marker position
    };
    const Step steps[] = {
        {buttons::kStep1, strings::kPanelStep1, panels::kUnitStep, panels::kUnitStepIndex},
        {buttons::kStep10, strings::kPanelStep10, panels::kStep10, panels::kStep10Index},
        {buttons::kStep50, strings::kPanelStep50, panels::kStep50, panels::kStep50Index},
        {buttons::kStepMax, strings::kPanelStepMax, panels::kStepMax, panels::kStepMaxIndex}};
    p.selection.assign(std::size(steps), nullptr);
    for (const Step& step : steps) {
        const int value = step.value;
        engine::ui::Button& button = UiKit::Button(
            body, std::string(step.name), {kStepX[step.index], kStepY + bottom}, kStepButtonSize,
            sprites::kStepButton, step.label, [popup, value] { popup->SelectUpgradeStep(value); },
            kStepTextSize);
        p.selection[static_cast<std::size_t>(step.index)] = &button.object();
    }
    // The marker frame lies over the buttons and takes no taps; it starts on the unit step.
    p.handle = &UiKit::Image(body, "handle", {kStepX[panels::kUnitStepIndex], kStepY + bottom},
                             kStepMarkerSize, sprites::kStepMarker)
                    .object();

    // The purchase: how many levels, and the button with its price.
    p.levelNumber = &UiKit::Label(body, "levelNumber", Down(kLevelNumber.position, bottom), kLevelNumber.size,
                                  "", kLevelNumber.fontSize);
    p.levelNumber->bold = true;
    engine::ui::Button& upgrade =
        UiKit::Button(body, std::string(buttons::kUpgrade), Down(kUpgradeButton.position, bottom),
                      kUpgradeButton.size, sprites::kButtonGreen, "", [popup] { popup->Upgrade(); });
    UiKit::Rimmed(UiKit::Label(upgrade.object(), "label", kUpgradeCaption.position, kUpgradeCaption.size,
                               strings::kPanelUpgrade, kUpgradeCaption.fontSize, UiKit::kWhite))
        .bold = true;
    UiKit::Image(upgrade.object(), "icon", kUpgradeIcon.position, kUpgradeIcon.size, sprites::kIconCash);
    p.upgradePrice =
        &UiKit::Rimmed(UiKit::Label(upgrade.object(), "price", kUpgradePrice.position, kUpgradePrice.size, "",
                                    kUpgradePrice.fontSize, UiKit::kWhite));
    p.upgradeButton = &UiKit::PictureOf(upgrade.object());
    p.enableSprite = std::string(sprites::kButtonGreen);
    p.disableSprite = std::string(sprites::kButtonGrey);

    ValueRows(body, rows);
    panel.SetActive(false);
}

KitchenPopup& BuildKitchen(Object& overlay) {
    KitchenPopup& p = UiKit::Node(overlay, "KitchenPopup").AddComponent<KitchenPopup>();
    BuildPanel(overlay, "kitchenPanel", p,
               {{strings::kPanelRowTotalOutput, &p.currentTotal, &p.nextTotal},
                {strings::kPanelRowCooks, &p.currentTransporter, &p.nextTransporter},
                {strings::kPanelRowLoadPerCook, &p.currentCapacity, &p.nextCapacity},
                {strings::kPanelRowCookingSpeed, &p.currentWorking, &p.nextWorking},
                {strings::kPanelRowWalkingSpeed, &p.currentSpeed, &p.nextSpeed}});
    return p;
}

ElevatorPopup& BuildElevator(Object& overlay) {
    ElevatorPopup& p = UiKit::Node(overlay, "ElevatorPopup").AddComponent<ElevatorPopup>();
    BuildPanel(overlay, "elevatorPanel", p,
               {{strings::kPanelRowTotalTransport, &p.currentTotal, &p.nextTotal},
                {strings::kPanelRowLoad, &p.currentLoad, &p.nextLoad},
                {strings::kPanelRowLoadingSpeed, &p.currentLoading, &p.nextLoading},
                {strings::kPanelRowRideSpeed, &p.currentSpeed, &p.nextSpeed}});
    return p;
}

RestaurantPopup& BuildRestaurant(Object& overlay) {
    RestaurantPopup& p = UiKit::Node(overlay, "RestaurantPopup").AddComponent<RestaurantPopup>();
    BuildPanel(overlay, "restaurantPanel", p,
               {{strings::kPanelRowTotalTransport, &p.currentTotal, &p.nextTotal},
                {strings::kPanelRowWaiters, &p.currentWaiter, &p.nextWaiter},
                {strings::kPanelRowLoadPerWaiter, &p.currentLoadPerWaiter, &p.nextLoadPerWaiter},
                {strings::kPanelRowServingSpeed, &p.currentLoading, &p.nextLoading},
                {strings::kPanelRowWalkingSpeed, &p.currentSpeed, &p.nextSpeed}});
    return p;
}

}  // namespace

PanelBuilder::Parts PanelBuilder::Build(engine::Object& overlay) {
    Parts parts;
    parts.kitchen = &BuildKitchen(overlay);
    parts.elevator = &BuildElevator(overlay);
    parts.restaurant = &BuildRestaurant(overlay);
    return parts;
}

}  // namespace game
