#include "game/chain/LevelUpIndicators.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/core/Object.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainFixture.h"
#include "game/data/KitchenData.h"
#include "game/rules/GameProcess.h"

namespace game::test {
namespace {

class LevelUpIndicatorsTest : public ChainScene {
  protected:
    KitchenController& kitchen() { return floor(0); }
    double Price(std::int32_t levels) {
        return GameProcess::Instance().GetUpgradePrice(kitchen().kitchenData->level, levels,
                                                       kitchen().boostController->upgradeCostReduced,
                                                       Location::Kitchen, 0);
    }
    // The arrows as the price series lights them for this cash, worked out afresh.
    std::array<bool, 3> Expected(double cash) {
        const std::int32_t n =
            GameProcess::Instance().GetMaxUpgradeLevel(cash, kitchen().boostController->upgradeCostReduced,
                                                       kitchen().kitchenData->level, Location::Kitchen, 0);
        return {n > 0, n > chain::kLevelUpThreshold1, n >= chain::kLevelUpThreshold2};
    }
    std::array<bool, 3> Shown() {
        std::array<bool, 3> lit{};
        for (std::size_t i = 0; i < lit.size(); ++i) {
            lit[i] = kitchen().levelUp[i]->activeSelf();
        }
        return lit;
    }
};

// The cash goes up and down across each arrow's price, then the level and the price cut change
// under the same cash: the arrows are always those the cash pays for now.
TEST_F(LevelUpIndicatorsTest, ArrowsFollowTheCashTheLevelAndThePriceCut) {
    Save(WithFloors(1));
    Start();
    const double one = Price(1);
    const double ten = Price(chain::kLevelUpThreshold1 + 1);
    const double fifty = Price(chain::kLevelUpThreshold2);
    const double steps[] = {0.0,   one,          one * 0.999, ten, ten * 3.0, fifty * 2.0, fifty * 1.5,
                            fifty, fifty * 0.99, ten * 0.999, one, one * 0.5, 0.0,         fifty * 4.0};
    int step = 0;
    for (const double cash : steps) {
        kitchen().OnCashChange(cash);
        EXPECT_EQ(Shown(), Expected(cash)) << "step " << step << ", cash " << cash;
        ++step;
    }
    const double cash = fifty * 1.01;
    kitchen().OnCashChange(cash);
    ASSERT_EQ(Shown(), (std::array<bool, 3>{true, true, true}));
    kitchen().kitchenData->level += 40;  // pricier levels: the same cash pays for fewer
    kitchen().OnCashChange(cash);
    EXPECT_EQ(Shown(), Expected(cash)) << "after the level rose";
    EXPECT_NE(Shown(), (std::array<bool, 3>{true, true, true}));
    const double half = Price(chain::kLevelUpThreshold2) * 0.5;  // not fifty levels at full price
    kitchen().OnCashChange(half);
    ASSERT_NE(Shown(), (std::array<bool, 3>{true, true, true}));
    kitchen().boostController->upgradeCostReduced = 90;  // a manager's price cut: a tenth of the price
    kitchen().OnCashChange(half);
    EXPECT_EQ(Shown(), Expected(half)) << "under the price cut";
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, true, true}));
}

// Near the top level an arrow needs its levels to be left as well as paid for: cash enough for
// any number of levels lights only the arrows whose levels remain.
TEST_F(LevelUpIndicatorsTest, ArrowsNearTheTopLevelCountTheLevelsLeft) {
    Save(WithFloors(1));
    Start();
    const std::int32_t top = GameProcess::Instance().GetMaxLevel(Location::Kitchen);
    struct Case {
        std::int32_t left;
        std::array<bool, 3> lit;
    };
    const Case cases[] = {{0, {false, false, false}},
                          {1, {true, false, false}},
                          {chain::kLevelUpThreshold1 + 1, {true, true, false}},
                          {chain::kLevelUpThreshold2 - 1, {true, true, false}},
                          {chain::kLevelUpThreshold2, {true, true, true}}};
    for (const Case& c : cases) {
        kitchen().kitchenData->level = top - c.left;
        const double cash = Price(c.left) * 2.0 + 1.0;  // more than every level left costs
        kitchen().OnCashChange(cash);
        EXPECT_EQ(Shown(), c.lit) << c.left << " levels left";
        EXPECT_EQ(Shown(), Expected(cash)) << c.left << " levels left";
    }
}

}  // namespace
}  // namespace game::test
