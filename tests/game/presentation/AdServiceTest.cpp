#include "game/presentation/AdService.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ChainFixture.h"
#include "game/data/BarrierData.h"
#include "game/panels/ManagerPopup.h"
#include "game/presentation/Notification.h"
#include "game/scene/ButtonNames.h"

namespace game::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// A 5 s advert; the ad boost may be watched every 10 minutes, three times a day.
class AdServiceTest : public ChainScene {
  protected:
    AdServiceTest() {
        config.ads.advertDuration = 5;
        config.ads.incomeBoost = {600, 3};
        Start();
    }

    AdService& ads() { return *scene.adService; }
    bool Watch() {
        return ads().Play(AdReward::IncomeBoost, [this] { ++paid; });
    }
    // Plays an advert to its end and closes it, the wall clock going on with the game.
    bool WatchThrough() {
        if (!Watch()) {
            return false;
        }
        clock.Advance(seconds{config.ads.advertDuration});
        app.StepSeconds(config.ads.advertDuration);
        return Press(*ads().overlay, buttons::kAdvertClose);
    }

    int paid = 0;
};

TEST_F(AdServiceTest, AnAdvertPaysOnlyWhenWatchedToItsEnd) {
    ASSERT_TRUE(Watch());
    EXPECT_TRUE(ads().overlay->activeInHierarchy());
    EXPECT_EQ(ads().countdownText->text(), "Your reward in 5");
    app.StepSeconds(2);
    EXPECT_EQ(ads().countdownText->text(), "Your reward in 3");
    EXPECT_FALSE(Watch());  // one advert at a time

    // Skipped: nothing paid, and the reward is still due.
    ASSERT_TRUE(Press(*ads().overlay, buttons::kAdvertClose));
    EXPECT_FALSE(ads().overlay->activeInHierarchy());
    app.StepSeconds(10);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(ads().StatusOf(AdReward::IncomeBoost).Available());

    ASSERT_TRUE(Watch());
    app.StepSeconds(5);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads().countdownText->text(), "Reward earned!");
    EXPECT_EQ(ads().closeLabel->text(), "Close");
    ASSERT_TRUE(Press(*ads().overlay, buttons::kAdvertClose));
    EXPECT_EQ(paid, 1);
}

TEST_F(AdServiceTest, EachRewardHasItsCooldownAndDailyCap) {
    ASSERT_TRUE(WatchThrough());
    EXPECT_EQ(ads().StatusText(AdReward::IncomeBoost), "Ready in 10m");
    // Another reward has limits of its own.
    EXPECT_TRUE(ads().StatusOf(AdReward::BarrierCut).Available());

    // Not due: refused with a notice, nothing paid.
    clock.Advance(minutes{4});
    EXPECT_FALSE(Watch());
    EXPECT_EQ(Notification::instance->warning->text(), "Next advert in 6m");
    clock.Advance(minutes{6});
    ASSERT_TRUE(WatchThrough());
    clock.Advance(minutes{10});
    ASSERT_TRUE(WatchThrough());
    EXPECT_EQ(paid, 3);

    // Three a day: the fourth waits for the next local day, however long the cooldown is over.
    clock.Advance(minutes{30});
    EXPECT_EQ(ads().StatusText(AdReward::IncomeBoost), "Back tomorrow");
    EXPECT_FALSE(Watch());
    EXPECT_EQ(Notification::instance->warning->text(), "No more adverts for this today");
    clock.Advance(hours{3});  // 21:00 UTC is 22:00 local: past local midnight now
    EXPECT_EQ(ads().StatusText(AdReward::IncomeBoost), "3 of 3 left today");
    EXPECT_TRUE(WatchThrough());
}

TEST_F(AdServiceTest, TheLimitsOutliveARestartAndAClockSetBack) {
    ASSERT_TRUE(WatchThrough());
    app.SendQuit();
    app.UnloadScene(*scene.scene);
    clock.Advance(minutes{5});
    Start();
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).cooldownLeft, 300);
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).leftToday, 2);
    // A clock set back before the last advert unlocks nothing: the stamp stays where it was,
    // so forward again the cooldown and the day's count are where they were.
    clock.Advance(-hours{30});
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).cooldownLeft, 600);
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).leftToday, 2);
    clock.Advance(hours{30});
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).cooldownLeft, 300);
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).leftToday, 2);
    // Set back further than it is expected to come forward again, the stamp counts as now:
    // one whole cooldown from here, not one locked away until the clock catches up.
    clock.Advance(-hours{80});
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).cooldownLeft, 600);
    clock.Advance(minutes{10});
    EXPECT_TRUE(ads().StatusOf(AdReward::IncomeBoost).Available());
}

TEST_F(AdServiceTest, AClockSetBackWithinTheDayEndsTheCooldownWhereItWas) {
    ASSERT_TRUE(WatchThrough());
    clock.Advance(minutes{4});
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).cooldownLeft, 360);
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).cooldownLeft, 360);  // asked again, unchanged
    // Back to before the advert, on the same day: its stamp lies ahead and is kept, so the
    // whole cooldown shows until the clock passes it, and it ends where it would have.
    clock.Advance(-minutes{5});
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).cooldownLeft, 600);
    clock.Advance(minutes{9});
    EXPECT_EQ(ads().StatusText(AdReward::IncomeBoost), "Ready in 2m");
    clock.Advance(minutes{2});
    EXPECT_TRUE(ads().StatusOf(AdReward::IncomeBoost).Available());
    EXPECT_EQ(ads().StatusOf(AdReward::IncomeBoost).leftToday, 2);
}

