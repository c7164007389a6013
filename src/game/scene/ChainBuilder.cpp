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
#include "game/panels/KitchenPopup.h"
#include "game/panels/ManagerPopup.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/ManagerSlotBuilder.h"
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::TextAlign;

// The world's columns: the elevator shaft down the left edge, the stations to its right.
constexpr float kShaftX = -layout::kScreenWidth / 2 + 60.0f;
constexpr float kShaftWidth = 120.0f;
constexpr float kStationX = kShaftWidth / 2;  // centre of the part right of the shaft
constexpr float kStationWidth = layout::kScreenWidth - kShaftWidth;

// Figures.
constexpr Vector2 kCookSize{56.0f, 92.0f};
constexpr Vector2 kWaiterSize{56.0f, 100.0f};
constexpr Vector2 kChefSize{56.0f, 90.0f};
constexpr Vector2 kCabinSize{100.0f, 120.0f};

// Shared widget sizes.
constexpr Vector2 kLevelButtonSize{116.0f, 60.0f};
constexpr Vector2 kIndicatorSize{26.0f, 20.0f};
constexpr Vector2 kHintArrowSize{48.0f, 48.0f};
constexpr float kTextSize = 26.0f;
constexpr float kSmallTextSize = 22.0f;
constexpr float kTitleSize = 28.0f;

constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

std::string Name(std::string_view name) {
    return std::string(name);
}

// A button that covers a whole station and draws nothing: the station takes a tap anywhere.
engine::ui::Button& TapArea(Object& parent, Vector2 position, Vector2 size, std::function<void()> onClick) {
    engine::ui::Button& b =
        UiKit::Button(parent, Name(buttons::kTap), position, size, "", "", std::move(onClick));
    UiKit::PictureOf(b.object()).color = kClear;
    return b;
}

// The level button with its text; returns the text.
engine::ui::Text& LevelButton(Object& parent, Vector2 position, std::function<void()> onClick) {
    engine::ui::Button& b = UiKit::Button(parent, Name(buttons::kLevel), position, kLevelButtonSize,
                                          sprites::kLevelBadge, "", std::move(onClick));
    engine::ui::Text& text = UiKit::Label(b.object(), "levelText", {}, kLevelButtonSize,
                                          std::string(strings::kLevelPrefix) + "1", kTextSize, UiKit::kWhite);
    text.bold = true;
    return text;
}

// Three upgrade indicators in a row from `first`, hidden until cash allows upgrades.
std::array<Object*, 3> Indicators(Object& parent, Vector2 first, Vector2 step) {
    std::array<Object*, 3> result{};
    for (std::size_t i = 0; i < result.size(); ++i) {
        Object& o = UiKit::Image(parent, "levelUp" + std::to_string(i), first + step * static_cast<float>(i),
                                 kIndicatorSize, sprites::kLevelUpArrow)
                        .object();
        o.SetActive(false);
        result[i] = &o;
    }
    return result;
}

// A tutorial hint: an arrow and a short text, hidden until its step comes.
Object& Hint(Object& parent, std::string name, Vector2 position, std::string_view text,
             float width = 220.0f) {
    Object& hint = UiKit::Node(parent, std::move(name), position, {width, 80.0f});
    UiKit::Image(hint, "arrow", {0.0f, -18.0f}, kHintArrowSize, sprites::kArrowHint);
    engine::ui::Text& label =
        UiKit::Label(hint, "text", {0.0f, 24.0f}, {width, 30.0f}, text, kSmallTextSize, UiKit::kGold);
    label.bold = true;
    label.object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
    hint.SetActive(false);
    return hint;
}

// A figure with its animation; the figure's look is drawn from `figure`'s clips.
Object& Figure(Object& parent, std::string name, Vector2 size, std::string_view figure) {
    Object& o = UiKit::Node(parent, std::move(name), {}, size);
    o.AddComponent<engine::Skeleton>(figure).SetAnimation(0, chain::kClipIdle, true);
    return o;
}

