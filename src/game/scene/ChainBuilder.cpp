/*
 * Builds the node tree of the production chain in code and wires its controllers to it. Each
 * helper makes the nodes of one part, adds the controller to the part's root, stores plain
 * pointers to texts, pictures and marker nodes in the controller's fields, and gives the buttons
 * callbacks that lead back into that controller. ChainBuilder::Build runs the helpers in a fixed
 * order, because later siblings are drawn over earlier ones and the elevator needs the finished
 * restaurant, and then links the controllers to each other. Kitchen floors, cooks and waiters are
 * not placed here: their build functions are handed over as templates.
 */
#include "game/scene/ChainBuilder.h"

#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostController.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RandomChef.h"
#include "game/chain/RestaurantController.h"
#include "game/chain/TransporterController.h"
#include "game/chain/WaiterController.h"
#include "game/managers/ManagerController.h"
#include "game/panels/KitchenPopup.h"
#include "game/panels/ManagerPopup.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/ChainLayout.h"
#include "game/scene/GameLayout.h"
#include "game/scene/ManagerSlotBuilder.h"
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::TextAlign;

using namespace layout::chain;  // NOLINT: this file builds the screen the header describes

// The conversion is spelt out because std::string does not convert implicitly from
// std::string_view, the type of the button name constants.
std::string Name(std::string_view name) {
    return std::string(name);
}

// A button that covers a whole station and draws nothing: the station takes a tap anywhere.
engine::ui::Button& TapArea(Object& parent, Vector2 position, Vector2 size, std::function<void()> onClick) {
    engine::ui::Button& b =
        UiKit::Button(parent, Name(buttons::kTap), position, size, "", "", std::move(onClick));
    // Only the colour is cleared, to zero alpha; the button keeps its object and its full size.
    // Callers add the tap area before the station's level button and manager slot, so those come
    // later among the siblings and lie over it.
    UiKit::PictureOf(b.object()).color = kClear;
    return b;
}

// The level button with its text; returns the text.
engine::ui::Text& LevelButton(Object& parent, Vector2 position, std::function<void()> onClick) {
    engine::ui::Button& b = UiKit::Button(parent, Name(buttons::kLevel), position, kLevelButtonSize,
                                          sprites::kLevelBadge, "", std::move(onClick));
    // A label of its own, rather than the button's caption, which is left empty: the caller needs
    // a Text it can keep and rewrite. It fills the button's box and starts at level 1.
    engine::ui::Text& text =
        UiKit::Rimmed(UiKit::Label(b.object(), "levelText", {}, kLevelButtonSize,
                                   std::string(strings::kLevelPrefix) + "1", kTextSize, UiKit::kWhite));
    text.bold = true;
    return text;
}

// Three upgrade indicators in a row from `first`, hidden until cash allows upgrades.
std::array<Object*, 3> Indicators(Object& parent, Vector2 first, Vector2 step) {
    std::array<Object*, 3> result{};
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The i-th arrow stands at first + step * i. On a floor, from y -74 with a step of 22, the
        // arrows stand at -74, -52 and -30; the elevator's step is sideways, from x -32 to 0 and
        // 32, which centres the row on the shaft.
        Object& o = UiKit::Image(parent, "levelUp" + std::to_string(i), first + step * static_cast<float>(i),
                                 kIndicatorSize, sprites::kLevelUpArrow)
                        .object();
        // Each arrow is hidden by itself instead of through a common parent, so the holder of the
        // array can show them one by one.
        o.SetActive(false);
        result[i] = &o;
    }
    return result;
}

// A tutorial hint: an arrow and a short text, hidden until its step comes. The text stands on
// a cream plate of its own: hints stand on the light floors, the dark brick and the restaurant,
// and dark letters read on none of them without it.
Object& Hint(Object& parent, std::string name, Vector2 position, std::string_view text,
             float width = kHintWidth) {
    // The child names "arrow", "plate" and "text" are relied on elsewhere: PlaceHintText,
    // BuildFloor and BuildElevator look the parts up by these names and use the result directly.
    // Rename them in all those places together.
    Object& hint = UiKit::Node(parent, std::move(name), position, {width, kHintHeight});
    UiKit::Image(hint, "arrow", kHintArrowOffset, kHintArrowSize, sprites::kArrowHint);
    // The plate is made before the label, so the letters are drawn over it. Its padding is the
    // total for both sides: the default text box of 220 by 30 gets a plate of 232 by 38, which is
    // 6 more at each side and 4 above and below.
    UiKit::Image(hint, "plate", kHintTextOffset, Vector2{width, kHintTextHeight} + kHintPlatePadding, "",
                 UiKit::kCream)
        .cornerRadius = kHintPlateRadius;
    engine::ui::Text& label = UiKit::Label(hint, "text", kHintTextOffset, {width, kHintTextHeight}, text,
                                           kSmallTextSize, UiKit::kInk);
    label.bold = true;
    hint.SetActive(false);
    return hint;
}

