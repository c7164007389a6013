#pragma once

#include <cstdint>

namespace game {

// The figures of the restaurant counter at a given level. Computed by the level rules, never saved.
struct RestaurantProperties {
    std::int32_t waiter = 0;      // number of waiters
    double loadingSpeed = 0.0;    // stock units a waiter loads or serves per second
    double loadPerWaiter = 0.0;   // what one waiter carries per trip
    double transportation = 0.0;  // transport per second
    float walkingSpeed = 0.0f;    // waiter walking speed, distance units per second

    friend bool operator==(const RestaurantProperties&, const RestaurantProperties&) = default;
};

}  // namespace game
