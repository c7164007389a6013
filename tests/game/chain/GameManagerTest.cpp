#include "game/chain/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainFixture.h"
#include "game/chain/TransporterController.h"
#include "game/managers/ManagerController.h"
#include "game/rules/GameUtilities.h"
#include "game/rules/Rounding.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"

namespace game::test {
namespace {

ManagerProfile Seated(Location location, std::int32_t floor = 0) {
    ManagerProfile p;
    p.assign = true;
    p.location = location;
    p.kitchenFloor = floor;
    p.skill = ManagerSkill::UpgradeCost;
    return p;
}

class GameManagerTest : public ChainScene {};

TEST_F(GameManagerTest, AFreshGameStartsWithNoFloorsAndTheSavedFigures) {
    Database d = Fresh();
    d.cash = 1234.0;
    d.diamond = 17;
    d.played().idleCash = 2500.0;
    Save(d);
    Start();

    EXPECT_TRUE(manager().kitchenController.empty());
    EXPECT_EQ(manager().kitchenContent->ChildCount(), 1u);  // only the panel under the floors
    EXPECT_EQ(manager().mainScreenCash->text(), "1.23K");
    EXPECT_EQ(manager().mainScreenDiamond->text(), "17");
    EXPECT_EQ(manager().idleCashText->text(), "2.5K/s");
    EXPECT_EQ(app.TargetFrameRate(), chain::kTargetFrameRate);
    EXPECT_EQ(link.valueChanged, 1);
    app.StepFrames(3);
    EXPECT_EQ(link.valueChanged, 1);
}

// A saved manager that cannot be seated goes back to the roster; the game starts anyway.
TEST_F(GameManagerTest, AManagerThatCannotBeSeatedStaysOnTheRoster) {
    Database d = WithFloors(2);
    d.played().profile.push_back(Seated(Location::Kitchen, 1));   // 0: fine
    d.played().profile.push_back(Seated(Location::Kitchen, 2));   // 1: no third floor
    d.played().profile.push_back(Seated(Location::Kitchen, -1));  // 2: no floor at all
    d.played().profile.push_back(Seated(Location::Elevator));     // 3: fine
    d.played().profile.push_back(Seated(Location::Elevator));     // 4: the slot is taken
    d.played().profile.push_back(Seated(Location::Kitchen, 1));   // 5: the slot is taken
    Save(d);
    Start();

    const auto& profiles = database().played().profile;
    const std::vector<bool> seated = {true, false, false, true, false, false};
    for (std::size_t i = 0; i < seated.size(); ++i) {
        EXPECT_EQ(profiles[i].assign, seated[i]) << "profile " << i;
    }
    EXPECT_EQ(floor(1).managerController->managerProfile, &profiles[0]);
    EXPECT_EQ(elevator().managerController->managerProfile, &profiles[3]);
    EXPECT_FALSE(floor(0).managerController->hasManager);
    EXPECT_FALSE(restaurant().managerController->hasManager);
    // The seated managers keep their stations going.
    app.StepSeconds(1);
    EXPECT_FALSE(floor(1).transporterController[0]->isIdle);
    EXPECT_TRUE(elevator().transporting);
}

TEST_F(GameManagerTest, FloorsAreAddedInOrderUpToTheLimit) {
    config.kitchen.maxFloor = 12;
    config.kitchen.barrierStep = 100;  // no barrier before the limit
    Database d = Fresh();
    d.cash = 1e30;
    Save(d);
    Start();
    BarrierController& barrier = *scene.barrier;
    engine::Object& floors = *manager().kitchenContent;
    const float firstRow = restaurant().object().transform().Position().y + layout::kRestaurantHeight / 2 +
                           layout::kFloorRowHeight / 2;

    std::vector<float> heights;
    for (int n = 1; n <= 12; ++n) {
        ASSERT_TRUE(Press(*barrier.general.barrierEnabled, buttons::kUnlockCash)) << n;
        ASSERT_EQ(manager().kitchenController.size(), static_cast<std::size_t>(n));
        KitchenController& added = floor(static_cast<std::size_t>(n - 1));
        EXPECT_EQ(added.kitchenData, &database().played().kitchen[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(added.kitchenData->floor, n - 1);
        EXPECT_EQ(added.kitchenData->level, chain::kKitchenFloorStartLevel);
        EXPECT_EQ(added.floorText->text(), std::to_string(n));
        // The newest floor goes in right after the barrier panel.
        EXPECT_EQ(added.object().SiblingIndex(), chain::kFloorSiblingPosition);
        EXPECT_EQ(&floors.Child(0), &barrier.object());
        heights.push_back(added.object().transform().Position().y);
    }
    // On screen floor 0 stays at the top, each next one a row lower, and the panel under them.
    for (std::size_t i = 0; i < heights.size(); ++i) {
        EXPECT_FLOAT_EQ(floor(i).object().transform().Position().y,
                        firstRow + layout::kFloorRowHeight * static_cast<float>(i));
        EXPECT_FLOAT_EQ(heights[i], floor(i).object().transform().Position().y) << "floor " << i << " moved";
    }
    EXPECT_GT(barrier.object().transform().Position().y, heights.back());

    // The world scrolls far enough to show the panel under the last floor.
    const float panelBottom = barrier.object().transform().Position().y + layout::kFloorRowHeight / 2;
    scene.scroll->ScrollTo(1e9f);
    const engine::Object& view = scene.scroll->object();
    EXPECT_LE(panelBottom - scene.scroll->offset(),
              view.transform().Position().y + view.transform().size.y / 2 + 1.0f);

    // At the limit nothing more is offered or sold.
    EXPECT_FALSE(barrier.general.barrierEnabled->activeSelf());
    EXPECT_FALSE(barrier.general.barrierDisable->activeSelf());
    barrier.UnlockKitchenWithCoin();
    EXPECT_EQ(manager().kitchenController.size(), 12u);
    // Floors alone never offer the rating prompt: the barriers do.
    EXPECT_EQ(link.rateUs, 0);
}

TEST_F(GameManagerTest, TheFirstFloorStartsAManagedElevator) {
    Database d = Fresh();
    d.played().profile.push_back(Seated(Location::Elevator));
    Save(d);
    Start();
    EXPECT_FALSE(elevator().transporting);
    manager().UnlockKitchen();
    EXPECT_TRUE(elevator().transporting);
}

// Which stations are managed, and the idle income that results.
struct IdleCase {
    const char* name;
    bool floor0, floor1, elevator, restaurant;
    bool flows;  // the whole chain is managed: the slowest stage sets the income
    friend void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }
};

class IdleIncomeTest : public ChainScene, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleIncomeTest, FollowsTheSlowestManagedStage) {
    const IdleCase& c = GetParam();
    config.general.idleCashRate = 3;
    Database d = WithFloors(2);
    d.played().kitchen[1].level = 40;
    if (c.floor0) {
        d.played().profile.push_back(Seated(Location::Kitchen, 0));
    }
    if (c.floor1) {
        d.played().profile.push_back(Seated(Location::Kitchen, 1));
    }
    if (c.elevator) {
        d.played().profile.push_back(Seated(Location::Elevator));
    }
    if (c.restaurant) {
        d.played().profile.push_back(Seated(Location::Restaurant));
    }
    Save(d);
    Start();
    std::vector<double> raised;
    manager().onIdleCashChange.Add([&](double idle) { raised.push_back(idle); });

