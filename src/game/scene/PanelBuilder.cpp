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
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::Text;

constexpr Vector2 kFullScreen{layout::kScreenWidth, layout::kScreenHeight};
constexpr Vector2 kBodySize{660.0f, 1060.0f};
constexpr engine::Color kIncreaseColor{0.15f, 0.55f, 0.15f, 1.0f};
constexpr engine::Color kRowColor{0.95f, 0.88f, 0.75f, 1.0f};  // a row's band, a shade under the panel
constexpr float kFirstRowY = -200.0f;
constexpr float kRowSpacing = 90.0f;

// One value row: its name, and the panel's fields for the value now and what the purchase adds.
struct RowFields {
    std::string_view name;
    Text** current = nullptr;
    Text** next = nullptr;
};

// The value rows of a panel, top first, wired into the panel's fields.
void ValueRows(Object& body, std::initializer_list<RowFields> rows) {
    int index = 0;
    for (const RowFields& fields : rows) {
        const float y = kFirstRowY + kRowSpacing * static_cast<float>(index);
        Object& row = UiKit::Node(body, "row" + std::to_string(index), {0.0f, y}, {600.0f, 80.0f});
        UiKit::Image(row, "back", {}, {600.0f, 76.0f}, "", kRowColor).cornerRadius = 16.0f;
        UiKit::Label(row, "name", {-150.0f, 0.0f}, {280.0f, 40.0f}, fields.name, 26.0f, UiKit::kInk,
                     engine::ui::TextAlign::Left);
        *fields.current = &UiKit::Label(row, "current", {80.0f, 0.0f}, {160.0f, 40.0f}, "", 28.0f);
        (*fields.current)->bold = true;
        *fields.next = &UiKit::Label(row, "next", {220.0f, 0.0f}, {140.0f, 40.0f}, "", 26.0f, kIncreaseColor);
        ++index;
    }
}