// Moves a hint's text, with its plate, and sets its size of letters.
void PlaceHintText(Object& hint, const layout::Place& place) {
    // Plate and text share one centre, and the padding is added to the plate alone. The manager
    // hint's text box of 110 by 62 thus gets a plate of 122 by 70. The arrow is left where it was.
    for (std::string_view part : {"plate", "text"}) {
        Object& o = *hint.Find(part);
        o.transform().localPosition = place.position;
        o.transform().size = part == "plate" ? place.size + kHintPlatePadding : place.size;
    }
    hint.Find("text")->GetComponent<engine::ui::Text>()->fontSize = place.fontSize;
}

// A figure with its animation; the figure's look is drawn from `figure`'s clips.
Object& Figure(Object& parent, std::string name, Vector2 size, std::string_view figure) {
    // The figure is placed at its parent's centre. That suits cooks and waiters, whose root object
    // has the same size and does the moving; the chef has no such root and is positioned by
    // BuildRestaurant afterwards.
    Object& o = UiKit::Node(parent, std::move(name), {}, size);
    o.AddComponent<engine::Skeleton>(figure).SetAnimation(0, chain::kClipIdle, true);
    return o;
}

// A slot in the restaurant's band: its time column moved down, under the awning.
void UnderAwning(ManagerController& slot) {
    // The shift is added to the position the slot builder chose, so it must be applied once per
    // slot: a second call would lower the column by another 16. Y grows downwards, hence the plus.
    // A slot without a "skill" object stays as it is.
    if (Object* skill = slot.object().FindDescendant("skill")) {
        skill->transform().localPosition.y += kUnderAwning;
    }
}

// Build function of the cook template. It fills in the object it is given: the controller goes on
// the root and the drawn figure on a child of the same size.
void BuildCook(Object& cook) {
    cook.transform().size = kCookSize;
    Figure(cook, "figure", kCookSize, sprites::kCook);
    cook.AddComponent<TransporterController>();
}

void BuildWaiter(Object& waiter) {
    waiter.transform().size = kWaiterSize;
    Figure(waiter, "figure", kWaiterSize, sprites::kWaiter);
    // Centred at y -100 / 2 - 14 = -64. With a box 28 high it spans -78 to -50, so its lower edge
    // just meets the top of the waiter's own box.
    engine::ui::Text& load = UiKit::Label(waiter, "load", {0.0f, -kWaiterSize.y / 2 - kWaiterLoadGap},
                                          kWaiterLoadSize, "", kSmallTextSize, UiKit::kGold);
    load.bold = true;
    load.object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
    // Hides the text's object, not just its letters. The controller is given the Text and reaches
    // the object through it.
    load.object().SetActive(false);
    waiter.AddComponent<WaiterController>().cashText = &load;
}

