#pragma once

#include <cstdint>

namespace game {

// An income boost started from an item.
struct Boost {
    std::int32_t duration = 0;   // total length, seconds
    std::int32_t effective = 0;  // strength, as the item's
    std::int32_t remaining = 0;  // seconds left

    friend bool operator==(const Boost&, const Boost&) = default;
};

}  // namespace game