// The parts every panel has, wired into the panel's fields of the same names.
Object& CommonParts(Object& overlay, std::string name, UpgradePopup& p) {
    Object& panel = UiKit::Node(overlay, std::move(name), {}, kFullScreen);
    UiKit::Panel(panel, "shade", {}, kFullScreen, "", UiKit::kShade);
    Object& body = UiKit::Panel(panel, "body", {}, kBodySize, sprites::kPanel).object();
    p.popup = &panel;
    UpgradePopup* popup = &p;

    p.title = &UiKit::Label(body, "title", {0.0f, -470.0f}, {520.0f, 50.0f}, "", 34.0f);
    p.title->bold = true;
    UiKit::Button(body, std::string(buttons::kClose), {280.0f, -470.0f}, {80.0f, 80.0f},
                  sprites::kButtonClose, "", [popup] { popup->Close(); });

    // The milestone bar: the level now at its left, the next milestone at its right, the
    // purchase's progress under the present progress, and the diamonds the purchase earns.
    UiKit::Label(body, "milestoneCaption", {0.0f, -405.0f}, {400.0f, 36.0f}, strings::kPanelNextBonus, 24.0f);
    p.currentLevel = &UiKit::Label(body, "currentLevel", {-255.0f, -360.0f}, {110.0f, 36.0f}, "", 24.0f);
    p.nextLevel = &UiKit::Label(body, "nextLevel", {255.0f, -360.0f}, {110.0f, 36.0f}, "", 22.0f);
    UiKit::Image(body, "milestoneBar", {0.0f, -360.0f}, {380.0f, 32.0f}, sprites::kMilestoneBar);
    p.nextLevelFill =
        &UiKit::Image(body, "nextLevelFill", {0.0f, -360.0f}, {380.0f, 32.0f}, sprites::kMilestoneNext);
    p.nextLevelFill->fillMethod = engine::ui::FillMethod::Horizontal;
    p.currentLevelFill =
        &UiKit::Image(body, "currentLevelFill", {0.0f, -360.0f}, {380.0f, 32.0f}, sprites::kMilestoneNow);
    p.currentLevelFill->fillMethod = engine::ui::FillMethod::Horizontal;
    p.bonusDiamond = &UiKit::Label(body, "bonusDiamond", {20.0f, -300.0f}, {120.0f, 44.0f}, "", 30.0f);
    p.bonusDiamond->bold = true;
    UiKit::Image(p.bonusDiamond->object(), "icon", {-80.0f, 0.0f}, {44.0f, 44.0f}, sprites::kIconDiamond);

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
    const float stepX[] = {-225.0f, -75.0f, 75.0f, 225.0f};
    p.selection.assign(std::size(steps), nullptr);
    for (const Step& step : steps) {
        const int value = step.value;
        engine::ui::Button& button = UiKit::Button(
            body, std::string(step.name), {stepX[step.index], 290.0f}, {130.0f, 80.0f}, sprites::kStepButton,
            step.label, [popup, value] { popup->SelectUpgradeStep(value); }, 28.0f);
        p.selection[static_cast<std::size_t>(step.index)] = &button.object();
    }
    // The marker frame lies over the buttons and takes no taps; it starts on the unit step.
    p.handle = &UiKit::Image(body, "handle", {stepX[panels::kUnitStepIndex], 290.0f}, {144.0f, 94.0f},
                             sprites::kStepMarker)
                    .object();

    // The purchase: how many levels, and the button with its price.
    p.levelNumber = &UiKit::Label(body, "levelNumber", {-170.0f, 410.0f}, {200.0f, 60.0f}, "", 34.0f);
    p.levelNumber->bold = true;
    engine::ui::Button& upgrade =
        UiKit::Button(body, std::string(buttons::kUpgrade), {110.0f, 410.0f}, {320.0f, 120.0f},
                      sprites::kButtonGreen, "", [popup] { popup->Upgrade(); });
    UiKit::Label(upgrade.object(), "label", {0.0f, -24.0f}, {300.0f, 44.0f}, strings::kPanelUpgrade, 30.0f,
                 UiKit::kWhite)
        .bold = true;
    UiKit::Image(upgrade.object(), "icon", {-70.0f, 24.0f}, {36.0f, 36.0f}, sprites::kIconCash);
    p.upgradePrice =
        &UiKit::Label(upgrade.object(), "price", {20.0f, 24.0f}, {160.0f, 40.0f}, "", 28.0f, UiKit::kWhite);
    p.upgradeButton = &UiKit::PictureOf(upgrade.object());
    p.enableSprite = std::string(sprites::kButtonGreen);
    p.disableSprite = std::string(sprites::kButtonGrey);

    panel.SetActive(false);
    return body;
}

KitchenPopup& BuildKitchen(Object& overlay) {
    KitchenPopup& p = UiKit::Node(overlay, "KitchenPopup").AddComponent<KitchenPopup>();
    ValueRows(CommonParts(overlay, "kitchenPanel", p),
              {{strings::kPanelRowTotalOutput, &p.currentTotal, &p.nextTotal},
               {strings::kPanelRowCooks, &p.currentTransporter, &p.nextTransporter},
               {strings::kPanelRowLoadPerCook, &p.currentCapacity, &p.nextCapacity},
               {strings::kPanelRowCookingSpeed, &p.currentWorking, &p.nextWorking},
               {strings::kPanelRowWalkingSpeed, &p.currentSpeed, &p.nextSpeed}});
    return p;
}

ElevatorPopup& BuildElevator(Object& overlay) {
    ElevatorPopup& p = UiKit::Node(overlay, "ElevatorPopup").AddComponent<ElevatorPopup>();
    ValueRows(CommonParts(overlay, "elevatorPanel", p),
              {{strings::kPanelRowTotalTransport, &p.currentTotal, &p.nextTotal},
               {strings::kPanelRowLoad, &p.currentLoad, &p.nextLoad},
               {strings::kPanelRowLoadingSpeed, &p.currentLoading, &p.nextLoading},
               {strings::kPanelRowRideSpeed, &p.currentSpeed, &p.nextSpeed}});
    return p;
}

RestaurantPopup& BuildRestaurant(Object& overlay) {
    RestaurantPopup& p = UiKit::Node(overlay, "RestaurantPopup").AddComponent<RestaurantPopup>();
    ValueRows(CommonParts(overlay, "restaurantPanel", p),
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