void BuildCook(Object& cook) {
    cook.transform().size = kCookSize;
    Figure(cook, "figure", kCookSize, sprites::kCook);
    cook.AddComponent<TransporterController>();
}

void BuildWaiter(Object& waiter) {
    waiter.transform().size = kWaiterSize;
    Figure(waiter, "figure", kWaiterSize, sprites::kWaiter);
    engine::ui::Text& load = UiKit::Label(waiter, "load", {0.0f, -kWaiterSize.y / 2 - 14.0f}, {120.0f, 28.0f},
                                          "", kSmallTextSize, UiKit::kGold);
    load.bold = true;
    load.object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
    load.object().SetActive(false);
    waiter.AddComponent<WaiterController>().cashText = &load;
}

// One kitchen floor: a row of the floor height beside the shaft.
void BuildFloor(Object& floor) {
    floor.transform().size = {layout::kScreenWidth, layout::kFloorRowHeight};
    KitchenController& kitchen = floor.AddComponent<KitchenController>();
    BoostController& boost = floor.AddComponent<BoostController>();
    kitchen.boostController = &boost;
    KitchenController* k = &kitchen;

    UiKit::Image(floor, "shaft", {kShaftX, 0.0f}, {kShaftWidth, layout::kFloorRowHeight}, sprites::kShaft);
    UiKit::Image(floor, "background", {kStationX, 0.0f}, {kStationWidth, layout::kFloorRowHeight},
                 sprites::kFloorBg);
    TapArea(floor, {kStationX, 0.0f}, {kStationWidth, layout::kFloorRowHeight}, [k] { k->StartWorking(); });

    UiKit::Image(floor, "dropTable", layout::kKitchenGatheringPoint + Vector2{0.0f, 30.0f}, {76.0f, 30.0f},
                 sprites::kDropTable);
    // The stove stands on the floor boards, just ahead of where the cooks stop to cook.
    UiKit::Image(floor, "stove", layout::kKitchenExploitedPoint + Vector2{50.0f, 1.0f}, {80.0f, 90.0f},
                 sprites::kStove);
    kitchen.gatheringPoint = &UiKit::Node(floor, "gatheringPoint", layout::kKitchenGatheringPoint);
    kitchen.exploitedPoint = &UiKit::Node(floor, "exploitedPoint", layout::kKitchenExploitedPoint);

    // The manager stands behind the row of cooks; the cooks walk in front of the desk.
    kitchen.managerController =
        &ManagerSlotBuilder::Build(floor, {40.0f, -5.0f}, boost, [k] { k->ShowManagerProfile(); });
    kitchen.managerPanel = [k] { ManagerPopup::Instance().Show(*k); };
    kitchen.upgradePanel = [k] { KitchenPopup::Instance().Show(*k); };
    kitchen.kitchenGroup = &UiKit::Node(floor, "cooks", {}, floor.transform().size);
    kitchen.transporterPrefab = engine::Template("cook", BuildCook);

    kitchen.floorText = &UiKit::Label(floor, "floorNumber", {-205.0f, -62.0f}, {50.0f, 36.0f}, "1", 30.0f);
    kitchen.floorText->bold = true;
    kitchen.cashText = &UiKit::Label(floor, "stock", {-130.0f, -62.0f}, {100.0f, 30.0f}, "0", kSmallTextSize);
    kitchen.levelText = &LevelButton(floor, {300.0f, -52.0f}, [k] { k->ShowKitchenProperties(); });
    kitchen.levelUp = Indicators(floor, {225.0f, -74.0f}, {0.0f, 22.0f});

    kitchen.tutorial_2 = &Hint(floor, "tutorial_2", {255.0f, 40.0f}, strings::kHintTapKitchen, 200.0f);
    kitchen.tutorial_5 = &Hint(floor, "tutorial_5", {40.0f, 40.0f}, strings::kHintManager);
}