    manager().IdleCashCompute();

    double expected = chain::kIdleCashUnmanaged;
    if (c.flows) {
        // Only managed floors hand anything over; the cabin and the counter pass on at most
        // what they can carry.
        const std::vector<double> floors{c.floor0 ? floor(0).SteadyRate() : 0.0,
                                         c.floor1 ? floor(1).SteadyRate() : 0.0};
        const double slowest = std::min(elevator().SteadyRate(floors), restaurant().SteadyRate());
        expected = Rounding::HalfEven(slowest / chain::kIdleCashDivisor * 3);
    }
    EXPECT_EQ(database().played().idleCash, expected);
    EXPECT_EQ(raised, std::vector<double>{expected});
    EXPECT_EQ(manager().idleCashText->text(), GameUtilities::Currencies::Convert(expected) + "/s");
    // The new-floor slot offers its diamond price exactly when there is idle income.
    EXPECT_EQ(scene.barrier->enable.unlockButtonDiamond->activeSelf(), expected > 0.0);
}

INSTANTIATE_TEST_SUITE_P(Chains, IdleIncomeTest,
                         ::testing::Values(IdleCase{"nothingManaged", false, false, false, false, false},
                                           IdleCase{"noElevatorManager", true, true, false, true, false},
                                           IdleCase{"noRestaurantManager", true, true, true, false, false},
                                           IdleCase{"noKitchenManager", false, false, true, true, true},
                                           IdleCase{"oneFloorManaged", true, false, true, true, true},
                                           IdleCase{"otherFloorManaged", false, true, true, true, true},
                                           IdleCase{"allManaged", true, true, true, true, true}),
                         [](const ::testing::TestParamInfo<IdleCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(GameManagerTest, TheSlowestStageLimitsAFullyManagedChain) {
    // A fast kitchen: the elevator and the counter set the pace, not the floors.
    Database d = WithFloors(1);
    d.played().kitchen[0].level = 200;
    d.played().profile.push_back(Seated(Location::Kitchen, 0));
    d.played().profile.push_back(Seated(Location::Elevator));
    d.played().profile.push_back(Seated(Location::Restaurant));
    Save(d);
    Start();
    manager().IdleCashCompute();
    const double kitchen = floor(0).kitchenProperties.totalExtraction;
    const double transport = std::min(elevator().elevatorProperties.transportation,
                                      restaurant().restaurantProperties.transportation);
    ASSERT_GT(kitchen, transport);
    EXPECT_EQ(database().played().idleCash, Rounding::HalfEven(transport * config.general.idleCashRate));
}

TEST_F(GameManagerTest, CashAndDiamondsAddSignedAmounts) {
    Start();
    std::vector<double> raised;
    manager().onCashChange.Add([&](double cash) { raised.push_back(cash); });
    manager().SetCash(-250.0);  // callers check affordability: the balance may go below zero
    EXPECT_EQ(database().cash, config.general.startCash - 250.0);
    EXPECT_EQ(raised, std::vector<double>{config.general.startCash - 250.0});
    EXPECT_EQ(manager().mainScreenCash->text(),
              GameUtilities::Currencies::Convert(config.general.startCash - 250.0));
    manager().SetDiamond(-3);
    EXPECT_EQ(database().diamond, config.general.startDiamond - 3);
    EXPECT_EQ(manager().mainScreenDiamond->text(), std::to_string(config.general.startDiamond - 3));
}

TEST_F(GameManagerTest, ATutorialStepMarkedTwiceIsRecordedTwice) {
    Start();
    EXPECT_FALSE(GameManager::IsDoneTutorial(chain::kTutorial6));
    GameManager::TutorialDone(chain::kTutorial6);
    GameManager::TutorialDone(chain::kTutorial6);
    EXPECT_TRUE(GameManager::IsDoneTutorial(chain::kTutorial6));
    EXPECT_EQ(std::count(database().tutorialCompleted.begin(), database().tutorialCompleted.end(),
                         chain::kTutorial6),
              2);
}

}  // namespace
// The income counter shows what the player earns now: before any manager, what the tapped sales
// bring a second, not "0/s" while the cash rises; under managers, the idle income times a
// running boost.
TEST_F(GameManagerTest, TheIncomeCounterShowsTappedSalesAndTheBoostedIdleIncome) {
    Database d = WithFloors(1);
    d.tutorialCompleted = {1, 2, 3, 4, 5, 6};
    Save(d);
    Start();
    // Before any manager: a sale of 50 at the counter every second, as tapped waiters bring.
    for (int second = 0; second < 12; ++second) {
        restaurant().SetCash(50.0);
        for (int f = 0; f < 60; ++f) {
            app.Step();
        }
    }
    EXPECT_EQ(database().played().idleCash, 0.0);
    EXPECT_EQ(manager().idleCashText->text(), "50/s");

    // A managed chain's idle income, doubled by a boost that runs.
    database().played().idleCash = 1500.0;
    scene.boostManager->totalEffective = 2;
    for (int f = 0; f < 70; ++f) {
        app.Step();
    }
    EXPECT_EQ(manager().idleCashText->text(), "3K/s");
}

// A boost running in the saved game counts from the first frame, and a boost that starts or
// ends changes the counter on that frame, not a second later.
TEST_F(GameManagerTest, TheIncomeCounterFollowsTheBoostFromTheFirstFrame) {
    Database d = WithFloors(1);
    d.played().idleCash = 1000.0;
    d.played().boost.boosts.push_back({600, 10, 600});
    Save(d);
    Start();
    ASSERT_EQ(scene.boostManager->totalEffective, 10);
    EXPECT_EQ(manager().idleCashText->text(), "10K/s");

    scene.boostManager->AddBoostItem({600, 2, 2});
    ASSERT_EQ(scene.boostManager->totalEffective, 12);
    EXPECT_EQ(manager().idleCashText->text(), "12K/s");
    // The short item runs out after its two seconds; the frame it ends shows the rest at once.
    while (scene.boostManager->totalEffective == 12 && app.time().time < 10.0) {
        app.Step();
    }
    EXPECT_EQ(scene.boostManager->totalEffective, 10);
    EXPECT_EQ(manager().idleCashText->text(), "10K/s");
}

}  // namespace game::test
