#pragma once

#include "engine/core/Vector2.h"

namespace game::layout {

// Where a widget stands in its parent: the centre of its rectangle relative to the parent's
// centre, its size, and for a text its font size, all in virtual pixels.
struct Place {
    engine::Vector2 position;
    engine::Vector2 size;
    float fontSize = 0.0f;
};

}  // namespace game::layout