void BuildTopBar(Object& hud, GameManager& manager) {
    constexpr float kRow1 = -32.0f;
    constexpr float kRow2 = 32.0f;
    UiKit::Image(hud, "cashIcon", {-330.0f, kRow1}, {40.0f, 40.0f}, sprites::kIconCash);
    manager.mainScreenCash = &UiKit::Label(hud, "cash", {-225.0f, kRow1}, {160.0f, 44.0f}, "0", 34.0f,
                                           UiKit::kWhite, TextAlign::Left);
    manager.mainScreenCash->bold = true;
    UiKit::Image(hud, "diamondIcon", {-110.0f, kRow1}, {40.0f, 40.0f}, sprites::kIconDiamond);
    manager.mainScreenDiamond = &UiKit::Label(hud, "diamonds", {-20.0f, kRow1}, {120.0f, 44.0f}, "0", 34.0f,
                                              UiKit::kWhite, TextAlign::Left);
    manager.mainScreenDiamond->bold = true;
    UiKit::Image(hud, "idleIcon", {-330.0f, kRow2}, {34.0f, 34.0f}, sprites::kIconIdle);
    manager.idleCashText = &UiKit::Label(hud, "idleCash", {-225.0f, kRow2}, {160.0f, 36.0f}, "", kTextSize,
                                         UiKit::kCream, TextAlign::Left);
}

// The restaurant across the top of the world, the cabin's home at its left.
RestaurantController& BuildRestaurant(Object& world, float top) {
    constexpr float h = layout::kRestaurantHeight;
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
    chef.transform().localPosition = {292.0f, 0.0f};
    chef.AddComponent<RandomChef>();
    UiKit::Image(node, "counter", layout::kRestaurantGatheringPoint + Vector2{75.0f, -5.0f}, {100.0f, 110.0f},
                 sprites::kCounter);
    restaurant.gatheringPoint = &UiKit::Node(node, "gatheringPoint", layout::kRestaurantGatheringPoint);
    restaurant.exploitedPoint = &UiKit::Node(node, "exploitedPoint", layout::kRestaurantExploitedPoint);

    restaurant.managerController =
        &ManagerSlotBuilder::Build(node, {115.0f, -h / 2 + 75.0f}, boost, [r] { r->ShowManagerProfile(); });
    restaurant.managerPanel = [r] { ManagerPopup::Instance().Show(*r); };
    restaurant.restaurantGroup = &UiKit::Node(node, "waiters", {}, node.transform().size);
    restaurant.waiterPrefab = engine::Template("waiter", BuildWaiter);
    restaurant.jumpCashPosition = &UiKit::Node(node, "jumpCash", {220.0f, -10.0f});

    // The right column: the level button, its indicators beside it and the name on its sign below.
    restaurant.levelText =
        &LevelButton(node, {290.0f, -h / 2 + 32.0f}, [r] { r->ShowRestaurantProperties(); });
    restaurant.levelUp = Indicators(node, {224.0f, -h / 2 + 14.0f}, {0.0f, 22.0f});
    UiKit::Label(node, "title", {290.0f, -h / 2 + 84.0f}, {136.0f, 30.0f}, strings::kRestaurantTitle, 20.0f)
        .bold = true;

    restaurant.tutorial_4 = &Hint(node, "tutorial_4", {60.0f, 100.0f}, strings::kHintTapRestaurant);
    return restaurant;
}

