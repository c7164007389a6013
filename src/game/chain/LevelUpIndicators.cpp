#include "game/chain/LevelUpIndicators.h"

#include <algorithm>
#include <cmath>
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
    constexpr int kAll = 3;
    if (lit_ != kUnknown && level == level_ && reduce == reduce_) {
        const bool inside = cash >= low_ && cash <= high_;
        if (inside || (lit_ == kAll && cash >= low_) || (lit_ == 0 && cash <= high_)) {
            return;  // the arrows are lit as they are
        }
    }
    const std::int32_t n = GameProcess::Instance().GetMaxUpgradeLevel(cash, reduce, level, location, floor);
    const std::array<bool, 3> lit{n > 0, n > chain::kLevelUpThreshold1, n >= chain::kLevelUpThreshold2};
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

}  // namespace game
