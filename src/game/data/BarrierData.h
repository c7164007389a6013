#pragma once

#include <cstdint>

#include "game/data/Enumerations.h"

namespace game {

// The barrier that stands before the next block of kitchen floors.
struct BarrierData {
    BarrierState state = BarrierState::Locked;
    std::int32_t unlockRemaining = 0;   // seconds left of a running unlock process
    std::int32_t nextBarrierFloor = 0;  // number of floors at which the next barrier stands

    friend bool operator==(const BarrierData&, const BarrierData&) = default;
};

}  // namespace game
