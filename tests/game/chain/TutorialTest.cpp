#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainFixture.h"
#include "game/chain/RandomChef.h"
#include "game/panels/ManagerPopup.h"
#include "game/rules/GameProcess.h"
#include "game/scene/ButtonNames.h"

namespace game::test {
namespace {

class TutorialTest : public ChainScene {
  protected:
    bool Done(std::int32_t step) { return GameManager::IsDoneTutorial(step); }
    bool Shown(engine::Object* hint) { return hint != nullptr && hint->activeSelf(); }
};

// A new player's first minutes, through the real buttons: each hint shows when its step comes
// and goes when the step is done.
TEST_F(TutorialTest, TheHintsLeadThroughTheChain) {
    Start();
    BarrierController& barrier = *scene.barrier;
    EXPECT_TRUE(Shown(barrier.tutorial_1));
    ASSERT_TRUE(Press(barrier.object(), buttons::kUnlockCash));
    EXPECT_TRUE(Done(chain::kTutorial1));
    EXPECT_FALSE(Shown(barrier.tutorial_1));

    KitchenController& kitchen = floor(0);
    EXPECT_TRUE(Shown(kitchen.tutorial_2));
    EXPECT_FALSE(Shown(kitchen.tutorial_5));
    EXPECT_FALSE(Shown(elevator().tutorial_3));
    EXPECT_FALSE(Shown(elevator().tutorial_4));
    // The elevator's step only counts once the floor's is done.
    ASSERT_TRUE(Press(elevator().object(), buttons::kTap));
    EXPECT_FALSE(Done(chain::kTutorial3));
    ASSERT_TRUE(StepUntil([&] { return !elevator().transporting; }, 20));

    ASSERT_TRUE(Press(kitchen.object(), buttons::kTap));
    EXPECT_TRUE(Done(chain::kTutorial2));
    EXPECT_FALSE(Shown(kitchen.tutorial_2));
    // The first load on the floor points at the elevator.
    ASSERT_TRUE(StepUntil([&] { return Shown(elevator().tutorial_3); }, 20));
    EXPECT_GT(kitchen.kitchenData->cash, 0.0);

    ASSERT_TRUE(Press(elevator().object(), buttons::kTap));
    EXPECT_TRUE(Done(chain::kTutorial3));
    EXPECT_FALSE(Shown(elevator().tutorial_3));
    // The first load brought down points at the restaurant.
    ASSERT_TRUE(StepUntil([&] { return Shown(restaurant().tutorial_4); }, 20));
    EXPECT_GT(elevator().elevatorData->cash, 0.0);

    ASSERT_TRUE(Press(restaurant().object(), buttons::kTap));
    EXPECT_TRUE(Done(chain::kTutorial4));
    EXPECT_FALSE(Shown(restaurant().tutorial_4));
    // The first sale points at the first floor's manager.
    const double before = database().cash;
    ASSERT_TRUE(StepUntil([&] { return Shown(kitchen.tutorial_5); }, 20));
    EXPECT_GT(database().cash, before);

    ASSERT_TRUE(Press(kitchen.object(), buttons::kManager));
    EXPECT_TRUE(Done(chain::kTutorial5));
    EXPECT_FALSE(Shown(kitchen.tutorial_5));
    EXPECT_EQ(scene.managerPopup->kitchen, &kitchen);
    EXPECT_EQ(database().tutorialCompleted,
              (std::vector<std::int32_t>{chain::kTutorial1, chain::kTutorial2, chain::kTutorial3,
                                         chain::kTutorial4, chain::kTutorial5}));

    // A later start shows none of the finished hints.
    scene.dataManager->SaveData();
    app.UnloadScene(*scene.scene);
    Start();
    EXPECT_FALSE(Shown(scene.barrier->tutorial_1));
    EXPECT_FALSE(Shown(floor(0).tutorial_2));
    EXPECT_FALSE(Shown(floor(0).tutorial_5));
    EXPECT_FALSE(Shown(elevator().tutorial_3));
    EXPECT_FALSE(Shown(elevator().tutorial_4));
}

// A new player who does what the hints say, and otherwise keeps the chain going, over the first
// ten minutes of the test clock: no hint ever points at what the cash cannot pay, the cash
// never runs short of the next step's price, and the last step is reached.
TEST_F(TutorialTest, AFollowedTutorialNeverPointsAtWhatTheCashCannotPay) {
    Start();
    ManagerPopup& panel = *scene.managerPopup;
    const auto hirePrice = [&] {
        return GameProcess::Instance().GetManagerPrice(database().played().kitchenRecruitment,
                                                       Location::Kitchen);
    };
    const auto earn = [&] {
        for (engine::Object* station : {&floor(0).object(), &elevator().object(), &restaurant().object()}) {
            ASSERT_TRUE(Press(*station, buttons::kTap));
        }
    };
    bool sawShortfall = false;
    int second = 0;
    for (; second < 600 && !Done(chain::kTutorial6); ++second) {
        ASSERT_GE(database().cash, 0.0) << "at " << second << " s";
        if (Shown(scene.barrier->tutorial_1)) {
            ASSERT_GE(database().cash, GameProcess::Instance().GetFloorPrice(0)) << "at " << second << " s";
            ASSERT_TRUE(Press(scene.barrier->object(), buttons::kUnlockCash));
        } else if (Shown(floor(0).tutorial_2)) {
            ASSERT_TRUE(Press(floor(0).object(), buttons::kTap));
        } else if (Shown(elevator().tutorial_3)) {
            ASSERT_TRUE(Press(elevator().object(), buttons::kTap));
        } else if (Shown(restaurant().tutorial_4)) {
            ASSERT_TRUE(Press(restaurant().object(), buttons::kTap));
        } else if (Shown(panel.tutorial_6)) {
            ASSERT_TRUE(Shown(panel.tutorial_6Arrow)) << "the panel opens only once the hire is affordable";
            ASSERT_GE(database().cash, hirePrice());
            ASSERT_TRUE(Press(*panel.targetPopup, buttons::kHire));
        } else if (Shown(floor(0).tutorial_5)) {
            if (Shown(floor(0).tutorial_5Arrow)) {
                ASSERT_GE(database().cash, hirePrice()) << "at " << second << " s";
                ASSERT_TRUE(Press(floor(0).object(), buttons::kManager));
            } else {
                // Until the hire is affordable the hint says how much is missing.
                EXPECT_EQ(floor(0).tutorial_5Text->text(),
                          KitchenController::CashMissingHint(hirePrice() - database().cash));
                sawShortfall = true;
                earn();
            }
        } else if (Done(chain::kTutorial4)) {
            earn();
        }
        app.StepSeconds(1);
    }
    EXPECT_TRUE(Done(chain::kTutorial6))
        << "the tutorial ends within ten minutes, not after " << second << " s";
    EXPECT_TRUE(sawShortfall) << "the first sale does not pay for a manager: the wait is told";
    EXPECT_FALSE(Shown(floor(0).tutorial_5));
    EXPECT_FALSE(Shown(panel.tutorial_6));
    EXPECT_GE(database().cash, 0.0);
}

// A saved game's finished steps, and the floor's hints that show when the game starts: a hint
// shows while its step is missing and the step before it is done.
TEST_F(TutorialTest, AtStartAFloorShowsTheHintsOfTheStepsThatComeNext) {
    using namespace chain;
    struct Case {
        const char* name;
        std::vector<std::int32_t> done;
        bool tap, manager;  // tutorial_2 and tutorial_5
    };
    const std::vector<Case> cases = {
        {"first floor opened", {kTutorial1}, true, false},
        {"elevator tapped, restaurant not yet", {kTutorial1, kTutorial2, kTutorial3}, false, false},
        {"restaurant tapped", {kTutorial1, kTutorial2, kTutorial3, kTutorial4}, false, true},
        {"manager panel opened", {kTutorial1, kTutorial2, kTutorial3, kTutorial4, kTutorial5}, false, false},
    };
    for (const Case& c : cases) {
        Database d = WithFloors(1);
        d.tutorialCompleted = c.done;
        Save(d);
        Start();
        EXPECT_EQ(Shown(floor(0).tutorial_2), c.tap) << c.name;
        EXPECT_EQ(Shown(floor(0).tutorial_5), c.manager) << c.name;
        app.UnloadScene(*scene.scene);
    }
}

TEST(RandomChefTest, EveryChangeShowsAnotherClip) {
    engine::App app{11};
    engine::Scene& scene = app.CreateScene("chef");
    app.SetActiveScene(scene);
    engine::Object& figure = scene.CreateObject("chef");
    engine::Skeleton& skeleton = figure.CreateChild("figure").AddComponent<engine::Skeleton>("chef");
    RandomChef& chef = figure.AddComponent<RandomChef>();
    chef.changeTime = 2;
    ASSERT_GE(chef.animations.size(), 2u);
    app.Step();
    ASSERT_NE(skeleton.clip(), chef.animations[0]);  // the first pick is never the first name
    std::string last = skeleton.clip();
    int changes = 0;
    for (int second = 0; second < 40; ++second) {
        app.StepSeconds(1);
        if (skeleton.clip() != last) {
            ++changes;
            last = skeleton.clip();
        }
        EXPECT_TRUE(skeleton.looping());
    }
    EXPECT_EQ(changes, 20);
    chef.SetSpeed(3);
    EXPECT_FLOAT_EQ(skeleton.timeScale, 3.0f);
}

TEST(RandomChefTest, ASingleNameKeepsPlayingInsteadOfHanging) {
    engine::App app{11};
    engine::Scene& scene = app.CreateScene("chef");
    app.SetActiveScene(scene);
    engine::Object& figure = scene.CreateObject("chef");
    engine::Skeleton& skeleton = figure.AddComponent<engine::Skeleton>("chef");
    RandomChef& chef = figure.AddComponent<RandomChef>();
    chef.changeTime = 1;
    chef.animations = {"stir"};
    app.StepSeconds(5);
    EXPECT_EQ(skeleton.clip(), "stir");
    chef.animations.clear();
    app.StepSeconds(3);
    EXPECT_EQ(skeleton.clip(), "stir");
}

}  // namespace
}  // namespace game::test
