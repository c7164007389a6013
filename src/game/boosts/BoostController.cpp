/*
 * Puts all six boost fields back to the constants their initialisers use, whichever of them had
 * been changed.
 */
#include "game/boosts/BoostController.h"

namespace game {

void BoostController::Refresh() {
    walkingSpeedBoost = boosts::kBaseFactor;
    cookingSpeedBoost = boosts::kBaseFactor;
    loadingSpeedBoost = boosts::kBaseFactor;
    loadExpansionBoost = boosts::kBaseFactor;
    movementSpeedBoost = boosts::kBaseFactor;
    upgradeCostReduced = boosts::kNoCostReduction;
}

}  // namespace game