// One kitchen floor: a row of the floor height beside the shaft.
void BuildFloor(Object& floor) {
    // Build function of the floor template. The size comes first because the cooks' node below
    // copies it, and the layout constants used here count from the centre of this row.
    floor.transform().size = {layout::kScreenWidth, layout::kFloorRowHeight};
    KitchenController& kitchen = floor.AddComponent<KitchenController>();
    // The station has one BoostController, shared by the kitchen controller and the manager slot
    // built below. Both must get this same instance, or a boost started from the slot would not be
    // the one the kitchen holds.
    BoostController& boost = floor.AddComponent<BoostController>();
    kitchen.boostController = &boost;
    // The callbacks copy this pointer, since they run long after this function has returned. It
    // points to a component of the floor whose child buttons hold the callbacks.
    KitchenController* k = &kitchen;

    UiKit::Image(floor, "shaft", {kShaftX, 0.0f}, {kShaftWidth, layout::kFloorRowHeight}, sprites::kShaft);
    UiKit::Image(floor, "background", {kStationX, 0.0f}, {kStationWidth, layout::kFloorRowHeight},
                 sprites::kFloorBg);
    TapArea(floor, {kStationX, 0.0f}, {kStationWidth, layout::kFloorRowHeight}, [k] { k->StartWorking(); });

    // Table and stove are placed by offsets from the same two points that are given to the
    // controller below, so moving a point moves its furniture with it.
    UiKit::Image(floor, "dropTable", layout::kKitchenGatheringPoint + kDropTableOffset, kDropTableSize,
                 sprites::kDropTable);
    // The stove stands on the floor boards, just ahead of where the cooks stop to cook.
    UiKit::Image(floor, "stove", layout::kKitchenExploitedPoint + kStoveOffset, kStoveSize, sprites::kStove);
    // These nodes draw nothing; they only mark positions, in the floor's own coordinates.
    kitchen.gatheringPoint = &UiKit::Node(floor, "gatheringPoint", layout::kKitchenGatheringPoint);
    kitchen.exploitedPoint = &UiKit::Node(floor, "exploitedPoint", layout::kKitchenExploitedPoint);

    // The manager stands behind the row of cooks; the cooks walk in front of the desk.
    kitchen.managerController =
        &ManagerSlotBuilder::Build(floor, kFloorManager, boost, [k] { k->ShowManagerProfile(); });
    // The slot builder places the icon for stations in general, and only floors move it. From the
    // slot's centre at (40, -5) the offset (140, -42) puts it at (180, -47) in the row. Its right
    // edge is then at x 204, clear of the upgrade arrows, which begin at 225 - 13 = 212.
    engine::Object& skillIcon = kitchen.managerController->skillSprite->object();
    skillIcon.transform().localPosition = kFloorSkillIcon.position;
    skillIcon.transform().size = kFloorSkillIcon.size;
    // The popup is looked up when the callback runs and not while the floor is built, so the
    // popups may be created after the chain.
    kitchen.managerPanel = [k] { ManagerPopup::Instance().Show(*k); };
    kitchen.upgradePanel = [k] { KitchenPopup::Instance().Show(*k); };
    // Has the floor's size and centre, so positions inside it equal positions on the floor and the
    // marker nodes can be used for cooks without conversion. It has to be made after the manager
    // slot for the cooks to be drawn in front of the desk.
    kitchen.kitchenGroup = &UiKit::Node(floor, "cooks", {}, floor.transform().size);
    kitchen.transporterPrefab = engine::Template("cook", BuildCook);

    kitchen.floorText = &UiKit::Label(floor, "floorNumber", kFloorNumber.position, kFloorNumber.size, "1",
                                      kFloorNumber.fontSize);
    kitchen.floorText->bold = true;
    kitchen.cashText =
        &UiKit::Label(floor, "stock", kFloorStock.position, kFloorStock.size, "0", kFloorStock.fontSize);
    kitchen.levelText = &LevelButton(floor, kFloorLevelButton, [k] { k->ShowKitchenProperties(); });
    kitchen.levelUp = Indicators(floor, kFloorIndicators, kIndicatorColumnStep);

    kitchen.tutorial_2 =
        &Hint(floor, "tutorial_2", kTapKitchenHint, strings::kHintTapKitchen, kTapKitchenHintWidth);
    kitchen.tutorial_5 = &Hint(floor, "tutorial_5", kManagerHint, strings::kHintManager, kManagerHintWidth);
    // A hint starts with its arrow above the text. Here the parts are rearranged side by side: the
    // arrow goes to the left and is turned towards the desk, and the text with its plate moves
    // right into a taller box.
    Object& managerArrow = *kitchen.tutorial_5->Find("arrow");
    managerArrow.transform().localPosition = kManagerHintArrow;
    managerArrow.transform().localRotation = kTapElevatorArrowRotation;
    PlaceHintText(*kitchen.tutorial_5, kManagerHintText);
    // The controller also gets the arrow and the text separately, so it can change either without
    // looking it up by name.
    kitchen.tutorial_5Arrow = &managerArrow;
    kitchen.tutorial_5Text = kitchen.tutorial_5->Find("text")->GetComponent<engine::ui::Text>();
}

