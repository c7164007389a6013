#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "game/scene/GameLayout.h"
#include "game/scene/Place.h"

// The geometry of the main screen, built by ChainBuilder: the top bar, the restaurant, the
// elevator shaft with its cabin, the kitchen floors and the barrier panel under the last floor.
// Positions are relative to the centre of the part named in each group's heading.
namespace game::layout::chain {

using engine::Vector2;

// --- Columns and shared sizes -----------------------------------------------------------------

// The world's columns: the elevator shaft down the left edge, the stations to its right.
inline constexpr float kShaftX = -kScreenWidth / 2 + 60.0f;
inline constexpr float kShaftWidth = 120.0f;
inline constexpr float kStationX = kShaftWidth / 2;  // centre of the part right of the shaft
inline constexpr float kStationWidth = kScreenWidth - kShaftWidth;

// Figures.
inline constexpr Vector2 kCookSize{56.0f, 92.0f};
inline constexpr Vector2 kWaiterSize{56.0f, 100.0f};
inline constexpr Vector2 kChefSize{56.0f, 90.0f};
inline constexpr Vector2 kCabinSize{100.0f, 120.0f};

// Widgets every station has.
inline constexpr Vector2 kLevelButtonSize{116.0f, 60.0f};
inline constexpr Vector2 kIndicatorSize{26.0f, 20.0f};
inline constexpr float kTextSize = 26.0f;
inline constexpr float kSmallTextSize = 22.0f;
inline constexpr float kTitleSize = 28.0f;
inline constexpr float kPriceTextSize = 30.0f;
// The three upgrade indicators stand one under the other, this far apart (the elevator's in a row).
inline constexpr Vector2 kIndicatorColumnStep{0.0f, 22.0f};
inline constexpr Vector2 kIndicatorRowStep{32.0f, 0.0f};

// A tutorial hint: an arrow over a short text.
inline constexpr float kHintWidth = 220.0f;
inline constexpr float kHintHeight = 80.0f;
inline constexpr Vector2 kHintArrowSize{48.0f, 48.0f};
inline constexpr Vector2 kHintArrowOffset{0.0f, -18.0f};
inline constexpr Vector2 kHintTextOffset{0.0f, 24.0f};
inline constexpr float kHintTextHeight = 30.0f;
// The plate behind a hint's text reaches this far past the text's box, with rounded corners.
inline constexpr Vector2 kHintPlatePadding{12.0f, 8.0f};
inline constexpr float kHintPlateRadius = 10.0f;

// A tap area draws nothing.
inline constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// --- Top bar (the HUD's centre) ---------------------------------------------------------------

inline constexpr float kTopRow1 = -32.0f;
inline constexpr float kTopRow2 = 32.0f;
inline constexpr Place kCashIcon{{-330.0f, kTopRow1}, {40.0f, 40.0f}};
inline constexpr Place kCash{{-225.0f, kTopRow1}, {160.0f, 44.0f}, 34.0f};
inline constexpr Place kDiamondIcon{{-110.0f, kTopRow1}, {40.0f, 40.0f}};
inline constexpr Place kDiamonds{{-20.0f, kTopRow1}, {120.0f, 44.0f}, 34.0f};
inline constexpr Place kIdleIcon{{-338.0f, kTopRow2}, {34.0f, 34.0f}};  // clear of the rate on its right
// Long enough for "14.61aa/s" before the shop's button.
inline constexpr Place kIdleCash{{-239.0f, kTopRow2}, {150.0f, 36.0f}, kSmallTextSize};

// --- A kitchen floor (the row's centre) -------------------------------------------------------

// The drop table stands under the hand-over spot, the stove just ahead of the cooking spot.
inline constexpr Vector2 kDropTableOffset{0.0f, 30.0f};
inline constexpr Vector2 kDropTableSize{76.0f, 30.0f};
inline constexpr Vector2 kStoveOffset{50.0f, 1.0f};
inline constexpr Vector2 kStoveSize{80.0f, 90.0f};
inline constexpr Vector2 kFloorManager{40.0f, -5.0f};
// The seated manager's skill picture stands beside its time, from the slot's centre: the cooks
// walk through the slot's lower part, and the upgrade arrows stand to its right.
inline constexpr Place kFloorSkillIcon{{140.0f, -42.0f}, {48.0f, 48.0f}};
// The floor's number in the disc of the floor's picture (38 px across): two digits fit it.
inline constexpr Place kFloorNumber{{-205.0f, -62.0f}, {36.0f, 36.0f}, 24.0f};
inline constexpr Place kFloorStock{{-130.0f, -62.0f}, {100.0f, 30.0f}, kSmallTextSize};
inline constexpr Vector2 kFloorLevelButton{300.0f, -52.0f};
inline constexpr Vector2 kFloorIndicators{225.0f, -74.0f};
inline constexpr Vector2 kTapKitchenHint{255.0f, 40.0f};
inline constexpr float kTapKitchenHintWidth = 170.0f;
// The manager hint stands beside the empty desk, in the row's upper part where nothing walks,
// its arrow turned to point left at the desk; its text wraps onto two lines.
// Its text stops short of the upgrade arrows, its arrow short of its text.
inline constexpr Vector2 kManagerHint{135.0f, -40.0f};
inline constexpr float kManagerHintWidth = 150.0f;
inline constexpr Vector2 kManagerHintArrow{-56.0f, 0.0f};
// Two lines of "Hire a manager" or "$500 more to hire" (the first hire costs at most that).
inline constexpr Place kManagerHintText{{22.0f, 0.0f}, {110.0f, 62.0f}, 18.0f};

// A waiter's load shows over its head.
inline constexpr float kWaiterLoadGap = 14.0f;
inline constexpr Vector2 kWaiterLoadSize{120.0f, 28.0f};

// --- Restaurant (its centre; offsets from its top edge are from -height / 2) ------------------

inline constexpr Vector2 kChef{292.0f, 0.0f};
inline constexpr Vector2 kCounterOffset{75.0f, -5.0f};  // from the waiters' serving spot
inline constexpr Vector2 kCounterSize{100.0f, 110.0f};
// The manager's skill time, the upgrade arrows and the level button stand side by side in the
// upper band, the arrows clear of the time's widest text ("59m59s") and of the level text.
inline constexpr Vector2 kRestaurantManager{103.0f, -kRestaurantHeight / 2 + 75.0f};
// In the restaurant's band the slots' time (or activate button) stands this much lower than on a
// floor, clear of the awning, whose scallops end 37 px under the band's top.
inline constexpr float kUnderAwning = 16.0f;
// A sale's amount rises over the counter, right of the manager's skill picture.
inline constexpr Vector2 kJumpCash{275.0f, -20.0f};
inline constexpr Vector2 kRestaurantLevelButton{302.0f, -kRestaurantHeight / 2 + 32.0f};
inline constexpr Vector2 kRestaurantIndicators{231.0f, -kRestaurantHeight / 2 + 14.0f};
// The name on the sign that hangs under the level button: the box is the sign's face in the
// restaurant's picture, and the name is set small enough to stand clear of its frame.
inline constexpr Place kRestaurantTitle{{290.0f, -kRestaurantHeight / 2 + 79.5f}, {126.0f, 27.0f}, 18.0f};
inline constexpr Vector2 kTapRestaurantHint{60.0f, 100.0f};

// --- Elevator (the shaft's top; the cabin's home is by the waiters' pick-up spot) -------------

// The cabin's home sets the length of every ride, so it is part of the game's pace: it stays
// where the balance was tuned, 45 px above the lane the waiters were moved down to for room.
inline constexpr float kCabinHomeDepth = 40.0f;
inline constexpr Vector2 kCabinHome{0.0f, kRestaurantHeight / 2 + kCabinHomeDepth};
inline constexpr float kCabinTapOffset = 25.0f;  // below the home
inline constexpr float kCabinTapHeight = 170.0f;
inline constexpr Vector2 kElevatorLevelButton{0.0f, 40.0f};
// What waits at the top for the waiters, under its caption.
inline constexpr Place kElevatorStockCaption{{0.0f, 79.0f}, {kShaftWidth, 20.0f}, 15.0f};
inline constexpr Place kElevatorStock{{0.0f, 101.0f}, {kShaftWidth, 30.0f}, kSmallTextSize};
inline constexpr Vector2 kElevatorIndicators{-32.0f, 126.0f};
inline constexpr Vector2 kElevatorManager{-128.0f - kShaftX, 75.0f};  // beside the shaft
// In the cabin: the cargo bar on its floor, growing upwards, and the cargo text.
inline constexpr Place kCargoBar{{0.0f, 48.0f}, {70.0f, 0.0f}};
inline constexpr Place kCargoCaption{{0.0f, -46.0f}, {96.0f, 18.0f}, 14.0f};
inline constexpr Place kCargoText{{0.0f, -22.0f}, {96.0f, 28.0f}, 20.0f};
// The loading bar over the cabin.
inline constexpr float kCabinProgressGap = 12.0f;
inline constexpr Vector2 kCabinProgressSize{100.0f, 16.0f};
inline constexpr Vector2 kProductFxSize{80.0f, 80.0f};
// The elevator's hint stands to the right of the cabin, its arrow turned to point at it.
inline constexpr Vector2 kTapElevatorHint{170.0f, kCabinHome.y - 24.0f};
inline constexpr Vector2 kTapElevatorArrow{-125.0f, 24.0f};
inline constexpr float kTapElevatorArrowRotation = -90.0f;

// --- Barrier panel (the row's centre) ---------------------------------------------------------

inline constexpr Vector2 kBarrierBodySize{kStationWidth, kFloorRowHeight - 10.0f};
inline constexpr Place kBarrierTitle{{kStationX, -50.0f}, {400.0f, 34.0f}, kTitleSize};
inline constexpr float kButtonHeight = 76.0f;
inline constexpr Vector2 kIconSize{40.0f, 40.0f};

// The new-floor slot.
inline constexpr Place kUnlockCashButton{{-20.0f, 25.0f}, {230.0f, kButtonHeight}};
inline constexpr Vector2 kUnlockCashIcon{-80.0f, 0.0f};
inline constexpr Place kUnlockCashPrice{{25.0f, 0.0f}, {150.0f, 40.0f}, kPriceTextSize};
inline constexpr Place kUnlockDiamondButton{{220.0f, 25.0f}, {180.0f, kButtonHeight}};
inline constexpr Vector2 kUnlockDiamondIcon{-55.0f, 0.0f};
inline constexpr Place kUnlockDiamondPrice{{20.0f, 0.0f}, {110.0f, 40.0f}, kPriceTextSize};
inline constexpr Vector2 kUnlockFloorHint{-20.0f, 86.0f};  // under the cash button, clear of its price
inline constexpr float kUnlockFloorHintWidth = 340.0f;

// The barrier, locked.
inline constexpr Place kLockedHint{{-60.0f, -12.0f}, {320.0f, 30.0f}, kSmallTextSize};
inline constexpr Place kLockedDuration{{-60.0f, 30.0f}, {200.0f, 32.0f}, kTextSize};
inline constexpr Place kStartProcessButton{{230.0f, 20.0f}, {200.0f, kButtonHeight}};
inline constexpr Vector2 kStartProcessIcon{-70.0f, 0.0f};
inline constexpr Place kStartProcessPrice{{20.0f, 0.0f}, {140.0f, 40.0f}, kPriceTextSize};

// The barrier's process running.
inline constexpr Place kProcessHint{{-100.0f, -20.0f}, {220.0f, 28.0f}, kSmallTextSize};
inline constexpr Place kProcessRemaining{{-100.0f, 10.0f}, {200.0f, 32.0f}, kTextSize};
inline constexpr Place kProcessBar{{-100.0f, 45.0f}, {260.0f, 22.0f}};
inline constexpr Place kReduceButton{{130.0f, 20.0f}, {120.0f, kButtonHeight}};
inline constexpr Place kReduceTime{{}, {110.0f, 40.0f}, kTextSize};
inline constexpr Place kFinishButton{{270.0f, 20.0f}, {140.0f, kButtonHeight}};
inline constexpr Place kFinishIcon{{-40.0f, 0.0f}, {36.0f, 36.0f}};
inline constexpr Place kFinishPrice{{18.0f, 0.0f}, {90.0f, 40.0f}, kPriceTextSize};

// The barrier, opened.
inline constexpr Place kOpenedPicture{{-150.0f, 20.0f}, {90.0f, 70.0f}};
inline constexpr Place kOpenedHint{{0.0f, 20.0f}, {220.0f, 66.0f}, kTextSize};  // two lines
inline constexpr Place kDismissButton{{230.0f, 20.0f}, {170.0f, kButtonHeight}};

}  // namespace game::layout::chain
