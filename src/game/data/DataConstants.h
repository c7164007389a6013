#pragma once

#include <cstdint>

namespace game {

// Level of the elevator and the restaurant counter in a fresh saved game. Level rules count
// their exponents from it, so it is also the level at which every growth term is 1.
inline constexpr std::int32_t kStartLevel = 1;

// Level of a newly unlocked kitchen floor: the same first level as every other station.
inline constexpr std::int32_t kKitchenStartLevel = kStartLevel;

// The tuning's growth factors and upgrade discounts are percentages: a growth ratio per level is
// (factor + kPercent) / kPercent, so a factor of 7 means +7 % per level and 0 means no growth.
inline constexpr float kPercent = 100.0f;

// Music and sound switches of a fresh saved game: on, so a new player hears the game.
inline constexpr bool kSoundOnAtStart = true;

// Seconds between a change worth keeping (cash or diamonds) and the save that writes it: changes
// that come together are written together, and a crash loses at most this much play.
inline constexpr double kSaveDelay = 0.5;
// The same for the chain's steady earnings alone: often enough that a crash costs little, rare
// enough that a running chain does not write to disk every second.
inline constexpr double kEarningsSaveDelay = 10.0;
// Seconds between attempts while saving fails (a full disk, a read-only file).
inline constexpr double kSaveRetry = 5.0;

}  // namespace game
