#pragma once

#include <cstdint>

namespace game {

struct ElevatorData {
    std::int32_t level = 0;
    double cash = 0.0;  // food brought down and not yet taken by the waiters

    friend bool operator==(const ElevatorData&, const ElevatorData&) = default;
};

}  // namespace game
