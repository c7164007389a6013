/*
 * Checks how idle income for time away is worked out, offered in a panel and paid. Tests go
 * through LeaveFor, which saves a game, moves the manual clock and starts the scene, so the amount
 * comes from the saved time stamp and the clock. Payment is then driven by a button press, a pause
 * or a quit, and read back from the live database or from the stored save. The bounds set in the
 * fixture, 60 and 3600 seconds, decide whether the panel opens and how much time counts.
 */
#include "game/boosts/OfflinePopup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/ui/Text.h"
#include "game/InstantAdverts.h"
#include "game/boosts/BoostsConstants.h"
#include "game/chain/ChainFixture.h"
#include "game/data/DatabaseJson.h"
#include "game/scene/ButtonNames.h"
#include "store/PlayerPrefsHelper.h"

namespace game::test {
namespace {

using std::chrono::seconds;

constexpr double kIdle = 10.0;

// A game left with an idle income of 10/s, started again `away` seconds later.
class OfflineTest : public ChainScene {
  protected:
    OfflineTest() {
        InstantAdverts(config);
        config.general.minOfflineTime = 60;
        config.general.maxOfflineTime = 3600;
    }

    // The order matters: the stamp is taken and saved before the clock moves, so the start sees
    // exactly `away` seconds between them. A negative `away` leaves the stamp in the future.
    void LeaveFor(std::int32_t away, Database d) {
        d.played().idleCash = kIdle;
        d.played().dateTime = clock.NowText();
        Save(d);
        clock.Advance(seconds{away});
        Start();
    }
    void LeaveFor(std::int32_t away) { LeaveFor(away, Fresh()); }

    OfflinePopup& offline() { return *scene.offlinePopup; }
    bool Shown() { return offline().popup->activeSelf(); }
    // Parses the stored text instead of asking the running game, so a payment that reached memory
    // but not the save is noticed.
    double SavedCash() {
        return DatabaseJson::Read(shell::PlayerPrefsHelper::GetString(config.general.dataName, ""), config,
                                  "")
            .database->cash;
    }
};

TEST_F(OfflineTest, TheTimeAwayIsPaidWithinItsBounds) {
    struct Case {
        const char* name;
        std::int32_t away;
        bool shown;
        double amount;
        const char* said;
    };
    // At 10/s the least time, 60 s, gives 600; 7200 s counts as 3600 s and gives 36000, though the
    // text still names the full 2h.
    const Case cases[] = {
        {"shorter than the least", 59, false, 0.0, ""},
        {"exactly the least", 60, true, 600.0, "You were away for 1m."},
        {"two hours, cut to one", 7200, true, 36000.0,
         "You were away for 2h. The kitchen earns for 1h at most while you are away."},
        {"clock set back", -7200, false, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveFor(c.away);
        EXPECT_EQ(Shown(), c.shown);
        if (c.shown) {
            EXPECT_DOUBLE_EQ(offline().offlineCashGain, c.amount);
            EXPECT_EQ(offline().awayText->text(), c.said);
        }
        const double cash = database().cash;
        app.StepSeconds(2);
        EXPECT_EQ(database().cash, cash);  // nothing is paid before the player collects
        app.UnloadScene(*scene.scene);
        // A new ManualClock supplies the starting time again, so no case inherits the shift of the
        // one before.
        clock.Set(engine::ManualClock().Now());
    }
}

TEST_F(OfflineTest, BoostsThatRanMultiplyTheAmountItemFactorsAddingFirst) {
    Database d = Fresh();
    d.played().boost.boosts.push_back(Boost{100000, 2, 100000});
    d.played().boost.boosts.push_back(Boost{100000, 3, 100000});
    d.played().boost.boostRemaining = 100000;
    d.nonConsume.push_back(std::string(boosts::kOfflinePackId));
    LeaveFor(600, d);
    // The factors 2 and 3 add up to 5, not 6, so the base is 10 * 600 * 5 = 30000 before the two
    // configured factors.
    EXPECT_DOUBLE_EQ(offline().offlineCashGain, kIdle * 600 * 5 * config.boost.boostIncomeEffective *
                                                    config.boost.offlineBoostEffective);
}

TEST_F(OfflineTest, CollectingPaysTheAmountAndTheAdvertDoublesIt) {
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "doubled" : "plain");
        LeaveFor(600);
        const double before = database().cash;
        // Starts at a value no payment has, so a callback that never runs fails the comparison
        // below.
        double announced = -1;
        offline().onCollected.Add([&](std::int32_t, double paid) { announced = paid; });
        ASSERT_TRUE(Press(*offline().popup, doubled ? buttons::kOfflineDouble : buttons::kOfflineCollect));
        EXPECT_FALSE(Shown());
        app.StepSeconds(3);
        const double paid = kIdle * 600 * (doubled ? 2 : 1);
        EXPECT_DOUBLE_EQ(database().cash, before + paid);
        EXPECT_DOUBLE_EQ(announced, paid);
        // A second press has nothing left to pay.
        offline().Close(1);
        app.StepSeconds(3);
        EXPECT_DOUBLE_EQ(database().cash, before + paid);
        app.UnloadScene(*scene.scene);
    }
}

TEST_F(OfflineTest, AResumeReplacesThePendingAmountAndTheOldOneIsPaidOnTheWayOut) {
    LeaveFor(600);
    const double before = database().cash;
    ASSERT_TRUE(Shown());
    // Sent to the background with the panel open: what it offered is paid and saved at once.
    app.SendPause(true);
    EXPECT_DOUBLE_EQ(database().cash, before + 6000.0);
    EXPECT_DOUBLE_EQ(SavedCash(), before + 6000.0);
    clock.Advance(seconds{120});
    app.SendPause(false);
    ASSERT_TRUE(Shown());
    // Only the 120 s since the pause count, 120 * 10, because the first 6000 was paid on leaving.
    EXPECT_DOUBLE_EQ(offline().offlineCashGain, 1200.0);
    ASSERT_TRUE(Press(*offline().popup, buttons::kOfflineCollect));
    app.StepSeconds(3);
    EXPECT_DOUBLE_EQ(database().cash, before + 7200.0);
}

TEST_F(OfflineTest, QuittingWithThePanelOpenLosesNothing) {
    LeaveFor(600);
    const double before = database().cash;
    app.SendQuit();
    EXPECT_DOUBLE_EQ(SavedCash(), before + 6000.0);
}

}  // namespace
}  // namespace game::test
