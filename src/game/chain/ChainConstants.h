#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Vector2.h"
#include "game/data/DataConstants.h"
#include "game/rules/RulesConstants.h"

// Fixed numbers of the production chain. A comment that starts with a symbol ("h, the floor
// height:") gives the short name the chain's routines use for the number, then says in words
// what it is.
namespace game::chain {

// m, the kitchen multiplier: the factor of a floor's capacity in the kitchen rule (see the rules'
// constants).
inline constexpr float kKitchenMultiplier = rules::kKitchenMultiplier;

// h, the floor height: the height of one floor, in virtual pixels: the elevator travels this far per floor it
// serves, and the scene stacks the floors at this pitch.
inline constexpr float kFloorHeight = 170.0f;

// --- Game manager -----------------------------------------------------------------------------

// The frame rate the game asks for: smooth walking on every phone that runs it.
inline constexpr int kTargetFrameRate = 60;

// p, the new floor's sibling place: a new floor is moved to this place among the children of the floor
// container. The barrier panel is child 0 and the container lays its children out last first, so every new
// floor lands between the floors before it and the barrier panel: floor 0 at the top, the barrier panel
// always under the newest floor.
inline constexpr int kFloorSiblingPosition = 1;

// F, the idle income of an unmanaged chain: a chain without an elevator or a restaurant manager
// moves nothing on its own.
inline constexpr double kIdleCashUnmanaged = 0.0;

// D, the idle income divisor: the stations' figures are per second, so the idle income reads as cash per
// second.
inline constexpr double kIdleCashDivisor = 1.0;

// Level of a newly unlocked floor.
inline constexpr std::int32_t kKitchenFloorStartLevel = kKitchenStartLevel;

// K, the floor count that starts the elevator: when the floor count reaches this (the first floor), a managed
// elevator that had nothing to visit starts riding. The same number as a new floor's level.
inline constexpr std::int32_t kElevatorStartFloors = kKitchenFloorStartLevel;

// --- Tutorial ---------------------------------------------------------------------------------

// T1..T6, the tutorial steps: the steps as recorded in the saved game, in the order the player meets them.
inline constexpr std::int32_t kTutorial1 = 1;  // open the first floor
inline constexpr std::int32_t kTutorial2 = 2;  // tap a kitchen floor
inline constexpr std::int32_t kTutorial3 = 3;  // tap the elevator
inline constexpr std::int32_t kTutorial4 = 4;  // tap the restaurant
inline constexpr std::int32_t kTutorial5 = 5;  // open a floor's manager panel
inline constexpr std::int32_t kTutorial6 = 6;  // hire a manager

// The names the analytics hooks receive for the steps.
inline constexpr std::string_view kTutorial1Name = "unlock_first_floor";
inline constexpr std::string_view kTutorial2Name = "tap_kitchen";
inline constexpr std::string_view kTutorial3Name = "tap_elevator";
inline constexpr std::string_view kTutorial4Name = "tap_restaurant";
inline constexpr std::string_view kTutorial5Name = "open_manager_panel";
inline constexpr std::string_view kTutorial6Name = "hire_manager";

// --- Stations ---------------------------------------------------------------------------------

// t1, t2, the thresholds of the upgrade indicators (in affordable levels): the second indicator lights when
// ten levels are affordable and the third at fifty, the same steps the upgrade panels offer.
inline constexpr std::int32_t kLevelUpThreshold1 = 9;
inline constexpr std::int32_t kLevelUpThreshold2 = 50;

// Empty stock, cargo and load, and the start of every loading and serving timer.
inline constexpr double kEmpty = 0.0;
inline constexpr float kTimerStart = 0.0f;

// d, s, the direction and spacing of the cooks' row: a floor's cooks stand in a row from the drop spot
// towards the work spot.
inline constexpr engine::Vector2 kCookRowDirection{1.0f, 0.0f};
inline constexpr float kCookSpacing = 40.0f;
// At the stove the cooks stand in a queue, each this much further from it than the one before,
// instead of on top of one another: only their figures step aside (each cook's own place, and so
// its trips' length, stays the stove's), more the nearer the cook is to the stove.
inline constexpr float kCookQueueStep = 20.0f;

// The restaurant's waiters stand in a row from the counter towards the pick-up spot.
inline constexpr engine::Vector2 kWaiterRowDirection{-1.0f, 0.0f};
inline constexpr float kWaiterSpacing = 40.0f;

// The four clips of a cook or waiter figure.
inline constexpr std::string_view kClipWalk = "walk";
inline constexpr std::string_view kClipWalkCarry = "walk_carry";
inline constexpr std::string_view kClipCook = "cook";
inline constexpr std::string_view kClipIdle = "idle";

// f, the idle clip's speed: a resting cook plays its idle clip at normal speed.
inline constexpr float kIdleSpeed = 1.0f;
// g, g2, the loading and serving clips' speeds: a waiter loads and serves at normal animation speed; skills
// do not speed these clips.
inline constexpr float kWaiterLoadingSpeed = 1.0f;
inline constexpr float kWaiterServingSpeed = 1.0f;

// The turn between legs mirrors the figure: its horizontal scale is multiplied by this, and
// the same again turns it back.
inline constexpr float kTurnScaleX = -1.0f;

// The decrement that ends a waiter's loading wait at the elevator undoes its +1.
inline constexpr int kProcessEnter = 1;
inline constexpr int kProcessLeave = -1;

// The clips a decorative chef picks from; at least two, so that every change shows another.
inline constexpr std::string_view kChefClips[] = {"idle", "stir", "taste", "wave"};

// --- Elevator ---------------------------------------------------------------------------------

// e, the empty fill: the cabin's fill bar starts empty.
inline constexpr float kEmptyFill = 0.0f;
// H, the full fill height: the height of the fill bar of a full cabin, in virtual pixels.
inline constexpr float kFillFullHeight = 96.0f;
// A fill bar with anything in it is at least a visible sliver and never taller than full.
inline constexpr float kFillClampThreshold = 0.0f;
inline constexpr float kFillMinHeight = 6.0f;
inline constexpr float kFillMaxHeight = kFillFullHeight;

// --- Barrier ----------------------------------------------------------------------------------

// Idle income at or below this shows no diamond price for a floor.
inline constexpr double kIdleCashNone = 0.0;

// K of the rating hook, the barrier count that offers the rating prompt: the prompt is offered once the
// second barrier has been passed (about an hour of play), not in the first minutes.
inline constexpr std::int32_t kRatingBarrier = 2;

// --- Loading screen -------------------------------------------------------------------------

// The scene the loading screen brings in: the game scene.
inline constexpr std::string_view kGameSceneName = "game";
// The loading timer starts at nothing and the progress text counts to a hundred per cent.
inline constexpr float kLoadingTimerStart = 0.0f;
inline constexpr float kLoadingScale = 100.0f;

}  // namespace game::chain