// The elevator: its cabin rides in the shaft from its home beside the restaurant to every floor.
ElevatorController& BuildElevator(Object& world, float top, RestaurantController& restaurant) {
    constexpr float h = layout::kRestaurantHeight;
    Object& node = UiKit::Node(world, "elevator", {kShaftX, top}, {kShaftWidth, 0.0f});
    ElevatorController& elevator = node.AddComponent<ElevatorController>();
    BoostController& boost = node.AddComponent<BoostController>();
    elevator.boostController = &boost;
    ElevatorController* e = &elevator;

    // The cabin's home: level with the spot where the waiters pick up.
    const Vector2 home{0.0f, h / 2 + layout::kRestaurantExploitedPoint.y};
    TapArea(node, {0.0f, home.y + 25.0f}, {kShaftWidth, 170.0f}, [e] { e->StartTransport(); });
    elevator.levelText = &LevelButton(node, {0.0f, 40.0f}, [e] { e->ShowElevatorProperties(); });
    elevator.cashText =
        &UiKit::Label(node, "stock", {0.0f, 96.0f}, {kShaftWidth, 30.0f}, "0", kSmallTextSize, UiKit::kWhite);
    elevator.cashText->bold = true;
    elevator.levelUp = Indicators(node, {-32.0f, 120.0f}, {32.0f, 0.0f});
    elevator.managerController =
        &ManagerSlotBuilder::Build(node, {-120.0f - kShaftX, 75.0f}, boost, [e] { e->ShowManagerProfile(); });
    elevator.managerPanel = [e] { ManagerPopup::Instance().Show(*e); };

    elevator.cabinPoint = &UiKit::Node(node, "cabinPoint", home);
    Object& cabin = UiKit::Image(node, "cabin", home, kCabinSize, sprites::kCabin).object();
    elevator.targetCabin = &cabin;
    // The cargo bar stands on the cabin's floor and grows upwards.
    elevator.productFill =
        &UiKit::Image(cabin, "cargo", {0.0f, 48.0f}, {70.0f, 0.0f}, sprites::kCabinFill).object();
    elevator.cabinText = &UiKit::Label(cabin, "cargoText", {0.0f, -40.0f}, {96.0f, 28.0f},
                                       strings::kCabinEmpty, kSmallTextSize, UiKit::kWhite);
    elevator.cabinText->bold = true;
    // Outlined, so it reads over the dark cabin and over the cargo bar alike.
    elevator.cabinText->object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
    Object& progress = UiKit::Node(cabin, "progress", {0.0f, -kCabinSize.y / 2 - 12.0f}, {100.0f, 16.0f});
    UiKit::Image(progress, "background", {}, {100.0f, 16.0f}, sprites::kProgressBg);
    elevator.processFill = &UiKit::Image(progress, "fill", {}, {100.0f, 16.0f}, sprites::kProgressFill);
    elevator.processFill->fillMethod = engine::ui::FillMethod::Horizontal;
    elevator.processFill->fillAmount = 0.0f;
    progress.SetActive(false);
    elevator.progress = &progress;

    // The sparkle over the pick-up spot while waiters load.
    const Vector2 pickUp = restaurant.exploitedPoint->transform().localPosition +
                           restaurant.object().transform().localPosition - node.transform().localPosition;
    elevator.productFX =
        &UiKit::Image(node, "productFX", pickUp, {80.0f, 80.0f}, sprites::kProductFx).object();
    elevator.productFX->SetActive(false);

    // The elevator's hint stands to the right of the cabin, its arrow turned to point at it.
    elevator.tutorial_3 = &Hint(node, "tutorial_3", {170.0f, home.y - 24.0f}, strings::kHintTapElevator);
    Object& arrow = *elevator.tutorial_3->Find("arrow");
    arrow.transform().localPosition = {-125.0f, 24.0f};
    arrow.transform().localRotation = -90.0f;
    // One hint points at the restaurant: the elevator shows it, the restaurant hides it.
    elevator.tutorial_4 = restaurant.tutorial_4;
    return elevator;
}

