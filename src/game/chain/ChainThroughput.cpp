#include "game/chain/ChainThroughput.h"

#include <algorithm>
#include <cmath>

namespace game {

double ChainThroughput::Row(std::int32_t workers, float spacing, float distance, float walkingSpeed,
                            double load, double workSeconds) {
    if (workers <= 0 || !(load > 0.0) || !(walkingSpeed > 0.0f) || !(workSeconds >= 0.0)) {
        return 0.0;
    }
    double rate = 0.0;
    for (std::int32_t i = 0; i < workers; ++i) {
        // A worker resting between the two spots walks the distance twice; one resting beyond
        // the far spot walks out to its place and back from it.
        const double rest = static_cast<double>(spacing) * i;
        const double walk = std::abs(distance - rest) + distance + rest;
        const double round = walk / walkingSpeed + workSeconds;
        if (round > 0.0) {
            rate += load / round;
        }
    }
    return rate;
}

double ChainThroughput::Elevator(std::span<const double> floorRates, std::span<const float> depths,
                                 double load, double loadingSpeed, float movementSpeed) {
    const std::size_t n = std::min(floorRates.size(), depths.size());
    if (n == 0 || !(load > 0.0) || !(loadingSpeed > 0.0) || !(movementSpeed > 0.0f)) {
        return 0.0;
    }
    // A full round that turns at floor k takes the ride there and back and the time to load and
    // unload a full cabin. The floors above k are emptied on every round; if they and floor k
    // make a full cabin within that time, the cabin fills by floor k and the rest wait. When no
    // floor fills it, the cabin rides past every floor and brings all they make.
    double supplied = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        supplied += std::max(0.0, floorRates[k]);
        const double round = 2.0 * depths[k] / movementSpeed + 2.0 * load / loadingSpeed;
        if (supplied * round >= load) {
            return load / round;
        }
    }
    return supplied;
}

}  // namespace game
