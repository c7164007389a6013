/*
 * Follows waiters from the elevator's stock to the counter and checks what they take, what the
 * sale pays and what is shown on the way. A waiter walks to the elevator, waits while loading,
 * carries the load back, serves and returns to rest. The elevator's processCount marks the
 * loading, totalCashTransfer the load in hand, and the player's cash the finished sale, so the
 * tests step frames until one of these changes. Amounts are given in waiter loads, which keeps
 * them independent of the config's figures.
 */
#include "game/chain/RestaurantController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostController.h"
#include "game/boosts/BoostManager.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainFixture.h"
#include "game/chain/WaiterController.h"
#include "game/data/ElevatorData.h"
#include "game/managers/ManagerController.h"
#include "game/presentation/JumpCash.h"
#include "game/presentation/ObjectPool.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/ButtonNames.h"

namespace game::test {
namespace {

class RestaurantTest : public ChainScene {
  protected:
    // The player's cash is saved as zero so that the first positive balance marks the first sale.
    void StartWithElevatorStock(double stock) {
        Database d = WithFloors(1);
        d.played().elevator.cash = stock;
        d.cash = 0.0;
        Save(d);
        Start();
    }
    WaiterController& waiter(std::size_t i = 0) { return *restaurant().waiterController.at(i); }
    // Read from the live restaurant, so it is usable only after Start. Tests that need a stock in
    // loads therefore start the game first and fill the elevator afterwards.
    double W() { return restaurant().restaurantProperties.loadPerWaiter; }
    double R() { return restaurant().restaurantProperties.loadingSpeed; }
    // The floating amounts shown at the counter, newest last.
    std::string LastJumpCash() {
        engine::Object& at = *restaurant().jumpCashPosition;
        // Counts down without wrapping below zero: three children give 2, 1, 0, and none skips the
        // loop. Inactive children are passed over, so an amount that has finished is not mistaken
        // for the newest.
        for (std::size_t i = at.ChildCount(); i-- > 0;) {
            if (JumpCash* j = at.Child(i).GetComponent<JumpCash>();
                j != nullptr && at.Child(i).activeSelf()) {
                return j->cashText != nullptr ? j->cashText->text() : std::string();
            }
        }
        return "";
    }
};

// What one waiter takes from an elevator stock (in units of its capacity W).
struct CarryCase {
    const char* name;
    double stock;
    // The smaller of the stock and one load: 0.4 stays 0.4, 2.5 is cut to 1.0.
    double carried;
    int boost;                  // the income multiplier
    float loadingBoost = 1.0f;  // a loading skill's factor: faster loading, the clips unchanged
    // GoogleTest finds this by its name and prints the case's name when a test fails.
    friend void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }
};

class WaiterCarryTest : public RestaurantTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(WaiterCarryTest, AWaiterSellsWhatItCarriesTimesTheIncomeBoost) {
    const CarryCase& c = GetParam();
    StartWithElevatorStock(0.0);
    const double stock = c.stock * W();
    elevator().elevatorData->cash = stock;
    if (c.boost != 1) {
        scene.boostManager->WatchAdBoost();
        ASSERT_EQ(scene.boostManager->totalEffective, c.boost);
    }
    // Set before the tap, so it is in place when the waiter reaches the elevator and its loading
    // time is worked out.
    restaurant().boostController->loadingSpeedBoost = c.loadingBoost;
    WaiterController& w = waiter();
    ASSERT_TRUE(Press(restaurant().object(), buttons::kTap));
    ASSERT_TRUE(StepUntil([&] { return elevator().processCount > 0; }, 10));
    EXPECT_TRUE(elevator().productFX->activeSelf());
    // The wait depends on what is carried, not on the stock. With a load of 100 and a speed of 50,
    // a full load takes 2 seconds, 0.4 of a load 0.8, and a full load under the factor 2 only 1.
    EXPECT_FLOAT_EQ(w.loadingTime, static_cast<float>(c.carried * W() / (R() * c.loadingBoost)));
    EXPECT_EQ(w.animator->clip(), chain::kClipCook);
    EXPECT_FLOAT_EQ(w.animator->timeScale, chain::kWaiterLoadingSpeed);
    ASSERT_TRUE(StepUntil([&] { return w.totalCashTransfer > 0.0; }, 10));
    EXPECT_EQ(elevator().processCount, 0);
    EXPECT_FALSE(elevator().productFX->activeSelf());
    EXPECT_DOUBLE_EQ(w.totalCashTransfer, c.carried * W());
    // Only the carried part leaves the stock: 2.5 loads leave 1.5.
    EXPECT_DOUBLE_EQ(elevator().elevatorData->cash, stock - c.carried * W());
    EXPECT_TRUE(w.cashText->object().activeSelf());
    EXPECT_EQ(w.animator->clip(), chain::kClipWalkCarry);