void BuildTopBar(Object& hud, GameManager& manager) {
    UiKit::Image(hud, "cashIcon", kCashIcon.position, kCashIcon.size, sprites::kIconCash);
    // Left alignment keeps the first digit next to the icon as the amount grows. The icon ends at
    // x -330 + 20 = -310, and the text box starts at -225 - 80 = -305.
    manager.mainScreenCash = &UiKit::Label(hud, "cash", kCash.position, kCash.size, "0", kCash.fontSize,
                                           UiKit::kWhite, TextAlign::Left);
    manager.mainScreenCash->bold = true;
    UiKit::Image(hud, "diamondIcon", kDiamondIcon.position, kDiamondIcon.size, sprites::kIconDiamond);
    manager.mainScreenDiamond = &UiKit::Label(hud, "diamonds", kDiamonds.position, kDiamonds.size, "0",
                                              kDiamonds.fontSize, UiKit::kWhite, TextAlign::Left);
    manager.mainScreenDiamond->bold = true;
    UiKit::Image(hud, "idleIcon", kIdleIcon.position, kIdleIcon.size, sprites::kIconIdle);
    manager.idleCashText = &UiKit::Label(hud, "idleCash", kIdleCash.position, kIdleCash.size, "",
                                         kIdleCash.fontSize, UiKit::kCream, TextAlign::Left);
}

// The restaurant across the top of the world, the cabin's home at its left.
RestaurantController& BuildRestaurant(Object& world, float top) {
    constexpr float h = layout::kRestaurantHeight;
    // The node's centre lies half its height below the world's top, so its upper edge falls
    // exactly on it. That is why layout constants measured from the restaurant's top start with
    // -kRestaurantHeight / 2.
    Object& node = UiKit::Node(world, "restaurant", {0.0f, top + h / 2}, {layout::kScreenWidth, h});
    RestaurantController& restaurant = node.AddComponent<RestaurantController>();
    BoostController& boost = node.AddComponent<BoostController>();
    restaurant.boostController = &boost;
    RestaurantController* r = &restaurant;

    UiKit::Image(node, "shaft", {kShaftX, 0.0f}, {kShaftWidth, h}, sprites::kShaft);
    UiKit::Image(node, "background", {kStationX, 0.0f}, {kStationWidth, h}, sprites::kRestaurantBg);
    TapArea(node, {kStationX, 0.0f}, {kStationWidth, h}, [r] { r->StartTransport(); });

    // The chef stands behind the counter, seen from the chest up.
    Object& chef = Figure(node, "chef", kChefSize, sprites::kChef);
    chef.transform().localPosition = kChef;
    chef.AddComponent<RandomChef>();
    // Must be made after the chef, because it hides the chef's lower part. The waiters' node
    // follows later still, so waiters pass in front of the counter.
    UiKit::Image(node, "counter", layout::kRestaurantGatheringPoint + kCounterOffset, kCounterSize,
                 sprites::kCounter);
    restaurant.gatheringPoint = &UiKit::Node(node, "gatheringPoint", layout::kRestaurantGatheringPoint);
    restaurant.exploitedPoint = &UiKit::Node(node, "exploitedPoint", layout::kRestaurantExploitedPoint);

    restaurant.managerController =
        &ManagerSlotBuilder::Build(node, kRestaurantManager, boost, [r] { r->ShowManagerProfile(); });
    // Only possible once the slot is built, since it shifts an object the slot builder made. The
    // elevator's slot gets the same shift so that both line up in this band.
    UnderAwning(*restaurant.managerController);
    restaurant.managerPanel = [r] { ManagerPopup::Instance().Show(*r); };
    restaurant.restaurantGroup = &UiKit::Node(node, "waiters", {}, node.transform().size);
    restaurant.waiterPrefab = engine::Template("waiter", BuildWaiter);
    restaurant.jumpCashPosition = &UiKit::Node(node, "jumpCash", kJumpCash);

    // The right column: the level button, its indicators beside it and the name on its sign below.
    restaurant.levelText = &LevelButton(node, kRestaurantLevelButton, [r] { r->ShowRestaurantProperties(); });
    restaurant.levelUp = Indicators(node, kRestaurantIndicators, kIndicatorColumnStep);
    UiKit::Label(node, "title", kRestaurantTitle.position, kRestaurantTitle.size, strings::kRestaurantTitle,
                 kRestaurantTitle.fontSize)
        .bold = true;

    restaurant.tutorial_4 = &Hint(node, "tutorial_4", kTapRestaurantHint, strings::kHintTapRestaurant);
    return restaurant;
}

