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

// A saved game that cannot be read is kept in the store under its key with this suffix
// (then ".2", ".3", ... when that name is taken by another text), so support can look at it.
inline constexpr const char* kDamagedSuffix = ".damaged";

}  // namespace game
