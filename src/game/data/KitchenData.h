#pragma once

#include <cstdint>

namespace game {

// One unlocked kitchen floor.
struct KitchenData {
    std::int32_t level = 0;  // upgrade level
    std::int32_t floor = 0;  // zero-based index, equal to its place in the restaurant's list
    double cash = 0.0;       // food waiting at the hand-over spot

    friend bool operator==(const KitchenData&, const KitchenData&) = default;
};

}  // namespace game
