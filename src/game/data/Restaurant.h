#pragma once

#include <cstdint>
#include <string>

#include "game/data/BarrierData.h"
#include "game/data/BoostData.h"
#include "game/data/ElevatorData.h"
#include "game/data/KitchenData.h"
#include "game/data/ManagerProfile.h"
#include "game/data/RecordList.h"
#include "game/data/RestaurantData.h"

namespace game {

struct Configuration;

// One production chain with its managers and timers.
struct Restaurant {
    double idleCash = 0.0;  // idle income as last computed
    std::string dateTime;   // date-time text of the last save
    BoostData boost;
    BarrierData barrier;
    ElevatorData elevator;
    RestaurantData restaurant;
    RecordList<KitchenData> kitchen;     // one per unlocked floor, in floor order
    RecordList<ManagerProfile> profile;  // every hired manager, in hiring order
    std::int32_t kitchenRecruitment = 0;
    std::int32_t elevatorRecruitment = 0;
    std::int32_t restaurantRecruitment = 0;

    Restaurant() = default;
    // A fresh chain: no floors, no managers, the elevator and counter at the starting level
    // and the first barrier after the first block of floors.
    Restaurant(const Configuration& config, const std::string& now);

    friend bool operator==(const Restaurant&, const Restaurant&) = default;
};

}  // namespace game
