#pragma once

#include <cstdint>

namespace game {

// The figures of one kitchen floor at a given level. Computed by the level rules, kept by the
// floor, never saved.
struct KitchenProperties {
    std::int32_t transporter = 0;      // number of cooks
    float walkingSpeed = 0.0f;         // cook walking speed, distance units per second
    double workingSpeed = 0.0;         // cooking speed, stock units per second
    double totalExtraction = 0.0;      // production per second, summed by the idle cash rule
    double transporterCapacity = 0.0;  // what one cook carries per trip

    friend bool operator==(const KitchenProperties&, const KitchenProperties&) = default;
};

}  // namespace game
