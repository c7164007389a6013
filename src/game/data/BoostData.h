#pragma once

#include <cstdint>

#include "game/data/Boost.h"
#include "game/data/RecordList.h"

namespace game {

struct BoostData {
    std::int32_t boostRemaining = 0;  // seconds left of the watch-an-ad boost
    RecordList<Boost> boosts;         // boosts started from items

    friend bool operator==(const BoostData&, const BoostData&) = default;
};

}  // namespace game