// The elevator: its cabin rides in the shaft from its home beside the restaurant to every floor.
ElevatorController& BuildElevator(Object& world, float top, RestaurantController& restaurant) {
    // The node has no height and sits on the world's top edge, so the y of its children is simply
    // their depth below the top of the chain, and x 0 is the middle of the shaft.
    Object& node = UiKit::Node(world, "elevator", {kShaftX, top}, {kShaftWidth, 0.0f});
    ElevatorController& elevator = node.AddComponent<ElevatorController>();
    BoostController& boost = node.AddComponent<BoostController>();
    elevator.boostController = &boost;
    ElevatorController* e = &elevator;

    // The cabin's home, by the spot where the waiters pick up.
    const Vector2 home = kCabinHome;
    // The area belongs to the shaft and does not ride with the cabin. Measured from the cabin's
    // home it spans 25 - 85 = -60 to 25 + 85 = 110: it starts at the top of the waiting cabin,
    // which is 120 high, and reaches 50 past its bottom.
    TapArea(node, {0.0f, home.y + kCabinTapOffset}, {kShaftWidth, kCabinTapHeight},
            [e] { e->StartTransport(); });
    elevator.levelText = &LevelButton(node, kElevatorLevelButton, [e] { e->ShowElevatorProperties(); });
    elevator.cashText = &UiKit::Label(node, "stock", kElevatorStock.position, kElevatorStock.size, "0",
                                      kElevatorStock.fontSize, UiKit::kWhite);
    elevator.cashText->bold = true;
    UiKit::Label(node, "stockCaption", kElevatorStockCaption.position, kElevatorStockCaption.size,
                 strings::kElevatorStockCaption, kElevatorStockCaption.fontSize, UiKit::kCream);
    elevator.levelUp = Indicators(node, kElevatorIndicators, kIndicatorRowStep);
    // The slot's x is -128 - kShaftX in this node. The node itself stands at kShaftX, so the two
    // cancel out and the slot lands at world x -128, beside the shaft.
    elevator.managerController =
        &ManagerSlotBuilder::Build(node, kElevatorManager, boost, [e] { e->ShowManagerProfile(); });
    UnderAwning(*elevator.managerController);
    elevator.managerPanel = [e] { ManagerPopup::Instance().Show(*e); };

    // The marker and the cabin start at the same spot. The marker keeps the home position when the
    // cabin rides away.
    elevator.cabinPoint = &UiKit::Node(node, "cabinPoint", home);
    // The cargo bar, the texts and the loading bar below are children of the cabin, so they ride
    // along with it.
    Object& cabin = UiKit::Image(node, "cabin", home, kCabinSize, sprites::kCabin).object();
    elevator.targetCabin = &cabin;
    // The cargo bar stands on the cabin's floor and grows upwards.
    elevator.productFill =
        &UiKit::Image(cabin, "cargo", kCargoBar.position, kCargoBar.size, sprites::kCabinFill).object();
    // The caption and the cargo text are made after the cargo bar, so they stay in front when the
    // bar grows up behind them. The bar starts with height 0 at y 48, 12 above the cabin's bottom
    // edge.
    UiKit::Label(cabin, "cargoCaption", kCargoCaption.position, kCargoCaption.size, strings::kCabinCaption,
                 kCargoCaption.fontSize, UiKit::kWhite)
        .object()
        .AddComponent<engine::ui::Outline>()
        .effectColor = UiKit::kInk;
    elevator.cabinText = &UiKit::Label(cabin, "cargoText", kCargoText.position, kCargoText.size,
                                       strings::kCabinEmpty, kCargoText.fontSize, UiKit::kWhite);
    elevator.cabinText->bold = true;
    // Outlined, so it reads over the dark cabin and over the cargo bar alike.
    elevator.cabinText->object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
    // Centred at y -60 - 12 = -72 and 16 high, the bar ends 4 above the cabin's roof. Background
    // and fill share this parent, so one SetActive shows or hides both.
    Object& progress =
        UiKit::Node(cabin, "progress", {0.0f, -kCabinSize.y / 2 - kCabinProgressGap}, kCabinProgressSize);
    UiKit::Image(progress, "background", {}, kCabinProgressSize, sprites::kProgressBg);
    // The fill has the full size of its background and shows progress through fillAmount, not by
    // being resized. It starts empty.
    elevator.processFill = &UiKit::Image(progress, "fill", {}, kCabinProgressSize, sprites::kProgressFill);
    elevator.processFill->fillMethod = engine::ui::FillMethod::Horizontal;
    elevator.processFill->fillAmount = 0.0f;
    progress.SetActive(false);
    elevator.progress = &progress;

    // The sparkle over the pick-up spot while waiters load.
    const Vector2 pickUp = restaurant.exploitedPoint->transform().localPosition +
                           restaurant.object().transform().localPosition - node.transform().localPosition;
    // pickUp turns the waiters' spot from the restaurant's coordinates into this node's: add the
    // restaurant's position in the world, subtract the elevator's. This works because both are
    // direct children of the world and neither is rotated or scaled here. In y the world's top
    // cancels out, leaving the spot's own y plus half the restaurant's height.
    elevator.productFX =
        &UiKit::Image(node, "productFX", pickUp, kProductFxSize, sprites::kProductFx).object();
    elevator.productFX->SetActive(false);

    // The elevator's hint stands to the right of the cabin, its arrow turned to point at it.
    elevator.tutorial_3 = &Hint(node, "tutorial_3", kTapElevatorHint, strings::kHintTapElevator);
    Object& arrow = *elevator.tutorial_3->Find("arrow");
    // The hint's centre is 24 above the cabin's home and the arrow 24 below the hint's centre, so
    // the arrow is level with the middle of the waiting cabin.
    arrow.transform().localPosition = kTapElevatorArrow;
    arrow.transform().localRotation = kTapElevatorArrowRotation;
    // One hint points at the restaurant: the elevator shows it, the restaurant hides it.
    elevator.tutorial_4 = restaurant.tutorial_4;
    return elevator;
}

