#include "game/chain/ElevatorController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainFixture.h"
#include "game/data/ElevatorData.h"
#include "game/data/KitchenData.h"
#include "game/managers/ManagerController.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/ButtonNames.h"

namespace game::test {
namespace {

class ElevatorTest : public ChainScene {
  protected:
    // A game whose floors hold these stocks, in capacity units of the elevator at level 1.
    void StartWithStocks(const std::vector<double>& shares, bool managed = false) {
        Database d = WithFloors(static_cast<int>(shares.size()));
        const double capacity = GameProcessCapacity();
        for (std::size_t i = 0; i < shares.size(); ++i) {
            d.played().kitchen[i].cash = shares[i] * capacity;
        }
        if (managed) {
            ManagerProfile p;
            p.assign = true;
            p.location = Location::Elevator;
            d.played().profile.push_back(p);
        }
        Save(d);
        Start();
    }
    double GameProcessCapacity() {
        // The rules alone, before the scene exists: the elevator's load at its first level.
        GameProcess rules;
        rules.configuration = &config;
        return rules.GetElevatorProperties(chain::kFloorHeight, 1).load;
    }
    double C() { return elevator().elevatorProperties.load; }
    double R() { return elevator().elevatorProperties.loadingSpeed; }
    float CabinY() { return elevator().targetCabin->transform().Position().y; }
    float FloorY(std::size_t i) { return floor(i).object().transform().Position().y; }
    bool Home() {
        return engine::Vector2::Same(elevator().targetCabin->transform().Position(),
                                     elevator().cabinPoint->transform().Position());
    }

