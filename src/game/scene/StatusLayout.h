#pragma once

#include "engine/ui/Color.h"
#include "game/scene/Place.h"

// Where the status marks sit, relative to the top bar's centre: the server mark in the top bar's
// first row, in the stretch between the diamond counter and the boost rocket; the save strip
// across the foot of the screen, over the scrolling floors (which the player can move from under
// it) rather than over the restaurant's fixed buttons.
namespace game::layout::status {

inline constexpr Place kServerMark{{82.0f, -32.0f}, {72.0f, 34.0f}, 17.0f};
inline constexpr Place kSaveStrip{{0.0f, 1280.0f - 70.0f - 26.0f}, {720.0f, 52.0f}, 20.0f};
inline constexpr engine::Color kStripColor{0.62f, 0.12f, 0.08f, 0.94f};

}  // namespace game::layout::status
