#pragma once

#include <cstdint>
#include <span>

namespace game {

// What the chain delivers per second once it has settled, worked out from its workers and the
// real length of their rounds: the walks there and back, the time at work, the elevator's ride
// to the floors it has to visit. The idle income and everything that reads it use this figure,
// so it matches what a managed chain actually takes at the counter.
class ChainThroughput {
  public:
    // A row of `workers` that rest one behind the other, `spacing` apart, starting at the near
    // spot of their station and going towards the far spot `distance` away. A round walks to
    // the far spot, back to the near one, and back to the worker's own place, and spends
    // `workSeconds` at work; each round moves `load`. Cash per second of the whole row.
    static double Row(std::int32_t workers, float spacing, float distance, float walkingSpeed, double load,
                      double workSeconds);

    // The elevator: one cabin of `load` that rides down the floors in order, loads each floor's
    // stock until it is full, rides home and unloads, loading and unloading `loadingSpeed` per
    // second. `floorRates[i]` is what floor i hands over per second and `depths[i]` how far the
    // cabin rides from home to floor i. Cash per second the cabin brings home.
    static double Elevator(std::span<const double> floorRates, std::span<const float> depths, double load,
                           double loadingSpeed, float movementSpeed);
};

}  // namespace game
