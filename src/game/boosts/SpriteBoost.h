#pragma once

#include <cstdint>
#include <string>

namespace game {

// The picture that stands for an item boost of one strength.
struct SpriteBoost {
    std::string sprite;
    std::int32_t effective = 0;
};

}  // namespace game
