#include "game/chain/LevelUpIndicators.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>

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

// Every level of every station, under several price cuts, with the cash at each arrow's price
// and a hair either side of it: the arrows are those the price series itself lights.
TEST_F(LevelUpIndicatorsTest, ArrowsMatchThePriceSeriesAtEveryLevelAndPriceCut) {
    Save(WithFloors(3));
    Start();
    const GameProcess& rules = GameProcess::Instance();
    struct Station {
        Location location;
        std::int32_t floor;
        std::array<engine::Object*, 3> levelUp;
        std::function<void(double)> show;
        std::int32_t* level;
    };
    KitchenController& third = floor(2);
    const Station stations[] = {
        {Location::Kitchen, 2, third.levelUp, [&](double cash) { third.OnCashChange(cash); },
         &third.kitchenData->level},
        {Location::Elevator, 0, elevator().levelUp, [&](double cash) { elevator().OnCashChange(cash); },
         &elevator().elevatorData->level},
        {Location::Restaurant, 0, restaurant().levelUp, [&](double cash) { restaurant().OnCashChange(cash); },
         &restaurant().restaurantData->level},
    };
    BoostController* cuts[] = {third.boostController, elevator().boostController,
                               restaurant().boostController};
    for (std::size_t s = 0; s < std::size(stations); ++s) {
        const Station& station = stations[s];
        const std::int32_t last = rules.GetMaxLevel(station.location);
        for (const std::int32_t reduce : {0, 10, 25, 50, 90}) {
            cuts[s]->upgradeCostReduced = reduce;
            for (std::int32_t level = 1; level <= last; level += level < 60 ? 1 : 7) {
                *station.level = level;
                for (const std::int32_t step :
                     {1, chain::kLevelUpThreshold1 + 1, chain::kLevelUpThreshold2}) {
                    const double price =
                        rules.GetUpgradePrice(level, step, reduce, station.location, station.floor);
                    for (const double cash :
                         {price, std::nextafter(price, 0.0), std::nextafter(price, 1e308)}) {
                        station.show(cash);
                        const std::int32_t n =
                            rules.GetMaxUpgradeLevel(cash, reduce, level, station.location, station.floor);
                        const std::array<bool, 3> expected{n > 0, n > chain::kLevelUpThreshold1,
                                                           n >= chain::kLevelUpThreshold2};
                        for (std::size_t i = 0; i < expected.size(); ++i) {
                            ASSERT_EQ(station.levelUp[i]->activeSelf(), expected[i])
                                << "station " << s << ", level " << level << ", cut " << reduce << ", cash "
                                << cash << ", arrow " << i;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace game::test