    // The cook clip plays a second time for serving. The waiter was just seen in the carrying
    // walk, so this wait cannot stop at the loading by mistake; the time scale tells the two
    // apart.
    ASSERT_TRUE(StepUntil([&] { return w.animator->clip() == chain::kClipCook; }, 20));
    EXPECT_FLOAT_EQ(w.animator->timeScale, chain::kWaiterServingSpeed);
    ASSERT_TRUE(StepUntil([&] { return database().cash > 0.0; }, 20));
    // The boost multiplies the sale, not the load: with a boost of 2 the elevator loses one load
    // and the player earns two.
    const double income = c.boost * c.carried * W();
    EXPECT_DOUBLE_EQ(database().cash, income);
    EXPECT_EQ(LastJumpCash(), GameUtilities::Currencies::Convert(income));
    EXPECT_FALSE(w.cashText->object().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return w.isIdle; }, 20));
    EXPECT_EQ(w.animator->clip(), chain::kClipIdle);
    // The same balance after the walk back shows that the load is paid for once.
    EXPECT_DOUBLE_EQ(database().cash, income);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, WaiterCarryTest,
    ::testing::Values(CarryCase{"lessThanALoad", 0.4, 0.4, 1}, CarryCase{"moreThanALoad", 2.5, 1.0, 1},
                      CarryCase{"boosted", 2.5, 1.0, 2}, CarryCase{"fastLoading", 2.5, 1.0, 1, 2.0f}),
    [](const ::testing::TestParamInfo<CarryCase>& param) { return std::string(param.param.name); });

// With reduced motion a sale pays what it pays with motion (the case "moreThanALoad" above) and
// nothing floats: no amount over the waiter, none rising at the counter.
TEST_F(RestaurantTest, WithReducedMotionASaleIsPaidInFullWithoutFloatingAmounts) {
    Database d = WithFloors(1);
    d.cash = 0.0;
    d.gameSetting.reducedMotion = true;
    Save(d);
    Start();
    elevator().elevatorData->cash = 2.5 * W();
    WaiterController& w = waiter();
    ASSERT_TRUE(Press(restaurant().object(), buttons::kTap));
    bool shown = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Latched at each check, since an amount that appeared and vanished before the sale
            // would be missed by a single look at the end.
            shown = shown || w.cashText->object().activeSelf();
            return database().cash > 0.0;
        },
        40));
    EXPECT_FALSE(shown);
    EXPECT_DOUBLE_EQ(database().cash, W());
    EXPECT_EQ(restaurant().jumpCashPosition->ChildCount(), 0u);
    // Not even a pool was made for the floating amounts, so none was shown and then put back.
    EXPECT_EQ(scene.objectPool->pools.count("jumpCash"), 0u);
}

TEST_F(RestaurantTest, StockThatGrowsDuringTheLoadingWaitIsTakenUpToALoad) {
    StartWithElevatorStock(0.0);
    elevator().elevatorData->cash = 0.25 * W();
    WaiterController& w = waiter();
    w.StartTransport();
    ASSERT_TRUE(StepUntil([&] { return elevator().processCount > 0; }, 10));
    // Adds to the stock while the waiter is loading: 0.25 + 1 = 1.25 loads. The waiter then takes
    // one full load and leaves 0.25, so the amount is settled at the end of the wait, not on
    // arrival.
    elevator().SetCash(W());
    ASSERT_TRUE(StepUntil([&] { return w.totalCashTransfer > 0.0; }, 10));
    EXPECT_DOUBLE_EQ(w.totalCashTransfer, W());
    EXPECT_DOUBLE_EQ(elevator().elevatorData->cash, 0.25 * W());
}

TEST_F(RestaurantTest, AWaiterFindingNothingWalksTheRoundEmptyHanded) {
    StartWithElevatorStock(0.0);
    WaiterController& w = waiter();
    const engine::Vector2 rest = w.object().transform().LocalPosition();
    w.StartTransport();
    ASSERT_TRUE(StepUntil([&] { return w.isIdle; }, 20));
    EXPECT_EQ(database().cash, 0.0);
    // An empty round must leave no loading counted at the elevator.
    EXPECT_EQ(elevator().processCount, 0);
    EXPECT_TRUE(engine::Vector2::Same(w.object().transform().LocalPosition(), rest));
}

TEST_F(RestaurantTest, AnUpgradeWithMoreWaitersAddsThemToTheRow) {
    Database d = WithFloors(1);
    ManagerProfile p;
    p.assign = true;
    p.location = Location::Restaurant;
    d.played().profile.push_back(p);
    Save(d);
    Start();
    ASSERT_EQ(restaurant().waiterController.size(), 1u);
    EXPECT_FALSE(waiter(0).isIdle);  // the manager keeps the waiters going
    // The level is stored before Upgrade, which reads it to work out the number of waiters.
    restaurant().restaurantData->level = config.restaurant.bonusWaiterLevel.at(0);
    restaurant().Upgrade();
    ASSERT_EQ(restaurant().waiterController.size(), 2u);
    EXPECT_EQ(restaurant().levelText->text(), "Lv. " + std::to_string(restaurant().restaurantData->level));
    const engine::Vector2 row = waiter(1).restingPosition - waiter(0).restingPosition;
    EXPECT_FLOAT_EQ(row.x, chain::kWaiterRowDirection.x * chain::kWaiterSpacing);
    EXPECT_FLOAT_EQ(row.y, chain::kWaiterRowDirection.y * chain::kWaiterSpacing);
    EXPECT_FALSE(waiter(1).isIdle);
    // Managed waiters never rest between trips.
    for (int i = 0; i < 60 * 20; ++i) {
        // 1200 frames, or 20 seconds, checked one by one so that even a single idle frame between
        // two trips fails.
        app.Step();
        ASSERT_FALSE(waiter(0).isIdle);
        ASSERT_FALSE(waiter(1).isIdle);
    }
}

}  // namespace
}  // namespace game::test
