#include "game/chain/ChainThroughput.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "game/chain/ChainFixture.h"
#include "game/data/ManagerProfile.h"

namespace game::test {
namespace {

TEST(ChainThroughputTest, ARowCountsEveryWorkersOwnRound) {
    // Two workers 40 apart on a 400 walk: both walk 800 a round (the second rests between the
    // spots), at 200 a second that is 4 s, plus 1 s at work: 2 x 10 / 5 s.
    EXPECT_DOUBLE_EQ(ChainThroughput::Row(2, 40.0f, 400.0f, 200.0f, 10.0, 1.0), 4.0);
    // A worker resting beyond the far spot walks out to its own place and back.
    EXPECT_DOUBLE_EQ(ChainThroughput::Row(2, 500.0f, 400.0f, 200.0f, 10.0, 0.0), 10.0 / 4.0 + 10.0 / 5.0);
    // Nobody, nothing to carry, or no way to walk: nothing moves.
    EXPECT_EQ(ChainThroughput::Row(0, 40.0f, 400.0f, 200.0f, 10.0, 1.0), 0.0);
    EXPECT_EQ(ChainThroughput::Row(1, 40.0f, 400.0f, 200.0f, 0.0, 1.0), 0.0);
    EXPECT_EQ(ChainThroughput::Row(1, 40.0f, 400.0f, 0.0f, 10.0, 1.0), 0.0);
}

struct CabinCase {
    std::string_view name;
    std::vector<double> floors;
    double expected;
};

class ElevatorThroughputTest : public ::testing::TestWithParam<CabinCase> {};

TEST_P(ElevatorThroughputTest, TheCabinTurnsWhereItFills) {
    // Floors 100 apart, a cabin of 100 that loads 100 a second and rides 100 a second: a full
    // round to floor k takes 2 (k + 1) s of riding and 2 s of loading and unloading.
    const std::vector<float> depths{100.0f, 200.0f, 300.0f};
    const CabinCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ChainThroughput::Elevator(c.floors, depths, 100.0, 100.0, 100.0f), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Floors, ElevatorThroughputTest,
                         ::testing::Values(
                             // Slow floors never fill the cabin: it brings everything they make.
                             CabinCase{"slowFloors", {1.0, 2.0, 3.0}, 6.0},
                             // The first floor alone fills a 4 s round.
                             CabinCase{"firstFloorFills", {30.0, 0.0, 0.0}, 25.0},
                             // The first two make 20 a second, enough for a 6 s round to the second floor.
                             CabinCase{"fillsAtTheSecond", {10.0, 10.0, 10.0}, 100.0 / 6.0},
                             // A floor without a manager makes nothing, but the cabin still rides past it.
                             CabinCase{"unmanagedFloorBetween", {5.0, 0.0, 5.0}, 10.0}),
                         [](const ::testing::TestParamInfo<CabinCase>& c) {
                             return std::string(c.param.name);
                         });

ManagerProfile Seated(Location location, std::int32_t floor) {
    ManagerProfile p;
    p.assign = true;
    p.location = location;
    p.kitchenFloor = floor;
    return p;
}

struct SteadyCase {
    std::string_view name;
    std::vector<std::int32_t> kitchenLevels;
    std::int32_t elevatorLevel;
    std::int32_t restaurantLevel;
};

class SteadyChainTest : public ChainScene, public ::testing::WithParamInterface<SteadyCase> {};

// The idle income is what a fully managed chain takes at the counter once it has settled, for
// chains limited by their floors, by the cabin and by the waiters alike.
TEST_P(SteadyChainTest, TheIdleIncomeIsWhatTheCounterTakes) {
    const SteadyCase& c = GetParam();
    Database d = WithFloors(static_cast<int>(c.kitchenLevels.size()));
    for (std::size_t i = 0; i < c.kitchenLevels.size(); ++i) {
        d.played().kitchen[i].level = c.kitchenLevels[i];
        d.played().profile.push_back(Seated(Location::Kitchen, static_cast<std::int32_t>(i)));
    }
    d.played().elevator.level = c.elevatorLevel;
    d.played().restaurant.level = c.restaurantLevel;
    d.played().profile.push_back(Seated(Location::Elevator, 0));
    d.played().profile.push_back(Seated(Location::Restaurant, 0));
    Save(d);
    Start();
    manager().IdleCashCompute();
    const double idle = database().played().idleCash;
    ASSERT_GT(idle, 0.0);

    app.StepSeconds(180.0);  // the stocks fill up to their steady level
    const double before = restaurant().totalIncome;
    constexpr double kMeasured = 600.0;
    app.StepSeconds(kMeasured);
    const double earned = (restaurant().totalIncome - before) / kMeasured;
    EXPECT_NEAR(earned, idle, idle * 0.10) << "earned " << earned << "/s, idle " << idle << "/s";
}

INSTANTIATE_TEST_SUITE_P(Chains, SteadyChainTest,
                         ::testing::Values(SteadyCase{"oneFloor", {1}, 1, 1},
                                           SteadyCase{"floorsLimit", {12, 8, 5}, 60, 60},
                                           SteadyCase{"cabinLimits", {60, 60, 60, 60}, 1, 80},
                                           SteadyCase{"waitersLimit", {60, 60, 60}, 80, 1},
                                           SteadyCase{"manyCooksAndWaiters", {120, 110}, 150, 130}),
                         [](const ::testing::TestParamInfo<SteadyCase>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
}  // namespace game::test
