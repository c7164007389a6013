/*
 * Starts a new chain from its members' defaults, with the first barrier one configured step up.
 */
#include "game/data/Restaurant.h"

#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"

namespace game {

Restaurant::Restaurant(const Configuration& config, const std::string& now) : dateTime(now) {
    elevator.level = kStartLevel;
    restaurant.level = kStartLevel;
    barrier.nextBarrierFloor = config.kitchen.barrierStep;
}

}  // namespace game
