#pragma once

#include "game/scene/GameLayout.h"

// Fixed numbers of the production chain.
namespace game::chain {

// m: a kitchen floor's capacity is its price times the growth terms, unscaled.
inline constexpr float kKitchenMultiplier = 1.0f;

// h: the elevator travels one floor row per floor it serves.
inline constexpr float kFloorHeight = layout::kFloorRowHeight;

}  // namespace game::chain
