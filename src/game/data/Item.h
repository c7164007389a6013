#pragma once

#include <cstdint>

namespace game {

// An owned boost item of the inventory.
struct Item {
    std::int32_t duration = 0;   // length of the boost it starts
    std::int32_t effective = 0;  // strength of that boost; also picks its picture
    std::int32_t itemCount = 0;  // how many are owned

    friend bool operator==(const Item&, const Item&) = default;
};

}  // namespace game
