#include "game/chain/LevelUpIndicators.h"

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
    const std::int32_t n = GameProcess::Instance().GetMaxUpgradeLevel(cash, reduce, level, location, floor);
    const std::array<bool, 3> lit{n > 0, n > chain::kLevelUpThreshold1, n >= chain::kLevelUpThreshold2};
    for (std::size_t i = 0; i < levelUp.size(); ++i) {
        engine::SetShown(levelUp[i], lit[i]);
    }
}

}  // namespace game
