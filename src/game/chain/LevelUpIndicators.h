#pragma once

#include <array>
#include <cstdint>

#include "game/data/Enumerations.h"

namespace engine {
class Object;
}

namespace game {

class BoostController;

// The three arrows over a station that tell how many levels the cash pays for at once: the
// first lights for one level, the second for ten, the third for fifty, the panels' steps.
//
// The cash changes with every sale, and working out the levels it pays for takes the price
// series. But the price of a number of levels only grows with that number, so an arrow is lit
// exactly when the cash reaches the price of its step of levels (and the step fits below the
// last level). A station's indicators keep those three prices for its level and price cut, and
// each cash is only compared with them.
class LevelUpIndicators {
  public:
    // Lights the arrows of `levelUp` for `cash`, for a station at `level` (on `floor`, 0 but for
    // a kitchen) whose manager's price cut sits in `boost` (none when there is no boost).
    void Show(const std::array<engine::Object*, 3>& levelUp, double cash, const BoostController* boost,
              std::int32_t level, Location location, std::int32_t floor);

  private:
    bool known_ = false;  // whether the prices below belong to the station as it is
    std::int32_t level_ = 0;
    std::int32_t reduce_ = 0;
    Location location_ = Location::Kitchen;
    std::int32_t floor_ = 0;
    std::array<bool, 3> reachable_{};  // the step fits below the last level
    std::array<double, 3> price_{};    // what the step of levels costs
};

}  // namespace game
