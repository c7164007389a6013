#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// A station's speed factors and upgrade discount. A manager's active skill writes one of them;
// the station multiplies its speeds and loads by them and the price rules read the discount.
class BoostController : public engine::Component {
  public:
    std::int32_t upgradeCostReduced = 0;
    float walkingSpeedBoost = 1.0f;
    float cookingSpeedBoost = 1.0f;
    float loadingSpeedBoost = 1.0f;
    float loadExpansionBoost = 1.0f;
    float movementSpeedBoost = 1.0f;

    // Every factor back to its base value and no discount.
    void Refresh();
};

}  // namespace game
