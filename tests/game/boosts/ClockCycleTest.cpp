#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/core/Object.h"
#include "game/InstantAdverts.h"
#include "game/boosts/GetFreeCoin.h"
#include "game/boosts/OfflinePopup.h"
#include "game/chain/ChainFixture.h"
#include "game/data/FreeCoinData.h"
#include "game/presentation/AdService.h"
#include "game/scene/ButtonNames.h"

namespace game::test {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// The rewards a stored time stamp stands between the player and.
enum class Reward {
    FreeClaim,   // the free diamonds, back a day after the claim
    AdSeries,    // the diamond advert series, open again an hour after it was used up
    AdCooldown,  // the income boost advert, 10 minutes after the last one
    Offline,     // the idle income paid for the time away
};

// The player moves the device clock: each cycle takes the reward at one time and comes back at
// others. Each reward's "phase" is how long after the taking it is due again.
enum class Cycle {
    BackADayAndForward,    // taken now, the clock a day back, then forward to a minute later
    YearAheadAndBack,      // taken with the clock a year ahead, then back to now
    SixtyEightYearsAhead,  // taken 68 years ahead, past the int32 seconds, then back to now
};

class ClockCycleTest : public ChainScene {
  protected:
    ClockCycleTest() {
        InstantAdverts(config);
        config.freeCash.watchAdLimited = 3;
        config.freeCash.cooldownPerAds = 3600;
        config.ads.incomeBoost = {600, 3};
        config.general.minOfflineTime = 60;
        config.general.maxOfflineTime = 30 * 24 * 3600;
        start = clock.Now();
    }

    static seconds Phase(Reward r) {
        switch (r) {
            case Reward::FreeClaim:
                return hours{24};
            case Reward::AdSeries:
                return hours{1};
            case Reward::AdCooldown:
                return minutes{10};
            case Reward::Offline:
                return minutes{2};
        }
        return seconds{0};
    }

    // Launches the game at `at` from what the last run saved.
    void Launch(engine::Clock::TimePoint at) {
        if (scene.scene != nullptr) {
            app.SendQuit();
            app.UnloadScene(*scene.scene);
        }
        clock.Set(at);
        Start();
        app.StepSeconds(1);
        clock.Advance(seconds{1});
    }

    void Take(Reward r) {
        switch (r) {
            case Reward::FreeClaim:
                ASSERT_TRUE(Press(*scene.freeCoin->freeCashButton->Parent(), buttons::kFreeDiamonds));
                break;
            case Reward::AdSeries:
                scene.freeCoin->GetFreeCash();
                for (int i = 0; i < 3; ++i) {
                    ASSERT_TRUE(Press(*scene.freeCoin->watchAdsButton->Parent(), buttons::kAdDiamonds));
                    app.StepSeconds(1);
                }
                break;
            case Reward::AdCooldown:
                ASSERT_TRUE(scene.adService->Play(AdReward::IncomeBoost, [] {}));
                app.Step();
                break;
            case Reward::Offline:
                break;  // the save on leaving stamps the time
        }
    }

    // Whether the player gets the reward at this launch.
    bool Got(Reward r) {
        switch (r) {
            case Reward::FreeClaim:
                return database().freeCashData.free;
            case Reward::AdSeries:
                return database().freeCashData.watchAds == 0;
            case Reward::AdCooldown:
                return scene.adService->StatusOf(AdReward::IncomeBoost).cooldownLeft == 0;
            case Reward::Offline:
                return scene.offlinePopup->popup->activeSelf();
        }
        return false;
    }

    engine::Clock::TimePoint start;
};

TEST_F(ClockCycleTest, MovingTheClockPaysAndUnlocksNothingTwice) {
    struct Case {
        Reward reward;
        Cycle cycle;
    };
    const Reward rewards[] = {Reward::FreeClaim, Reward::AdSeries, Reward::AdCooldown, Reward::Offline};
    const Cycle cycles[] = {Cycle::BackADayAndForward, Cycle::YearAheadAndBack, Cycle::SixtyEightYearsAhead};
    for (const Reward reward : rewards) {
        for (const Cycle cycle : cycles) {
            SCOPED_TRACE(testing::Message()
                         << "reward " << static_cast<int>(reward) << ", cycle " << static_cast<int>(cycle));
            const seconds phase = Phase(reward);
            clock.Set(start);
            Database d = Fresh();
            d.played().idleCash = 10.0;
            Save(d);
            switch (cycle) {
                case Cycle::BackADayAndForward:
                    // Nothing comes back on the day before, nor a minute after the taking: the
                    // reward is due a whole phase after it was taken, as without the cycle.
                    Launch(start);
                    Take(reward);
                    Launch(start - days{1});
                    EXPECT_FALSE(Got(reward)) << "a day back";
                    Launch(start + minutes{1});
                    EXPECT_FALSE(Got(reward)) << "forward again";
                    Launch(start + phase + minutes{2});
                    EXPECT_TRUE(Got(reward)) << "a phase after the taking ";
                    break;
                case Cycle::YearAheadAndBack:
                case Cycle::SixtyEightYearsAhead: {
                    // Back to the right time the reward is not due at once (already paid ahead),
                    // and the stamp counts from there: it is due a phase later, not restarted
                    // at every launch, nor locked away until the far-off time comes.
                    const days ahead = cycle == Cycle::YearAheadAndBack ? days{365} : days{68 * 365 + 40};
                    Launch(start + ahead);
                    Take(reward);
                    Launch(start);
                    EXPECT_FALSE(Got(reward)) << "back to now";
                    Launch(start + phase / 2);
                    EXPECT_FALSE(Got(reward)) << "half a phase on";
                    Launch(start + phase + minutes{2});
                    EXPECT_TRUE(Got(reward)) << "a phase on";
                    break;
                }
            }
            app.SendQuit();
            app.UnloadScene(*scene.scene);
            scene = {};
        }
    }
}

}  // namespace
}  // namespace game::test
