#pragma once

#include <cstdint>

namespace game {

// The restaurant counter.
struct RestaurantData {
    std::int32_t level = 0;

    friend bool operator==(const RestaurantData&, const RestaurantData&) = default;
};

}  // namespace game