// The rewards that used to be free for the asking wait for their advert and its limits: the
// barrier's speed-up and the free hire.
class AdvertRewardTest : public ChainScene {
  protected:
    AdvertRewardTest() {
        config.ads.advertDuration = 5;
        config.ads.barrierCut = {120, 30};
        config.ads.freeHire = {3600, 3};
        Database d = WithFloors(config.kitchen.barrierStep);
        d.tutorialCompleted = {1, 2, 3, 4, 5, 6};
        d.played().barrier.state = BarrierState::Process;
        d.played().barrier.unlockRemaining = 1000;
        Save(d);
        Start();
    }
    AdService& ads() { return *scene.adService; }
    void WatchToTheEnd() {
        clock.Advance(seconds{config.ads.advertDuration});
        app.StepSeconds(config.ads.advertDuration);
        ASSERT_TRUE(Press(*ads().overlay, buttons::kAdvertClose));
    }
};

TEST_F(AdvertRewardTest, TheBarriersSpeedUpWaitsForItsAdvert) {
    BarrierData& works = database().played().barrier;
    ASSERT_TRUE(Press(scene.barrier->object(), buttons::kReduceProcess));
    EXPECT_TRUE(ads().Playing());
    const std::int32_t before = works.unlockRemaining;
    WatchToTheEnd();
    EXPECT_EQ(works.unlockRemaining,
              before - config.ads.advertDuration - config.barrier[0].reduceProcessTime);
    // At once again: the cooldown refuses it, and the works go on at their own pace.
    const std::int32_t after = works.unlockRemaining;
    Press(scene.barrier->object(), buttons::kReduceProcess);
    EXPECT_FALSE(ads().Playing());
    EXPECT_EQ(works.unlockRemaining, after);
}

TEST_F(AdvertRewardTest, TheFreeHireWaitsForItsAdvert) {
    ASSERT_TRUE(Press(floor(0).object(), buttons::kManager));
    engine::Object& panel = *scene.managerPopup->targetPopup;
    ASSERT_TRUE(Press(panel, buttons::kHireSpecial));
    EXPECT_TRUE(database().played().profile.empty());
    WatchToTheEnd();
    ASSERT_EQ(database().played().profile.size(), 1u);
    EXPECT_NE(database().played().profile[0].experience, Experience::Junior);
    Press(panel, buttons::kHireSpecial);
    EXPECT_FALSE(ads().Playing());
    EXPECT_EQ(database().played().profile.size(), 1u);
}

// While its advert cools down the free hire looks as a disabled button does and says when it is
// ready; it lights up again once due, also when the panel was closed meanwhile.
TEST_F(AdvertRewardTest, TheFreeHireLooksDisabledUntilItsAdvertIsDue) {
    clock.Advance(hours{3});  // early in a local day: the hours this test plays stay in it
    ASSERT_TRUE(Press(floor(0).object(), buttons::kManager));
    engine::Object& panel = *scene.managerPopup->targetPopup;
    engine::Object& button = *panel.FindDescendant(buttons::kHireSpecial);
    const auto& face = *button.GetComponent<engine::ui::Picture>();
    const engine::ui::Text& status = *button.FindDescendant("adStatus")->GetComponent<engine::ui::Text>();
    const std::string bright = face.sprite;
    ASSERT_NE(bright, ads().disableSprite);
    EXPECT_EQ(status.text(), "3 of 3 left today");

    ASSERT_TRUE(Press(panel, buttons::kHireSpecial));
    WatchToTheEnd();
    EXPECT_EQ(face.sprite, ads().disableSprite);
    EXPECT_EQ(status.text(), "Ready in 1h");
    // Still tappable: the tap says why nothing happens.
    EXPECT_TRUE(Press(panel, buttons::kHireSpecial));
    EXPECT_FALSE(ads().Playing());
    EXPECT_EQ(Notification::instance->warning->text(), "Next advert in 1h");

    clock.Advance(minutes{30});
    app.StepSeconds(2);
    EXPECT_EQ(face.sprite, ads().disableSprite);
    EXPECT_EQ(status.text(), "Ready in 30m");

    ASSERT_TRUE(Press(panel, buttons::kClose));
    clock.Advance(minutes{30});
    app.StepSeconds(2);
    EXPECT_EQ(face.sprite, bright);
    ASSERT_TRUE(Press(floor(0).object(), buttons::kManager));
    EXPECT_EQ(face.sprite, bright);

    // The day's adverts used up: disabled until the next day.
    for (int i = 0; i < 2; ++i) {
        clock.Advance(hours{1});
        app.StepSeconds(2);
        ASSERT_TRUE(Press(panel, buttons::kHireSpecial));
        WatchToTheEnd();
    }
    clock.Advance(hours{1});
    app.StepSeconds(2);
    EXPECT_EQ(status.text(), "Back tomorrow");
    EXPECT_EQ(face.sprite, ads().disableSprite);
}

}  // namespace
}  // namespace game::test
