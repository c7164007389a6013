#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/boosts/BoostsConstants.h"

namespace game {

// A station's speed factors and upgrade discount. A manager's active skill writes one of them;
// the station multiplies its speeds and loads by them and the price rules read the discount.
class BoostController : public engine::Component {
  public:
    std::int32_t upgradeCostReduced = boosts::kNoCostReduction;
    float walkingSpeedBoost = boosts::kBaseFactor;
    float cookingSpeedBoost = boosts::kBaseFactor;
    float loadingSpeedBoost = boosts::kBaseFactor;
    float loadExpansionBoost = boosts::kBaseFactor;
    float movementSpeedBoost = boosts::kBaseFactor;

    // Every factor back to its base value and no discount.
    void Refresh();
};

}  // namespace game
