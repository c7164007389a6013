#pragma once

#include <cstdint>
#include <string>

#include "game/data/Enumerations.h"

namespace game {

// One hired manager, as kept in the saved game. A newly constructed profile holds zeros, false
// and empty text; the hiring rules fill in price, location, grade and skill.
struct ManagerProfile {
    bool assign = false;             // sits in a slot
    double price = 0.0;              // price paid when hired
    std::int32_t kitchenFloor = 0;   // for a kitchen manager, the floor it is assigned to
    std::int32_t remainingTime = 0;  // seconds left of the current skill phase
    std::string lastActive;          // local date-time text at which that phase began
    Location location = Location::Kitchen;
    ManagerSkill skill = ManagerSkill::UpgradeCost;
    ManagerState state = ManagerState::Ready;
    Experience experience = Experience::Junior;

    friend bool operator==(const ManagerProfile&, const ManagerProfile&) = default;
};

}  // namespace game
