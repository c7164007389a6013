#pragma once

#include "engine/core/Vector2.h"

// The second row of the top bar: the shop's, the items' and the overview's buttons, each an
// icon with its name under it, in the stretch between the idle income and the free diamonds.
// Positions are relative to the top bar's centre.
namespace game::layout::toprow {

using engine::Vector2;

inline constexpr Vector2 kIconSize{46.0f, 46.0f};
inline constexpr float kIconY = 21.0f;
// The name stands under the icon, in the bar's last strip.
inline constexpr float kLabelY = 57.0f;
// Wide enough for "Overview"; the names' letters stay clear of each other, as the boxes need not.
inline constexpr Vector2 kLabelSize{78.0f, 22.0f};
inline constexpr float kLabelFontSize = 16.0f;

// The overview's name is the longest: its button stands furthest from the free diamonds.
inline constexpr float kShopX = -175.0f;
inline constexpr float kItemsX = -119.0f;
inline constexpr float kOverviewX = -55.0f;

}  // namespace game::layout::toprow
