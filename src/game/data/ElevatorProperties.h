#pragma once

namespace game {

// The figures of the elevator at a given level. Computed by the level rules, never saved.
struct ElevatorProperties {
    double load = 0.0;            // what the elevator carries per trip
    double loadingSpeed = 0.0;    // stock units loaded or unloaded per second
    double transportation = 0.0;  // transport per second
    float movementSpeed = 0.0f;   // cabin speed, distance units per second

    friend bool operator==(const ElevatorProperties&, const ElevatorProperties&) = default;
};

}  // namespace game