// A button with its icon at its left and its price text.
engine::ui::Text& PriceButton(Object& parent, std::string_view name, const layout::Place& place,
                              std::string_view sprite, Vector2 icon, Vector2 iconSize,
                              std::string_view iconSprite, const layout::Place& price,
                              std::function<void()> onClick, engine::ui::Picture** picture = nullptr) {
    engine::ui::Button& button =
        UiKit::Button(parent, Name(name), place.position, place.size, sprite, "", std::move(onClick));
    UiKit::Image(button.object(), "icon", icon, iconSize, iconSprite);
    // Optional result for buttons whose picture the controller needs later. The two cash buttons
    // of the barrier panel ask for it; the diamond buttons leave it null.
    if (picture != nullptr) {
        *picture = &UiKit::PictureOf(button.object());
    }
    // The price starts empty, for the controller to fill in. The label must stay a direct child of
    // the button: BuildBarrierPanel takes the text's parent to get at the whole diamond button.
    engine::ui::Text& text = UiKit::Rimmed(UiKit::Label(button.object(), "price", price.position, price.size,
                                                        "", price.fontSize, UiKit::kWhite));
    text.bold = true;
    return text;
}

// The panel under the last floor: the new-floor slot, or the barrier with its three states.
BarrierController& BuildBarrierPanel(Object& floors) {
    // The panel holds two alternatives, "newFloor" and "barrier", and the latter holds three more:
    // "locked", "process" and "unlocked". All five are built at once and left hidden. To show a
    // barrier state, both the "barrier" node and that state's node have to be active.
    Object& panel = UiKit::Node(floors, "barrierPanel", {}, {layout::kScreenWidth, layout::kFloorRowHeight});
    BarrierController& barrier = panel.AddComponent<BarrierController>();
    BarrierController* b = &barrier;
    // The controller gets the names of both button looks here, and the pictures of the two cash
    // buttons further down.
    barrier.general.buttonEnableSprite = std::string(sprites::kButtonGreen);
    barrier.general.buttonDisableSprite = std::string(sprites::kButtonGrey);

    Object& slot = UiKit::Node(panel, "newFloor", {}, panel.transform().size);
    // The body is 10 lower than the row, which leaves a gap of 5 above and below it.
    UiKit::Panel(slot, "background", {kStationX, 0.0f}, kBarrierBodySize, sprites::kNewFloorBg);
    UiKit::Label(slot, "title", kBarrierTitle.position, kBarrierTitle.size, strings::kNewFloorTitle,
                 kBarrierTitle.fontSize)
        .bold = true;
    barrier.enable.kitchenPriceCashText = &PriceButton(
        slot, buttons::kUnlockCash, kUnlockCashButton, sprites::kButtonGreen, kUnlockCashIcon, kIconSize,
        sprites::kIconCash, kUnlockCashPrice, [b] { b->UnlockKitchenWithCoin(); },
        &barrier.enable.unlockCashButton);
    barrier.enable.kitchenPriceDiamondText = &PriceButton(
        slot, buttons::kUnlockDiamond, kUnlockDiamondButton, sprites::kButtonBlue, kUnlockDiamondIcon,
        kIconSize, sprites::kIconDiamond, kUnlockDiamondPrice, [b] { b->UnlockKitchenWithDiamond(); });
    // The diamond button is hidden separately from the slot, so the slot can appear with the cash
    // button alone. The controller needs the button's object for this, hence the step up from the
    // price text.
    Object& diamond = *barrier.enable.kitchenPriceDiamondText->object().Parent();
    diamond.SetActive(false);
    barrier.enable.unlockButtonDiamond = &diamond;
    barrier.tutorial_1 =
        &Hint(slot, "tutorial_1", kUnlockFloorHint, strings::kHintUnlockFloor, kUnlockFloorHintWidth);
    slot.SetActive(false);
    barrier.general.barrierEnabled = &slot;

    // The background and the title stand directly on this node because the three states share
    // them. Each state's own widgets go into a child node, so switching states means toggling
    // whole nodes.
    Object& works = UiKit::Node(panel, "barrier", {}, panel.transform().size);
    UiKit::Panel(works, "background", {kStationX, 0.0f}, kBarrierBodySize, sprites::kBarrierBg);
    UiKit::Label(works, "title", kBarrierTitle.position, kBarrierTitle.size, strings::kBarrierTitle,
                 kBarrierTitle.fontSize)
        .bold = true;

    Object& locked = UiKit::Node(works, "locked", {}, panel.transform().size);
    UiKit::Label(locked, "hint", kLockedHint.position, kLockedHint.size, strings::kBarrierLockedHint,
                 kLockedHint.fontSize);
    barrier.locked.processTimeText = &UiKit::Label(locked, "duration", kLockedDuration.position,
                                                   kLockedDuration.size, "", kLockedDuration.fontSize);
    barrier.locked.barrierPriceText = &PriceButton(
        locked, buttons::kStartProcess, kStartProcessButton, sprites::kButtonGreen, kStartProcessIcon,
        kIconSize, sprites::kIconCash, kStartProcessPrice, [b] { b->StartProcess(); },
        &barrier.locked.unlockButtonImage);
    locked.SetActive(false);
    barrier.locked.lockedContent = &locked;

    Object& running = UiKit::Node(works, "process", {}, panel.transform().size);
    UiKit::Label(running, "hint", kProcessHint.position, kProcessHint.size, strings::kBarrierProcessHint,
                 kProcessHint.fontSize);
    barrier.process.remainingText = &UiKit::Label(running, "remaining", kProcessRemaining.position,
                                                  kProcessRemaining.size, "", kProcessRemaining.fontSize);
    barrier.process.remainingText->bold = true;
    UiKit::Image(running, "barBackground", kProcessBar.position, kProcessBar.size, sprites::kProgressBg);
    barrier.process.processFillBar =
        &UiKit::Image(running, "bar", kProcessBar.position, kProcessBar.size, sprites::kProgressFill);
    barrier.process.processFillBar->fillMethod = engine::ui::FillMethod::Horizontal;
    // Built without PriceButton because it carries no icon. Its label, centred on the button,
    // shows a time and not a price.
    engine::ui::Button& reduce =
        UiKit::Button(running, Name(buttons::kReduceProcess), kReduceButton.position, kReduceButton.size,
                      sprites::kButtonBlue, "", [b] { b->ReduceProcess(); });
    barrier.process.reduceTimeText =
        &UiKit::Rimmed(UiKit::Label(reduce.object(), "time", kReduceTime.position, kReduceTime.size, "",
                                    kReduceTime.fontSize, UiKit::kWhite));
    barrier.process.reduceTimeText->bold = true;
    barrier.process.diamondText = &PriceButton(
        running, buttons::kFinishDiamond, kFinishButton, sprites::kButtonGreen, kFinishIcon.position,
        kFinishIcon.size, sprites::kIconDiamond, kFinishPrice, [b] { b->UnlockBarrierWithDiamond(); });
    running.SetActive(false);
    barrier.process.processContent = &running;

    Object& open = UiKit::Node(works, "unlocked", {}, panel.transform().size);
    UiKit::Image(open, "cleared", kOpenedPicture.position, kOpenedPicture.size, sprites::kBarrierOpen);
    UiKit::Label(open, "hint", kOpenedHint.position, kOpenedHint.size, strings::kBarrierUnlockedHint,
                 kOpenedHint.fontSize)
        .bold = true;
    // The only button in this state, so the opened barrier is left through UnlockBarrierFinal.
    UiKit::Button(open, Name(buttons::kDismiss), kDismissButton.position, kDismissButton.size,
                  sprites::kButtonGreen, strings::kDismissLabel, [b] { b->UnlockBarrierFinal(); });
    open.SetActive(false);
    barrier.unlocked = &open;

    works.SetActive(false);
    barrier.general.barrierDisable = &works;
    return barrier;
}

}  // namespace

