/*
 * Builds the panel that lists the chain's stations in a scrolling column, and the top bar button
 * that opens it. The OverviewPopup receives pointers to the parts it updates, a template that
 * makes rows through BuildRow, and callbacks that supply its data. Those callbacks read the
 * GameManager each time they are called, so no station or figure is fixed while the panel is being
 * built. Each row carries its own OverviewItem with two alternative layouts, one for a station
 * with a manager and one for a station without.
 */
#include "game/scene/OverviewBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/BoostsConstants.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/data/ElevatorData.h"
#include "game/data/KitchenData.h"
#include "game/data/RestaurantData.h"
#include "game/data/ShellLink.h"
#include "game/managers/OverviewItem.h"
#include "game/managers/OverviewPopup.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/Sprites.h"
#include "game/scene/TopRowLayout.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::TextAlign;

constexpr Vector2 kScreen{layout::kScreenWidth, layout::kScreenHeight};

// The panel, from the top: title, the kitchens' total, the rows, the activate-all button.
constexpr Vector2 kBodySize{660.0f, 1080.0f};
// Y grows downwards from the body's centre: the body is 1080 high, so its top edge is at -540 and
// the title's middle lies 50 below that.
constexpr float kTitleY = -490.0f;
constexpr float kCloseX = 280.0f;
constexpr float kTotalY = -414.0f;
constexpr Vector2 kTotalSize{600.0f, 84.0f};
constexpr float kTotalLine = 19.0f;  // each figure's line, above and below the middle
// The list covers 5 ± 370, from -365 to 375. The total above it ends at -414 + 42 = -372 and the
// activate-all button starts at 450 - 50 = 400, so a taller list soon meets one of them.
constexpr float kListY = 5.0f;
constexpr Vector2 kListSize{620.0f, 740.0f};
constexpr float kActivateAllY = 450.0f;
constexpr Vector2 kActivateAllSize{340.0f, 100.0f};

// A row: the avatar in the card's circle, four lines of text, the skill picture in the card's
// square, and the output over the row's activate button.
constexpr Vector2 kRowSize{600.0f, 130.0f};
// With a width of 228 the lines run from -175 to 53, between the avatar's right edge at -180 and
// the skill picture's left edge at 61. A wider text must move right by half of what it gains to
// keep the left edge: the title gains 60 and moves 30.
constexpr float kTextX = -61.0f;
constexpr Vector2 kLineSize{228.0f, 28.0f};
constexpr float kRightX = 205.0f;
constexpr Vector2 kRowButtonSize{160.0f, 56.0f};

engine::ui::Text& Line(Object& parent, std::string name, float y, float fontSize) {
    return UiKit::Label(parent, std::move(name), {kTextX, y}, kLineSize, "", fontSize, UiKit::kInk,
                        TextAlign::Left);
}

