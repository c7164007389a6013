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
// The cash changes with every sale; but for one level and price cut the arrows lit only grow
// with the cash. A station's indicators keep the range of cash over which they have seen the
// same arrows lit, and a cash inside it (or past it on the side where nothing more can light or
// go out) leaves them as they are. Outside it, the prices of the series grow with the number of
// levels, so an arrow lights exactly when the price of its number of levels is within the cash;
// those three prices are worked out once for each level and price cut.
class LevelUpIndicators {
  public:
    // Lights the arrows of `levelUp` for `cash`, for a station at `level` (on `floor`, 0 but for
    // a kitchen) whose manager's price cut sits in `boost` (none when there is no boost).
    void Show(const std::array<engine::Object*, 3>& levelUp, double cash, const BoostController* boost,
              std::int32_t level, Location location, std::int32_t floor);

  private:
    static constexpr int kUnknown = -1;

    // The arrows `cash` lights: the three prices, worked out again when the station changed.
    std::array<bool, 3> Lit(double cash, std::int32_t reduce, std::int32_t level, Location location,
                            std::int32_t floor);

    int lit_ = kUnknown;  // how many arrows are lit for cash from low_ to high_
    double low_ = 0.0;
    double high_ = 0.0;
    std::int32_t level_ = 0;
    std::int32_t reduce_ = 0;

    // The price of each arrow's number of levels (not a number where fewer levels are left),
    // for the station as it was described last.
    std::array<double, 3> prices_{};
    bool priced_ = false;
    std::int32_t pricedLevel_ = 0;
    std::int32_t pricedReduce_ = 0;
    Location pricedLocation_ = Location::Kitchen;
    std::int32_t pricedFloor_ = 0;
};

}  // namespace game
