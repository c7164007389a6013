#include "game/chain/BarrierController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/InstantAdverts.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainFixture.h"
#include "game/data/BarrierData.h"
#include "game/presentation/Notification.h"
#include "game/presentation/Rating.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/ButtonNames.h"

namespace game::test {
namespace {

using std::chrono::seconds;

class BarrierTest : public ChainScene {
  protected:
    BarrierTest() { InstantAdverts(config); }

    static constexpr double kRich = 1e12;

    // A game standing at the first barrier (as many floors as the barrier step).
    Database AtBarrier(BarrierState state = BarrierState::Locked, std::int32_t remaining = 0) {
        Database d = WithFloors(config.kitchen.barrierStep);
        d.cash = kRich;
        d.diamond = 100;
        d.played().barrier.state = state;
        d.played().barrier.unlockRemaining = remaining;
        return d;
    }
    // The saved game was written `away` seconds ago (negative: the clock was set back since).
    void SavedAgo(Database& d, std::int64_t away) {
        clock.Advance(seconds{-away});
        d.played().dateTime = clock.NowText();
        clock.Advance(seconds{away});
    }

    BarrierController& barrier() { return *scene.barrier; }
    BarrierData& data() { return database().played().barrier; }
    const Configuration::Barrier& first() const { return config.barrier.at(0); }
    std::int32_t step() const { return config.kitchen.barrierStep; }
    bool Yes() { return Press(*scene.notification->confirmPopup, buttons::kYes); }
    bool ConfirmOpen() { return scene.notification->confirmPopup->activeSelf(); }
    bool WarningShown() { return scene.notification->warningPopup->activeSelf(); }
    double FloorPrice(std::int32_t n) { return GameProcess::Instance().GetFloorPrice(n); }
};

// The rating prompt is offered once, when the second barrier is dismissed: the first comes a
// few minutes into a game, too early to ask. Where a shell takes the prompt the game's own
// stays hidden.
TEST_F(BarrierTest, TheSecondBarrierPassedOffersTheRatingPromptOnce) {
    struct Case {
        const char* name;
        int barrier;  // 1 or 2
        bool shell;   // a shell takes the prompt
        int offered;
        bool gamePrompt;
    };
    const Case cases[] = {
        {"first barrier", 1, false, 0, false},
        {"second barrier, no shell", 2, false, 1, true},
        {"second barrier, with the shell", 2, true, 1, false},
    };
    for (const Case& c : cases) {
        link.rateUs = 0;
        link.shellPrompt = c.shell;
        Database d = WithFloors(step() * c.barrier);
        d.played().barrier.state = BarrierState::Unlocked;
        d.played().barrier.nextBarrierFloor = step() * (c.barrier + 1);
        Save(d);
        Start();
        ASSERT_TRUE(Press(barrier().object(), buttons::kDismiss)) << c.name;
        EXPECT_EQ(link.rateUs, c.offered) << c.name;
        EXPECT_EQ(scene.rating->popup->activeSelf(), c.gamePrompt) << c.name;
        app.UnloadScene(*scene.scene);
    }
}

TEST_F(BarrierTest, TheBarrierStandsWhereTheFloorsReachIt) {
    Save(AtBarrier());
    Start();
    EXPECT_FALSE(barrier().general.barrierEnabled->activeSelf());
    EXPECT_TRUE(barrier().general.barrierDisable->activeSelf());
    EXPECT_TRUE(barrier().locked.lockedContent->activeSelf());
    EXPECT_FALSE(barrier().process.processContent->activeSelf());
    const double price = FloorPrice(step()) / config.kitchen.unlockBarrierFactor;
    EXPECT_EQ(barrier().locked.barrierPriceText->text(), GameUtilities::Currencies::Convert(price));
    EXPECT_EQ(barrier().locked.processTimeText->text(),
              GameUtilities::DateTime::Convert(first().unlockDuration));
    EXPECT_EQ(barrier().locked.unlockButtonImage->sprite, barrier().general.buttonEnableSprite);
    manager().SetCash(price - 1 - database().cash);
    EXPECT_EQ(barrier().locked.unlockButtonImage->sprite, barrier().general.buttonDisableSprite);
    // Without the price nothing starts, and no floor can be bought past the barrier.
    EXPECT_TRUE(Press(barrier().object(), buttons::kStartProcess));
    EXPECT_EQ(data().state, BarrierState::Locked);
    barrier().UnlockKitchenWithCoin();
    EXPECT_EQ(manager().kitchenController.size(), static_cast<std::size_t>(step()));
}

TEST_F(BarrierTest, AStartedProcessCountsDownItsDurationAndOpensOnce) {
    Save(AtBarrier());
    Start();
    const double price = FloorPrice(step()) / config.kitchen.unlockBarrierFactor;
    ASSERT_TRUE(Press(barrier().object(), buttons::kStartProcess));
    EXPECT_DOUBLE_EQ(database().cash, kRich - price);
    EXPECT_EQ(data().state, BarrierState::Process);
    EXPECT_FALSE(barrier().locked.lockedContent->activeSelf());
    EXPECT_TRUE(barrier().process.processContent->activeSelf());
    // The first display shows the whole duration and the full price.
    EXPECT_EQ(barrier().process.remainingText->text(),
              GameUtilities::DateTime::Convert(first().unlockDuration));
    EXPECT_EQ(barrier().process.diamondText->text(), std::to_string(first().diamondToUnlock));
    EXPECT_FLOAT_EQ(barrier().process.processFillBar->fillAmount, 1.0f);
    EXPECT_EQ(barrier().process.reduceTimeText->text(),
              "-" + GameUtilities::DateTime::Convert(first().reduceProcessTime));
    // Pressing start again while it runs changes nothing.
    EXPECT_FALSE(Press(barrier().object(), buttons::kStartProcess));

    app.StepSeconds(first().unlockDuration - 0.5);
    EXPECT_EQ(data().state, BarrierState::Process);
    app.StepSeconds(1.0);
    EXPECT_EQ(data().state, BarrierState::Unlocked);
    EXPECT_EQ(data().nextBarrierFloor, 2 * step());
    EXPECT_TRUE(barrier().unlocked->activeSelf());
    EXPECT_FALSE(barrier().process.processContent->activeSelf());
    app.StepSeconds(10);
    EXPECT_EQ(data().nextBarrierFloor, 2 * step());

    // Dismissing the opened barrier brings back the slot with the next floor's price.
    ASSERT_TRUE(Press(barrier().object(), buttons::kDismiss));
    EXPECT_EQ(data().state, BarrierState::Locked);
    EXPECT_FALSE(barrier().unlocked->activeSelf());
    EXPECT_TRUE(barrier().general.barrierEnabled->activeSelf());
    EXPECT_FALSE(barrier().general.barrierDisable->activeSelf());
    EXPECT_EQ(barrier().enable.kitchenPriceCashText->text(),
              GameUtilities::Currencies::Convert(FloorPrice(step())));
    ASSERT_TRUE(Press(barrier().object(), buttons::kUnlockCash));
    EXPECT_EQ(manager().kitchenController.size(), static_cast<std::size_t>(step() + 1));
}

TEST_F(BarrierTest, SpeedUpsThatReachZeroOpenTheBarrierOnce) {
    Save(AtBarrier(BarrierState::Process, first().reduceProcessTime + 5));
    Start();
    ASSERT_TRUE(barrier().processRunning);
    ASSERT_TRUE(Press(barrier().object(), buttons::kReduceProcess));
    EXPECT_EQ(data().unlockRemaining, 4);  // one tick already ran at start
    EXPECT_EQ(data().state, BarrierState::Process);
    ASSERT_TRUE(Press(barrier().object(), buttons::kReduceProcess));
    EXPECT_EQ(data().unlockRemaining, 0);
    EXPECT_EQ(data().state, BarrierState::Unlocked);
    EXPECT_FALSE(barrier().processRunning);
    // Neither the stopped countdown nor another press opens a second barrier.
    barrier().ReduceProcess();
    app.StepSeconds(10);
    EXPECT_EQ(data().nextBarrierFloor, 2 * step());
    EXPECT_EQ(data().state, BarrierState::Unlocked);
}

TEST_F(BarrierTest, FinishingWithDiamondsPaysTheShareOfTheTimeLeftRoundedUp) {
    Save(AtBarrier());
    Start();
    Press(barrier().object(), buttons::kStartProcess);
    app.StepSeconds(first().unlockDuration / 3.0);
    const std::int32_t left = data().unlockRemaining;
    const std::int32_t price = static_cast<std::int32_t>(
        std::ceil(static_cast<float>(first().diamondToUnlock) *
                  (static_cast<float>(left) / static_cast<float>(first().unlockDuration))));
    ASSERT_LT(price, first().diamondToUnlock);

    ASSERT_TRUE(Press(barrier().object(), buttons::kFinishDiamond));
    ASSERT_TRUE(ConfirmOpen());
    EXPECT_NE(scene.notification->confirm->text().find(std::to_string(price)), std::string::npos);
    EXPECT_EQ(database().diamond, 100);
    ASSERT_TRUE(Yes());
    EXPECT_EQ(database().diamond, 100 - price);
    EXPECT_EQ(data().state, BarrierState::Unlocked);
    EXPECT_EQ(data().nextBarrierFloor, 2 * step());
    app.StepSeconds(first().unlockDuration);
    EXPECT_EQ(data().nextBarrierFloor, 2 * step());
}

// The confirm box can stand open while things change: its answer checks again.
TEST_F(BarrierTest, AConfirmedFinishChecksTheDiamondsAndTheProcessAgain) {
    Save(AtBarrier(BarrierState::Process, 100));
    Start();
    ASSERT_TRUE(Press(barrier().object(), buttons::kFinishDiamond));
    ASSERT_TRUE(ConfirmOpen());
    // The diamonds went elsewhere meanwhile: a warning, nothing paid, the works go on.
    manager().SetDiamond(-database().diamond);
    ASSERT_TRUE(Yes());
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(database().diamond, 0);
    EXPECT_EQ(data().state, BarrierState::Process);

    // The countdown ended while the box was open: nothing is paid and one barrier opens.
    manager().SetDiamond(100);
    ASSERT_TRUE(Press(barrier().object(), buttons::kFinishDiamond));
    app.StepSeconds(120);
    ASSERT_EQ(data().state, BarrierState::Unlocked);
    ASSERT_TRUE(Yes());
    EXPECT_EQ(database().diamond, 100);
    EXPECT_EQ(data().nextBarrierFloor, 2 * step());
}

TEST_F(BarrierTest, WithTheQuestionsOffAFinishIsPaidAtOnce) {
    Database d = AtBarrier(BarrierState::Process, first().unlockDuration);
    d.gameSetting.confirmDiamonds = false;
    Save(d);
    Start();
    ASSERT_TRUE(Press(barrier().object(), buttons::kFinishDiamond));
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_EQ(database().diamond, 100 - first().diamondToUnlock);
    EXPECT_EQ(data().state, BarrierState::Unlocked);
}

TEST_F(BarrierTest, TooFewDiamondsWarnAndOpenNoBox) {
    Database d = AtBarrier(BarrierState::Process, first().unlockDuration);
    d.diamond = first().diamondToUnlock - 1;
    Save(d);
    Start();
    ASSERT_TRUE(Press(barrier().object(), buttons::kFinishDiamond));
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(database().diamond, first().diamondToUnlock - 1);
}

// Time away runs the process down; a clock set back does not lengthen it.
struct AwayCase {
    const char* name;
    std::int64_t away;
    std::int32_t remaining;  // after start-up, before the first tick
    bool open;
    friend void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }
};

class BarrierAwayTest : public BarrierTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(BarrierAwayTest, AtStartUp) {
    const AwayCase& c = GetParam();
    Database d = AtBarrier(BarrierState::Process, 200);
    SavedAgo(d, c.away);
    Save(d);
    Start();
    EXPECT_EQ(data().state, c.open ? BarrierState::Unlocked : BarrierState::Process);
    if (!c.open) {
        // The countdown's first display shows what is left; its first tick has run.
        EXPECT_EQ(barrier().process.remainingText->text(), GameUtilities::DateTime::Convert(c.remaining));
        EXPECT_EQ(data().unlockRemaining, c.remaining - 1);
    } else {
        EXPECT_EQ(data().unlockRemaining, 0);
        EXPECT_EQ(data().nextBarrierFloor, 2 * step());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Away, BarrierAwayTest,
    ::testing::Values(AwayCase{"none", 0, 200, false}, AwayCase{"aWhile", 75, 125, false},
                      AwayCase{"clockSetBack", -3600, 200, false}, AwayCase{"exactlyTheRest", 200, 0, true},
                      AwayCase{"longerThanTheRest", 5000, 0, true}),
    [](const ::testing::TestParamInfo<AwayCase>& param) { return std::string(param.param.name); });

TEST_F(BarrierTest, TimeInTheBackgroundRunsTheProcessDown) {
    Save(AtBarrier(BarrierState::Process, 200));
    Start();
    const std::int32_t before = data().unlockRemaining;
    app.SendPause(true);  // the saved game takes the time of leaving
    clock.Advance(seconds{60});
    app.SendPause(false);
    EXPECT_EQ(data().unlockRemaining, before - 60);
    // Coming back to a clock set back an hour takes nothing off and adds nothing.
    app.SendPause(true);
    clock.Advance(seconds{-3600});
    app.SendPause(false);
    EXPECT_EQ(data().unlockRemaining, before - 60);
    // Longer away than what is left: done with the next tick.
    app.SendPause(true);
    clock.Advance(seconds{3600 + 1000});
    app.SendPause(false);
    EXPECT_EQ(data().unlockRemaining, 0);
    app.StepSeconds(1.0);
    EXPECT_EQ(data().state, BarrierState::Unlocked);
    EXPECT_EQ(data().nextBarrierFloor, 2 * step());
}

TEST_F(BarrierTest, TheSlotOffersAFloorForDiamondsOnlyWithIdleIncome) {
    Database d = WithFloors(1);
    d.cash = 0.0;
    d.diamond = 1000;
    Save(d);
    Start();
    EXPECT_TRUE(barrier().general.barrierEnabled->activeSelf());
    EXPECT_FALSE(barrier().enable.unlockButtonDiamond->activeSelf());
    EXPECT_EQ(barrier().enable.kitchenPriceDiamondText->text(), "");
    EXPECT_EQ(barrier().enable.unlockCashButton->sprite, barrier().general.buttonDisableSprite);

    const double idle = 50.0;
    database().played().idleCash = idle;
    manager().onIdleCashChange.Invoke(idle);
    ASSERT_TRUE(barrier().enable.unlockButtonDiamond->activeSelf());
    const std::int32_t price = GameProcess::Instance().GetFloorPrice(1, idle);
    EXPECT_EQ(barrier().enable.kitchenPriceDiamondText->text(), std::to_string(price));

    ASSERT_TRUE(Press(barrier().object(), buttons::kUnlockDiamond));
    ASSERT_TRUE(ConfirmOpen());
    ASSERT_TRUE(Yes());
    EXPECT_EQ(manager().kitchenController.size(), 2u);
    EXPECT_EQ(database().diamond, 1000 - price);
}

TEST_F(BarrierTest, AConfirmedFloorForDiamondsChecksAgainAtTheAnswer) {
    Database d = WithFloors(1);
    d.diamond = 1000;
    d.played().idleCash = 50.0;
    Save(d);
    Start();
    // The diamonds are gone by the answer: a warning and no floor.
    ASSERT_TRUE(Press(barrier().object(), buttons::kUnlockDiamond));
    manager().SetDiamond(-1000);
    ASSERT_TRUE(Yes());
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(manager().kitchenController.size(), 1u);
    EXPECT_EQ(database().diamond, 0);

    // The floor was bought with cash meanwhile: the box does not buy a second one.
    manager().SetDiamond(1000);
    manager().SetCash(kRich);
    ASSERT_TRUE(Press(barrier().object(), buttons::kUnlockDiamond));
    ASSERT_TRUE(Press(barrier().object(), buttons::kUnlockCash));
    ASSERT_TRUE(Yes());
    EXPECT_EQ(manager().kitchenController.size(), 2u);
    EXPECT_EQ(database().diamond, 1000);

    // Too few diamonds at the press: a warning, no box.
    manager().SetDiamond(-1000);
    ASSERT_TRUE(Press(barrier().object(), buttons::kUnlockDiamond));
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_EQ(manager().kitchenController.size(), 2u);
}

TEST_F(BarrierTest, BuyingTheLastFloorHidesBothPanels) {
    Database d = WithFloors(config.kitchen.maxFloor - 1);
    d.cash = 1e300;
    d.played().barrier.nextBarrierFloor =
        (Configuration::BarrierCount(config.kitchen.maxFloor, step()) + 1) * step();
    Save(d);
    Start();
    ASSERT_TRUE(barrier().general.barrierEnabled->activeSelf());
    ASSERT_TRUE(Press(barrier().object(), buttons::kUnlockCash));
    EXPECT_EQ(manager().kitchenController.size(), static_cast<std::size_t>(config.kitchen.maxFloor));
    EXPECT_FALSE(barrier().general.barrierEnabled->activeSelf());
    EXPECT_FALSE(barrier().general.barrierDisable->activeSelf());
    barrier().UnlockKitchenWithCoin();
    barrier().StartProcess();
    EXPECT_EQ(manager().kitchenController.size(), static_cast<std::size_t>(config.kitchen.maxFloor));
}

// A saved game from a build with a larger barrier step stands at a barrier the table's first
// entry must serve (instead of reading before the table).
TEST_F(BarrierTest, ABarrierBeforeTheFirstStepUsesTheFirstEntry) {
    Database d = WithFloors(2);
    d.played().barrier.nextBarrierFloor = 2;
    d.cash = kRich;
    Save(d);
    Start();
    ASSERT_TRUE(barrier().locked.lockedContent->activeSelf());
    EXPECT_EQ(barrier().locked.processTimeText->text(),
              GameUtilities::DateTime::Convert(first().unlockDuration));
    ASSERT_TRUE(Press(barrier().object(), buttons::kStartProcess));
    EXPECT_EQ(data().unlockRemaining, first().unlockDuration - 1);
}

}  // namespace
}  // namespace game::test
