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
class LevelUpIndicators {
  public:
    // Lights the arrows of `levelUp` for `cash`, for a station at `level` (on `floor`, 0 but for
    // a kitchen) whose manager's price cut sits in `boost` (none when there is no boost).
    static void Show(const std::array<engine::Object*, 3>& levelUp, double cash, const BoostController* boost,
                     std::int32_t level, Location location, std::int32_t floor);
};

}  // namespace game