    // Runs one trip from a tap to its end and records how deep the cabin went and where it
    // waited with the progress bar shown.
    struct Trip {
        float deepest = -1e9f;
        std::vector<float> loadingAt;
    };
    Trip RunTrip() {
        Trip trip;
        EXPECT_TRUE(Press(elevator().object(), buttons::kTap));
        EXPECT_TRUE(elevator().transporting);
        for (int i = 0; i < 60 * 60 && elevator().transporting; ++i) {
            app.Step();
            trip.deepest = std::max(trip.deepest, CabinY());
            if (elevator().progress->activeSelf() &&
                (trip.loadingAt.empty() || std::fabs(trip.loadingAt.back() - CabinY()) > 1e-3f)) {
                trip.loadingAt.push_back(CabinY());
            }
        }
        EXPECT_FALSE(elevator().transporting);
        return trip;
    }
};

// How a trip fills the cabin from floors with these stocks (in units of the capacity).
struct LoadCase {
    const char* name;
    std::vector<double> stocks;
    std::vector<double> left;  // the floors' stocks after the trip
    double brought;            // what reaches the elevator's stock
    std::size_t lastVisited;   // the deepest floor the cabin rode to
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class ElevatorLoadTest : public ElevatorTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ElevatorLoadTest, TheCabinLoadsFloorsInOrderUpToItsCapacity) {
    const LoadCase& c = GetParam();
    StartWithStocks(c.stocks);
    const Trip trip = RunTrip();

    for (std::size_t i = 0; i < c.stocks.size(); ++i) {
        EXPECT_DOUBLE_EQ(floor(i).kitchenData->cash, c.left[i] * C()) << "floor " << i;
    }
    EXPECT_DOUBLE_EQ(elevator().elevatorData->cash, c.brought * C());
    EXPECT_EQ(elevator().cashText->text(), GameUtilities::Currencies::Convert(c.brought * C()));
    EXPECT_FLOAT_EQ(trip.deepest, FloorY(c.lastVisited));
    EXPECT_TRUE(Home());
    EXPECT_EQ(elevator().totalCashTransport, 0.0);
    EXPECT_EQ(elevator().cabinText->text(), "0");
    // Empty floors are passed without a loading wait.
    std::vector<float> expectedWaits;
    for (std::size_t i = 0; i <= c.lastVisited; ++i) {
        if (c.stocks[i] > 0.0) {
            expectedWaits.push_back(FloorY(i));
        }
    }
    if (c.brought > 0.0) {
        expectedWaits.push_back(elevator().cabinPoint->transform().Position().y);  // unloading
    }
    ASSERT_EQ(trip.loadingAt.size(), expectedWaits.size());
    for (std::size_t i = 0; i < expectedWaits.size(); ++i) {
        EXPECT_NEAR(trip.loadingAt[i], expectedWaits[i], 1e-3f) << "wait " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trips, ElevatorLoadTest,
    ::testing::Values(LoadCase{"allFit", {0.25, 0.25, 0.25}, {0, 0, 0}, 0.75, 2},
                      LoadCase{"fullAtTheSecondFloor", {0.5, 0.75, 0.25}, {0, 0.25, 0.25}, 1.0, 1},
                      LoadCase{"exactlyFullTurnsBack", {0.5, 0.5, 0.25}, {0, 0, 0.25}, 1.0, 1},
                      LoadCase{"fullAtTheFirstFloor", {1.5, 0.25}, {0.5, 0.25}, 1.0, 0},
                      LoadCase{"emptyFloorsPassed", {0, 0, 0.5}, {0, 0, 0}, 0.5, 2},
                      LoadCase{"nothingToCollect", {0, 0}, {0, 0}, 0.0, 1}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

// A drop during the loading wait: the wait was timed for the old stock, the cabin takes the new
// one, up to its free room.
struct DropCase {
    const char* name;
    double stock, drop;  // in units of the capacity
    double taken, left;
    float movementBoost = 1.0f;  // set during the wait: the cabin rides on at the new speed
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class ElevatorDropTest : public ElevatorTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ElevatorDropTest, StockThatGrowsDuringTheWaitIsTakenUpToTheFreeRoom) {
    const DropCase& c = GetParam();
    StartWithStocks({c.stock});
    Press(elevator().object(), buttons::kTap);
    ASSERT_TRUE(StepUntil([&] { return elevator().progress->activeSelf(); }, 10));
    EXPECT_FLOAT_EQ(elevator().transferDuration, static_cast<float>(c.stock * C() / R()));
    floor(0).SetCash(c.drop * C());
    elevator().boostController->movementSpeedBoost = c.movementBoost;
    ASSERT_TRUE(StepUntil([&] { return !elevator().progress->activeSelf(); }, 30));
    EXPECT_FLOAT_EQ(elevator().movementSpeed, elevator().elevatorProperties.movementSpeed * c.movementBoost);
    ASSERT_TRUE(StepUntil([&] { return !elevator().transporting; }, 30));
    EXPECT_DOUBLE_EQ(elevator().elevatorData->cash, c.taken * C());
    EXPECT_DOUBLE_EQ(floor(0).kitchenData->cash, c.left * C());
}

INSTANTIATE_TEST_SUITE_P(Drops, ElevatorDropTest,
                         ::testing::Values(DropCase{"fits", 0.25, 0.5, 0.75, 0.0},
                                           DropCase{"overflows", 0.25, 1.0, 1.0, 0.25},
                                           DropCase{"fasterRideAfterTheWait", 0.25, 0.0, 0.25, 0.0, 2.0f}),
                         [](const ::testing::TestParamInfo<DropCase>& param) {
                             return std::string(param.param.name);
                         });

// The loading bar fills with the clock: in every frame of a loading or unloading wait it shows
// what a timer that gains a frame time each frame shows, and it goes in the frame that timer
// reaches the waiting time.
TEST_F(ElevatorTest, TheLoadingBarFillsAsATimerSteppedFrameByFrame) {
    StartWithStocks({0.37, 0.61});
    Press(elevator().object(), buttons::kTap);
    int waits = 0;
    for (int i = 0; i < 60 * 60 && elevator().transporting; ++i) {
        app.Step();
        if (!elevator().progress->activeSelf()) {
            continue;
        }
        ++waits;
        const float duration = elevator().transferDuration;
        float t = 0.0f;
        float before = 0.0f;
        for (int frame = 0; elevator().progress->activeSelf(); ++frame) {
            ASSERT_LT(t, duration) << "wait " << waits << ", frame " << frame;
            EXPECT_NEAR(elevator().processFill->FillAmount(), t / duration, 1e-5f)
                << "wait " << waits << ", frame " << frame;
            before = t;
            t += app.time().deltaTime;
            app.Step();
        }
        EXPECT_GE(t, duration) << "wait " << waits;
        EXPECT_LT(before, duration) << "wait " << waits;
    }
    EXPECT_EQ(waits, 3);  // both floors, then the unloading
    EXPECT_FALSE(elevator().processFill->Filling());
}

// A cabin loaded under a load skill that ends on the way holds more than it now may: it takes
// nothing more and hands nothing back to the next floor.
TEST_F(ElevatorTest, ACabinOverItsCapacityTakesNothingMore) {
    StartWithStocks({1.5, 0.5});
    const double base = C();
    elevator().boostController->loadExpansionBoost = 2.0f;
    Press(elevator().object(), buttons::kTap);
    ASSERT_TRUE(StepUntil([&] { return floor(0).kitchenData->cash == 0.0; }, 20));
    elevator().boostController->loadExpansionBoost = 1.0f;
    ASSERT_TRUE(StepUntil([&] { return !elevator().transporting; }, 30));
    EXPECT_DOUBLE_EQ(floor(1).kitchenData->cash, 0.5 * base);
    EXPECT_DOUBLE_EQ(elevator().elevatorData->cash, 1.5 * base);
}

TEST_F(ElevatorTest, AnEmptyTripUnderAManagerIsFollowedByTheNextAtOnce) {
    StartWithStocks({0.0, 0.0}, true);
    Database& d = database();
    d.played().elevator.cash = 5.0;
    EXPECT_TRUE(elevator().transporting);  // seating the manager sent the cabin off
    bool left = false;
    bool returned = false;
    for (int i = 0; i < 60 * 30 && !(returned && left); ++i) {
        const bool wasHome = Home();
        app.Step();
        if (!wasHome && Home()) {
            returned = true;
        } else if (returned && !Home()) {
            left = true;
        }
        ASSERT_FALSE(elevator().progress->activeSelf());
        ASSERT_TRUE(elevator().transporting);
    }
    EXPECT_TRUE(returned);
    EXPECT_TRUE(left);
    EXPECT_EQ(elevator().elevatorData->cash, 5.0);  // nothing was unloaded
}

TEST_F(ElevatorTest, WithoutFloorsATapDoesNothing) {
    Start();
    EXPECT_TRUE(Press(elevator().object(), buttons::kTap));
    EXPECT_FALSE(elevator().transporting);
    // A tap during a trip is ignored too: one trip at a time.
    manager().UnlockKitchen();
    floor(0).SetCash(C() / 2);
    Press(elevator().object(), buttons::kTap);
    app.StepSeconds(0.5);
    Press(elevator().object(), buttons::kTap);
    ASSERT_TRUE(StepUntil([&] { return !elevator().transporting; }, 30));
    EXPECT_DOUBLE_EQ(elevator().elevatorData->cash, C() / 2);
}

TEST_F(ElevatorTest, TheCargoBarShowsHowFullTheCabinIs) {
    StartWithStocks({0.5});
    ElevatorController& e = elevator();
    engine::Transform& bar = e.productFill->transform();
    const float bottom = bar.localPosition.y + bar.size.y / 2;
    struct Case {
        float fill, height;
    };
    for (const Case& c : {Case{0.5f, chain::kFillFullHeight / 2}, Case{1.0f, chain::kFillMaxHeight},
                          Case{0.001f, chain::kFillMinHeight}, Case{0.0f, 0.0f},
                          Case{3.0f, chain::kFillMaxHeight}, Case{NAN, 0.0f}}) {
        e.FillProduct(c.fill);
        EXPECT_FLOAT_EQ(bar.size.y, c.height) << c.fill;
        EXPECT_FLOAT_EQ(bar.localPosition.y + bar.size.y / 2, bottom) << "the bar stands on the cabin floor";
    }
}

TEST_F(ElevatorTest, WaitersLoadingShowTheEffectAndUnmatchedLeavesKeepItAtZero) {
    Start();
    ElevatorController& e = elevator();
    e.Process(-1);
    EXPECT_EQ(e.processCount, 0);
    EXPECT_FALSE(e.productFX->activeSelf());
    e.Process(1);
    e.Process(1);
    EXPECT_TRUE(e.productFX->activeSelf());
    e.Process(-1);
    EXPECT_TRUE(e.productFX->activeSelf());
    e.Process(-1);
    EXPECT_FALSE(e.productFX->activeSelf());
}

}  // namespace
}  // namespace game::test