ChainBuilder::Parts ChainBuilder::Build(engine::Object& hud, engine::Object& world,
                                        const Configuration& config) {
    Parts parts;
    // Positions count from the world's centre with y growing downwards, so a world 2000 high has
    // its top at -1000. The world must already have its size when Build is called, as nothing here
    // moves the parts if it changes later.
    const float top = -world.transform().size.y / 2;

    GameManager& manager = UiKit::Node(world, "GameManager").AddComponent<GameManager>();
    // The manager and the barrier controller both keep the address of the configuration, so the
    // caller's object must outlive the chain.
    manager.configuration = &config;
    BuildTopBar(hud, manager);

    RestaurantController& restaurant = BuildRestaurant(world, top);

    // The floors stand under the restaurant; the container is a line at their top edge and lays
    // its children out last first: floor 0 first, the barrier panel (child 0) under the last.
    Object& floors =
        UiKit::Node(world, "kitchens", {0.0f, top + layout::kRestaurantHeight}, {layout::kScreenWidth, 0.0f});
    auto& layoutGroup = floors.AddComponent<engine::ui::LayoutGroup>();
    layoutGroup.direction = engine::ui::LayoutGroup::Direction::Down;
    layoutGroup.reverse = true;
    // Has to be the container's first child, before any floor is made. With the children panel,
    // floor 1, floor 0, the reversed layout gives floor 0, floor 1, panel, so a new floor belongs
    // right after the panel in the child list and not at its end.
    BarrierController& barrier = BuildBarrierPanel(floors);
    barrier.config = &config;
    // Arranges the container while the panel is its only child.
    layoutGroup.Arrange();

    // Made after the floors, so the cabin rides over them.
    ElevatorController& elevator = BuildElevator(world, top, restaurant);

    // The manager gets the floor template together with the container that floors go into. That
    // container precedes the elevator among the world's children, so floors added to it later
    // still lie behind the cabin.
    manager.kitchenPrefab = engine::Template("kitchen", BuildFloor);
    manager.kitchenContent = &floors;
    manager.barrier = &barrier;
    manager.elevator = &elevator;
    manager.restaurant = &restaurant;
    // Set last because the dependency runs both ways: BuildElevator needs the finished restaurant,
    // so the restaurant can learn of the elevator only now.
    restaurant.elevatorController = &elevator;
    restaurant.gameManager = &manager;

    // Parts owns nothing. Its pointers refer to components of nodes under `world` and are valid
    // only as long as those nodes exist.
    parts.gameManager = &manager;
    parts.elevator = &elevator;
    parts.restaurant = &restaurant;
    parts.barrier = &barrier;
    return parts;
}

}  // namespace game
