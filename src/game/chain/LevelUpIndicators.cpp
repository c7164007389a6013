#include "game/chain/LevelUpIndicators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/Object.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/rules/GameProcess.h"

namespace game {

void LevelUpIndicators::Show(const std::array<engine::Object*, 3>& levelUp, double cash,
                             const BoostController* boost, std::int32_t level, Location location,
                             std::int32_t floor) {
    const std::int32_t reduce = boost != nullptr ? boost->upgradeCostReduced : 0;
    constexpr int kAll = 3;
    if (lit_ != kUnknown && level == level_ && reduce == reduce_) {
        const bool inside = cash >= low_ && cash <= high_;
        if (inside || (lit_ == kAll && cash >= low_) || (lit_ == 0 && cash <= high_)) {
            return;  // the arrows are lit as they are
        }
    }
    const std::array<bool, 3> lit = Lit(cash, reduce, level, location, floor);
    for (std::size_t i = 0; i < levelUp.size(); ++i) {
        engine::SetShown(levelUp[i], lit[i]);
    }
    const int count = static_cast<int>(std::count(lit.begin(), lit.end(), true));
    if (std::isnan(cash)) {
        lit_ = kUnknown;
    } else if (lit_ == count && level == level_ && reduce == reduce_) {
        low_ = std::min(low_, cash);
        high_ = std::max(high_, cash);
    } else {
        lit_ = count;
        low_ = cash;
        high_ = cash;
        level_ = level;
        reduce_ = reduce;
    }
}

std::array<bool, 3> LevelUpIndicators::Lit(double cash, std::int32_t reduce, std::int32_t level,
                                           Location location, std::int32_t floor) {
    if (!priced_ || level != pricedLevel_ || reduce != pricedReduce_ || location != pricedLocation_ ||
        floor != pricedFloor_) {
        const GameProcess& rules = GameProcess::Instance();
        // One level, more than the first step, and the second step: the levels each arrow needs.
        constexpr std::array<std::int32_t, 3> kLevels{1, chain::kLevelUpThreshold1 + 1,
                                                      chain::kLevelUpThreshold2};
        const std::int64_t left =
            static_cast<std::int64_t>(rules.GetMaxLevel(location)) - static_cast<std::int64_t>(level);
        for (std::size_t i = 0; i < kLevels.size(); ++i) {
            // Levels past the maximum are never on sale: a price no cash reaches.
            prices_[i] = kLevels[i] <= left
                             ? rules.GetUpgradePrice(level, kLevels[i], reduce, location, floor)
                             : std::numeric_limits<double>::quiet_NaN();
        }
        priced_ = true;
        pricedLevel_ = level;
        pricedReduce_ = reduce;
        pricedLocation_ = location;
        pricedFloor_ = floor;
    }
    return {prices_[0] <= cash, prices_[1] <= cash, prices_[2] <= cash};
}

}  // namespace game