// Fills an object handed in by the row template, which is why it sets the size itself. Both
// layouts are built in full and neither is switched off here; the OverviewItem gets pointers to
// both so that it can choose between them.
void BuildRow(Object& row) {
    row.transform().size = kRowSize;
    OverviewItem& item = row.AddComponent<OverviewItem>();
    UiKit::Image(row, "card", {}, kRowSize, sprites::kManagerCard);
    // The title may reach over the skill square's top: the picture sits low in it.
    item.title = &UiKit::Label(row, "title", {kTextX + 30.0f, -44.0f}, {kLineSize.x + 60.0f, 28.0f}, "",
                               22.0f, UiKit::kInk, TextAlign::Left);
    item.title->bold = true;

    // Only what needs a manager goes under this node. The card, the title and the floor badge hang
    // from the row itself, so they stay whichever layout shows.
    Object& assigned = UiKit::Node(row, "assignLayout", {}, kRowSize);
    item.avatarImage = &UiKit::Image(assigned, "avatar", {-235.0f, 0.0f}, {110.0f, 110.0f}, "");
    item.experience = &Line(assigned, "grade", -12.0f, 22.0f);
    item.experience->bold = true;
    item.experience->object().AddComponent<engine::ui::Outline>();
    item.effective = &Line(assigned, "effect", 16.0f, 20.0f);
    item.duration = &Line(assigned, "duration", 42.0f, 20.0f);
    item.skillImage = &UiKit::Image(assigned, "skill", {90.0f, 6.0f}, {58.0f, 58.0f}, "");
    item.performance =
        &UiKit::Label(assigned, "output", {kRightX, -32.0f}, {160.0f, 36.0f}, "", 24.0f, UiKit::kInk);
    item.performance->bold = true;
    // The tap handler keeps a pointer to this row's own item, so a tap acts on this row alone; the
    // item must stay at its address while the button can be tapped.
    OverviewItem* target = &item;
    item.activateImage = &UiKit::PictureOf(
        UiKit::Button(
            assigned, std::string(buttons::kActivate), {kRightX, 28.0f}, kRowButtonSize,
            sprites::kButtonGreen, strings::kOverviewActivate, [target] { target->ManagerActivate(); }, 24.0f)
            .object());
    item.enableSprite = std::string(sprites::kButtonGreen);
    item.disableSprite = std::string(sprites::kButtonGrey);
    item.assignLayout = &assigned;

    Object& empty = UiKit::Node(row, "unassignLayout", {}, kRowSize);
    UiKit::Image(empty, "avatar", {-235.0f, 0.0f}, {100.0f, 100.0f}, sprites::kManagerEmpty);
    Line(empty, "note", 8.0f, 22.0f).SetText(strings::kOverviewNoManager);
    item.unassignLayout = &empty;

    // The floor's number on its disc, over the picture's corner.
    Object& floorBadge = UiKit::Node(row, "floorBadge", {-282.0f, -46.0f}, {40.0f, 40.0f});
    // A radius of 20, half the side of 40, rounds the square into a full disc.
    UiKit::Image(floorBadge, "back", {}, {40.0f, 40.0f}, "", UiKit::kGold).cornerRadius = 20.0f;
    item.floorBadge = &floorBadge;
    item.floorText = &UiKit::Label(floorBadge, "number", {}, {40.0f, 40.0f}, "", 24.0f);
    item.floorText->bold = true;
}

}  // namespace