// The panel under the last floor: the new-floor slot, or the barrier with its three states.
BarrierController& BuildBarrierPanel(Object& floors) {
    Object& panel = UiKit::Node(floors, "barrierPanel", {}, {layout::kScreenWidth, layout::kFloorRowHeight});
    BarrierController& barrier = panel.AddComponent<BarrierController>();
    BarrierController* b = &barrier;
    barrier.general.buttonEnableSprite = std::string(sprites::kButtonGreen);
    barrier.general.buttonDisableSprite = std::string(sprites::kButtonGrey);
    const Vector2 body{kStationWidth, layout::kFloorRowHeight - 10.0f};

    Object& slot = UiKit::Node(panel, "newFloor", {}, panel.transform().size);
    UiKit::Panel(slot, "background", {kStationX, 0.0f}, body, sprites::kNewFloorBg);
    UiKit::Label(slot, "title", {kStationX, -50.0f}, {400.0f, 34.0f}, strings::kNewFloorTitle, kTitleSize)
        .bold = true;
    engine::ui::Button& cash =
        UiKit::Button(slot, Name(buttons::kUnlockCash), {-20.0f, 25.0f}, {230.0f, 76.0f},
                      sprites::kButtonGreen, "", [b] { b->UnlockKitchenWithCoin(); });
    UiKit::Image(cash.object(), "icon", {-80.0f, 0.0f}, {40.0f, 40.0f}, sprites::kIconCash);
    barrier.enable.unlockCashButton = &UiKit::PictureOf(cash.object());
    barrier.enable.kitchenPriceCashText =
        &UiKit::Label(cash.object(), "price", {25.0f, 0.0f}, {150.0f, 40.0f}, "", 30.0f, UiKit::kWhite);
    barrier.enable.kitchenPriceCashText->bold = true;
    engine::ui::Button& diamond =
        UiKit::Button(slot, Name(buttons::kUnlockDiamond), {220.0f, 25.0f}, {180.0f, 76.0f},
                      sprites::kButtonBlue, "", [b] { b->UnlockKitchenWithDiamond(); });
    UiKit::Image(diamond.object(), "icon", {-55.0f, 0.0f}, {40.0f, 40.0f}, sprites::kIconDiamond);
    barrier.enable.kitchenPriceDiamondText =
        &UiKit::Label(diamond.object(), "price", {20.0f, 0.0f}, {110.0f, 40.0f}, "", 30.0f, UiKit::kWhite);
    barrier.enable.kitchenPriceDiamondText->bold = true;
    diamond.object().SetActive(false);
    barrier.enable.unlockButtonDiamond = &diamond.object();
    // Under the cash button, in the room left below the last row.
    barrier.tutorial_1 = &Hint(slot, "tutorial_1", {-20.0f, 70.0f}, strings::kHintUnlockFloor, 300.0f);
    slot.SetActive(false);
    barrier.general.barrierEnabled = &slot;

    Object& works = UiKit::Node(panel, "barrier", {}, panel.transform().size);
    UiKit::Panel(works, "background", {kStationX, 0.0f}, body, sprites::kBarrierBg);
    UiKit::Label(works, "title", {kStationX, -50.0f}, {400.0f, 34.0f}, strings::kBarrierTitle, kTitleSize)
        .bold = true;

    Object& locked = UiKit::Node(works, "locked", {}, panel.transform().size);
    UiKit::Label(locked, "hint", {-60.0f, -12.0f}, {320.0f, 30.0f}, strings::kBarrierLockedHint,
                 kSmallTextSize);
    barrier.locked.processTimeText =
        &UiKit::Label(locked, "duration", {-60.0f, 30.0f}, {200.0f, 32.0f}, "", kTextSize);
    engine::ui::Button& start =
        UiKit::Button(locked, Name(buttons::kStartProcess), {230.0f, 20.0f}, {200.0f, 76.0f},
                      sprites::kButtonGreen, "", [b] { b->StartProcess(); });
    UiKit::Image(start.object(), "icon", {-70.0f, 0.0f}, {40.0f, 40.0f}, sprites::kIconCash);
    barrier.locked.unlockButtonImage = &UiKit::PictureOf(start.object());
    barrier.locked.barrierPriceText =
        &UiKit::Label(start.object(), "price", {20.0f, 0.0f}, {140.0f, 40.0f}, "", 30.0f, UiKit::kWhite);
    barrier.locked.barrierPriceText->bold = true;
    locked.SetActive(false);
    barrier.locked.lockedContent = &locked;

    Object& running = UiKit::Node(works, "process", {}, panel.transform().size);
    UiKit::Label(running, "hint", {-100.0f, -20.0f}, {220.0f, 28.0f}, strings::kBarrierProcessHint,
                 kSmallTextSize);
    barrier.process.remainingText =
        &UiKit::Label(running, "remaining", {-100.0f, 10.0f}, {200.0f, 32.0f}, "", kTextSize);
    barrier.process.remainingText->bold = true;
    UiKit::Image(running, "barBackground", {-100.0f, 45.0f}, {260.0f, 22.0f}, sprites::kProgressBg);
    barrier.process.processFillBar =
        &UiKit::Image(running, "bar", {-100.0f, 45.0f}, {260.0f, 22.0f}, sprites::kProgressFill);
    barrier.process.processFillBar->fillMethod = engine::ui::FillMethod::Horizontal;
    engine::ui::Button& reduce =
        UiKit::Button(running, Name(buttons::kReduceProcess), {130.0f, 20.0f}, {120.0f, 76.0f},
                      sprites::kButtonBlue, "", [b] { b->ReduceProcess(); });
    barrier.process.reduceTimeText =
        &UiKit::Label(reduce.object(), "time", {}, {110.0f, 40.0f}, "", kTextSize, UiKit::kWhite);
    barrier.process.reduceTimeText->bold = true;
    engine::ui::Button& finish =
        UiKit::Button(running, Name(buttons::kFinishDiamond), {270.0f, 20.0f}, {140.0f, 76.0f},
                      sprites::kButtonGreen, "", [b] { b->UnlockBarrierWithDiamond(); });
    UiKit::Image(finish.object(), "icon", {-40.0f, 0.0f}, {36.0f, 36.0f}, sprites::kIconDiamond);
    barrier.process.diamondText =
        &UiKit::Label(finish.object(), "price", {18.0f, 0.0f}, {90.0f, 40.0f}, "", 30.0f, UiKit::kWhite);
    barrier.process.diamondText->bold = true;
    running.SetActive(false);
    barrier.process.processContent = &running;

    Object& open = UiKit::Node(works, "unlocked", {}, panel.transform().size);
    UiKit::Image(open, "cleared", {-150.0f, 20.0f}, {90.0f, 70.0f}, sprites::kBarrierOpen);
    UiKit::Label(open, "hint", {0.0f, 20.0f}, {220.0f, 32.0f}, strings::kBarrierUnlockedHint, kTextSize)
        .bold = true;
    UiKit::Button(open, Name(buttons::kDismiss), {230.0f, 20.0f}, {170.0f, 76.0f}, sprites::kButtonGreen,
                  strings::kDismissLabel, [b] { b->UnlockBarrierFinal(); });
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
    const float top = -world.transform().size.y / 2;

    GameManager& manager = UiKit::Node(world, "GameManager").AddComponent<GameManager>();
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
    BarrierController& barrier = BuildBarrierPanel(floors);
    barrier.config = &config;
    layoutGroup.Arrange();

    // Made after the floors, so the cabin rides over them.
    ElevatorController& elevator = BuildElevator(world, top, restaurant);

    manager.kitchenPrefab = engine::Template("kitchen", BuildFloor);
    manager.kitchenContent = &floors;
    manager.barrier = &barrier;
    manager.elevator = &elevator;
    manager.restaurant = &restaurant;
    restaurant.elevatorController = &elevator;
    restaurant.gameManager = &manager;

    parts.gameManager = &manager;
    parts.elevator = &elevator;
    parts.restaurant = &restaurant;
    parts.barrier = &barrier;
    return parts;
}

}  // namespace game
