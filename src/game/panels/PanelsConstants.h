#pragma once

#include <string_view>

#include "game/chain/ChainConstants.h"

// Fixed numbers of the upgrade panels.
namespace game::panels {

// u, the unit step: one level is the smallest purchase, what "as many as the cash pays for" shows when the
// cash pays for none, and the margin kept below the maximum level by the clamp.
inline constexpr int kUnitStep = 1;

// The two further fixed purchase sizes, and the step value that buys as many as the cash pays for.
inline constexpr int kStep10 = 10;
inline constexpr int kStep50 = 50;
inline constexpr int kStepMax = 0;

// Marker positions of the step choices, left to right as the buttons stand: x1, x10, x50, max.
// Any other step value puts the marker on the unit step.
inline constexpr int kUnitStepIndex = 0;
inline constexpr int kStep10Index = 1;
inline constexpr int kStep50Index = 2;
inline constexpr int kStepMaxIndex = 3;
inline constexpr int kDefaultStepIndex = kUnitStepIndex;

// Milestone bars when no milestone lies above: full, every bonus has been reached.
inline constexpr float kNoMilestoneFill = 1.0f;

// The next values are computed with the stations' own numbers, so an increase compares like
// with like: the kitchen's capacity multiplier (the elevator's ride and the restaurant's walk
// are asked of the stations themselves).
inline constexpr float kKitchenMultiplier = chain::kKitchenMultiplier;

// The price rules ignore the floor for the elevator and the restaurant.
inline constexpr int kNoFloor = 0;

// Analytics texts of the panels: where the interaction happened and what it was.
inline constexpr std::string_view kTrackKitchen = "kitchen_upgrade";
inline constexpr std::string_view kTrackElevator = "elevator_upgrade";
inline constexpr std::string_view kTrackRestaurant = "restaurant_upgrade";
inline constexpr std::string_view kTrackStep = "select_step";
inline constexpr std::string_view kTrackUpgrade = "upgrade";
inline constexpr std::string_view kTrackClose = "close";

}  // namespace game::panels