// The address of gameManager is kept in the popup's callbacks, so it must outlive the popup.
OverviewPopup& OverviewBuilder::Build(engine::Object& hud, engine::Object& overlay,
                                      GameManager& gameManager) {
    Object& holder = UiKit::Node(overlay, "overviewPanel", {}, kScreen);
    OverviewPopup& popup = holder.AddComponent<OverviewPopup>();
    OverviewPopup* target = &popup;

    // Everything visible goes under this inner node. Switching it off hides the shade and the body
    // while the holder, which carries the popup component, stays active.
    Object& root = UiKit::Node(holder, "popup", {}, kScreen);
    UiKit::Panel(root, "shade", {}, kScreen, "", UiKit::kShade);
    Object& body = UiKit::Panel(root, "body", {}, kBodySize, sprites::kPanel).object();
    UiKit::Label(body, "title", {0.0f, kTitleY}, {400.0f, 56.0f}, strings::kOverviewTitle, 34.0f).bold = true;
    UiKit::Button(body, std::string(buttons::kClose), {kCloseX, kTitleY}, {80.0f, 80.0f},
                  sprites::kButtonClose, "", [target] { target->Close(); });

    // Two figures, each with what it is: what the kitchens cook, and what the restaurant sells
    // (the top bar's figure).
    Object& total = UiKit::Node(body, "total", {0.0f, kTotalY}, kTotalSize);
    UiKit::Image(total, "back", {}, kTotalSize, "", UiKit::kInk).cornerRadius = 18.0f;
    engine::ui::Text* caption = nullptr;
    // Lays out one line of the total and returns its value text; the caption text goes out through
    // the captured `caption`, which each call overwrites. Across the width of 600 the caption runs
    // from -287 to 63, the icon from 73 to 107 and the value from 110 to 290.
    const auto figure = [&total, &caption](std::string name, float y, std::string_view text) {
        caption = &UiKit::Label(total, name + "Label", {-112.0f, y}, {350.0f, 36.0f}, text, 22.0f,
                                UiKit::kCream, TextAlign::Left);
        UiKit::Image(total, name + "Icon", {90.0f, y}, {34.0f, 34.0f}, sprites::kIconCash);
        engine::ui::Text& value = UiKit::Label(total, name, {200.0f, y}, {180.0f, 36.0f}, "", 28.0f,
                                               UiKit::kWhite, TextAlign::Left);
        value.bold = true;
        return &value;
    };
    popup.totalExtractionText = figure("value", -kTotalLine, strings::kOverviewTotal);
    popup.salesText = figure("sales", kTotalLine, strings::kOverviewSales);
    // `caption` now holds the label of the last call, the sales line. Changing the order of the
    // two calls above would hand over the other line's label.
    popup.salesCaption = caption;

    Object& viewport = UiKit::Node(body, "list", {0.0f, kListY}, kListSize);
    engine::ui::ScrollView& scroll = viewport.AddComponent<engine::ui::ScrollView>();
    Object& content = UiKit::Node(viewport, "overviewContent", {}, kListSize);
    // Padding of 10 at both sides leaves 620 - 20 = 600, exactly a row's width. Five rows need 10
    // + 5 * 130 + 4 * 10 + 10 = 710 and fit the list's 740; a sixth brings it to 850, which has to
    // scroll.
    auto& column = content.AddComponent<engine::ui::LayoutGroup>();
    column.direction = engine::ui::LayoutGroup::Direction::Down;
    column.padding = 10.0f;
    column.spacing = 10.0f;
    scroll.content = &content;
    popup.overviewContent = &content;
    popup.overviewScroll = &scroll;
    popup.overviewItemPrefab = engine::Template("overviewItem", BuildRow);

    // Starts with the grey picture, unlike a row's button, which starts green. The popup gets the
    // picture and both sprite names, so it can swap them.
    popup.activateButton =
        &UiKit::PictureOf(UiKit::Button(
                              body, std::string(buttons::kActivateAll), {0.0f, kActivateAllY},
                              kActivateAllSize, sprites::kButtonGrey, strings::kOverviewActivateAll,
                              [target] { target->ActiveAllManager(); }, 32.0f)
                              .object());
    popup.enableSprite = std::string(sprites::kButtonGreen);
    popup.disableSprite = std::string(sprites::kButtonGrey);

    // The rows read the running chain: the elevator, the restaurant, then the floors in order.
    GameManager* gm = &gameManager;
    // Makes a new list at each call. The elevator and the restaurant are left out while they or
    // their data are not set, so the list can be shorter early on. With both present and three
    // kitchens it has five entries.
    popup.stations = [gm] {
        std::vector<OverviewPopup::Station> list;
        if (gm->elevator != nullptr && gm->elevator->elevatorData != nullptr) {
            // The last field is the floor index; -1 marks a station that is not a floor.
            list.push_back({gm->elevator->managerController, Location::Elevator,
                            gm->elevator->elevatorProperties.transportation,
                            gm->elevator->elevatorData->level, -1});
        }
        if (gm->restaurant != nullptr && gm->restaurant->restaurantData != nullptr) {
            list.push_back({gm->restaurant->managerController, Location::Restaurant,
                            gm->restaurant->restaurantProperties.transportation,
                            gm->restaurant->restaurantData->level, -1});
        }
        for (std::size_t i = 0; i < gm->kitchenController.size(); ++i) {
            const KitchenController* floor = gm->kitchenController[i];
            // Floors are counted from 0 in the order of kitchenController, and their output is
            // totalExtraction where the other two stations give transportation.
            list.push_back({floor->managerController, Location::Kitchen,
                            floor->kitchenProperties.totalExtraction, floor->kitchenData->level,
                            static_cast<std::int32_t>(i)});
        }
        return list;
    };
    popup.saveData = [] { ShellLink::RequestSave(); };
    popup.sales = [gm] { return gm->IncomeNow(); };
    // Without a boost manager the neutral factor is returned, so the popup gets a usable number
    // either way.
    popup.salesBoost = [gm] {
        return gm->boostManager != nullptr ? gm->boostManager->totalEffective : boosts::kNeutralFactor;
    };

    // The panel starts closed; the popup keeps the node so that it can switch it on again.
    root.SetActive(false);
    popup.overviewPopup = &root;

    // The top bar's button, beside the shop's two, with its name under its icon.
    {
        using namespace layout::toprow;
        Object& button = UiKit::Button(hud, std::string(buttons::kOverview), {kOverviewX, kIconY}, kIconSize,
                                       sprites::kIconOverview, "", [target] { target->Show(); })
                             .object();
        // The label is a child of the button, so its y in the top row is turned into an offset
        // from the icon's centre by subtracting kIconY.
        UiKit::Rimmed(UiKit::Label(button, "name", {0.0f, kLabelY - kIconY}, kLabelSize,
                                   strings::kTopOverview, kLabelFontSize, UiKit::kWhite));
    }
    return popup;
}

}  // namespace game
