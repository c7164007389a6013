#include "game/chain/LevelUpIndicators.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Object.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/rules/GameProcess.h"

namespace game {

void LevelUpIndicators::Show(const std::array<engine::Object*, 3>& levelUp, double cash,
                             const BoostController* boost, std::int32_t level, Location location,
                             std::int32_t floor) {
    const std::int32_t reduce = boost != nullptr ? boost->upgradeCostReduced : 0;
    if (!known_ || level != level_ || reduce != reduce_ || location != location_ || floor != floor_) {
        // The levels each arrow stands for: one, more than the first threshold, and the second.
        constexpr std::array<std::int32_t, 3> kSteps{1, chain::kLevelUpThreshold1 + 1,
                                                     chain::kLevelUpThreshold2};
        const GameProcess& rules = GameProcess::Instance();
        const std::int64_t left = std::max<std::int64_t>(
            0, static_cast<std::int64_t>(rules.GetMaxLevel(location)) - static_cast<std::int64_t>(level));
        for (std::size_t i = 0; i < kSteps.size(); ++i) {
            reachable_[i] = kSteps[i] <= left;
            price_[i] =
                reachable_[i] ? rules.GetUpgradePrice(level, kSteps[i], reduce, location, floor) : 0.0;
        }
        known_ = true;
        level_ = level;
        reduce_ = reduce;
        location_ = location;
        floor_ = floor;
    }
    for (std::size_t i = 0; i < levelUp.size(); ++i) {
        // A price that is not a number, like a cash that is not one, pays for nothing.
        engine::SetShown(levelUp[i], reachable_[i] && price_[i] <= cash);
    }
}

}  // namespace game
