/*
 * Runs coin payouts and cash pop-ups in a scene stepped by hand, then checks the cash, the sounds
 * and the pooled objects left behind. A shower started with Pool pays as its coins land while
 * StepSeconds moves time on; a pause or a quit pays the rest at once, and reduced motion pays
 * without any flight. Cash is compared with a balance read just before each payout, so the
 * starting amount does not matter. Sound counts, by contrast, run over the whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/Text.h"
#include "game/data/DatabaseJson.h"
#include "game/presentation/CoinItemPool.h"
#include "game/presentation/JumpCash.h"
#include "game/presentation/ObjectPool.h"
#include "game/presentation/PresentationFixture.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/scene/UiKit.h"
#include "store/PlayerPrefsHelper.h"

namespace game {
namespace {

class CoinEffectsTest : public test::PresentationScene {
  protected:
    engine::Object& Target() { return UiKit::Node(*hud, "cashLabel", {-200.0f, 0.0f}, {100.0f, 40.0f}); }

    // Muted plays are logged too, with audible false, so a test can tell a coin that landed
    // silently from one that never landed. The log is not reset between showers.
    std::size_t Played(std::string_view clip, bool audible) const {
        const auto& played = parts.soundManager->soundSource->played();
        return static_cast<std::size_t>(std::count_if(played.begin(), played.end(), [&](const auto& p) {
            return p.clip == clip && p.audible == audible;
        }));
    }
};

TEST_F(CoinEffectsTest, ThreeCoinsPayTheirRoundedSharesAndGoBackToThePool) {
    parts.coinPool->itemCount = 3;
    engine::Object& target = Target();
    const double before = database().cash;

    parts.coinPool->Pool(target, 10.0);
    app.StepSeconds(3.0);

    EXPECT_DOUBLE_EQ(database().cash, before + 9.0);  // 10 / 3 rounds to 3 a coin
    EXPECT_EQ(Played(sounds::kCoinShower, true), 1u);
    EXPECT_EQ(Played(sounds::kCoin, true), 3u);
    const auto& queue = parts.objectPool->pools["coin"];
    ASSERT_EQ(queue.size(), 3u);
    // Landed coins must be hidden as well as queued, or they would stay on screen while waiting
    // for the next shower.
    for (engine::Object* coin : queue) {
        EXPECT_FALSE(coin->activeSelf());
    }

    // The next shower flies the same three coins.
    engine::Object& layer = *parts.coinPool->coinParent;
    // 30 / 3 is 10 a coin with nothing lost to rounding, so the total goes from 9 to 39. Three
    // children in the layer afterwards mean no fourth coin was made.
    parts.coinPool->Pool(target, 30.0);
    app.StepSeconds(3.0);
    EXPECT_DOUBLE_EQ(database().cash, before + 39.0);
    EXPECT_EQ(layer.ChildCount(), 3u);
}

TEST_F(CoinEffectsTest, CoinsStillOnTheirWayPayAtOnceWhenTheAppGoesAway) {
    // Both passes share one scene, so the second starts with the cash the first one paid; that is
    // why the balance is read again inside the loop.
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        engine::Object& target = Target();
        const double before = database().cash;
        parts.coinPool->Pool(target, 1000.0);
        app.StepSeconds(0.1);  // a few coins fly, the rest are not thrown yet
        // Without part of the payout still owed here, the checks below would pass even if leaving
        // the app paid nothing.
        ASSERT_LT(database().cash, before + 1000.0);

        if (quit) {
            app.SendQuit();
        } else {
            app.SendPause(true);
        }
        // No time is stepped since the event, so the rest has to be paid while the pause or quit
        // is being handled.
        EXPECT_DOUBLE_EQ(database().cash, before + 1000.0);
        // The record written on the way out holds it.
        const auto saved =
            DatabaseJson::Read(shell::PlayerPrefsHelper::GetString(config.general.dataName, ""), config, "");
        ASSERT_TRUE(saved.database.has_value());
        EXPECT_DOUBLE_EQ(saved.database->cash, before + 1000.0);

        // Nothing is paid twice once the game runs on.
        app.SendPause(false);
        // Long enough for coins left in flight to land, which is when a second payment would show.
        app.StepSeconds(3.0);
        EXPECT_DOUBLE_EQ(database().cash, before + 1000.0);
    }
}

// The same payout pays the same cash with reduced motion, at once and without a coin.
TEST_F(CoinEffectsTest, WithReducedMotionAPayoutArrivesAtOnceAndInFull) {
    parts.coinPool->itemCount = 3;
    engine::Object& target = Target();
    double before = database().cash;
    parts.coinPool->Pool(target, 10.0);
    app.StepSeconds(3.0);
    // The reference is measured rather than taken from the 10 asked for: rounding makes it 9, and
    // reduced motion must lose the same 1.
    const double byCoins = database().cash - before;
    ASSERT_DOUBLE_EQ(byCoins, 9.0);

    database().gameSetting.reducedMotion = true;
    engine::Object& layer = *parts.coinPool->coinParent;
    const std::size_t coins = layer.ChildCount();
    before = database().cash;
    parts.coinPool->Pool(target, 10.0);
    // Checked before any step: the whole amount must be there when Pool returns.
    EXPECT_DOUBLE_EQ(database().cash - before, byCoins);
    // No coin left the pool: the three of the first shower all wait in it, hidden.
    EXPECT_EQ(parts.objectPool->pools["coin"].size(), coins);
    for (std::size_t i = 0; i < coins; ++i) {
        EXPECT_FALSE(layer.Child(i).activeSelf());
    }
    app.StepSeconds(3.0);
    EXPECT_DOUBLE_EQ(database().cash - before, byCoins);  // and nothing more later
    EXPECT_EQ(layer.ChildCount(), coins);
    // One shower sound from the flown payout and one from the instant one.
    EXPECT_EQ(Played(sounds::kCoinShower, true), 2u);  // the payout is still heard

    // A quit with nothing in flight pays nothing twice.
    app.SendQuit();
    EXPECT_DOUBLE_EQ(database().cash - before, byCoins);
}

TEST_F(CoinEffectsTest, WithTheSoundOffCoinsLandSilently) {
    parts.soundManager->SoundChange();
    parts.coinPool->itemCount = 2;
    parts.coinPool->Pool(Target(), 100.0);
    app.StepSeconds(3.0);
    // Both coins still ask for their sound on landing, which shows that they arrived and that only
    // the audible flag changed.
    EXPECT_EQ(Played(sounds::kCoin, false), 2u);
    EXPECT_EQ(Played(sounds::kCoin, true), 0u);
    EXPECT_EQ(Played(sounds::kCoinShower, true), 0u);
}

TEST_F(CoinEffectsTest, PopUpGoesBackToThePoolAfterItsClipAndIsReused) {
    engine::Object& pop = ObjectPool::Spawn(parts.jumpCash, {360.0f, 300.0f}, 0.0f);
    auto* jump = pop.GetComponent<JumpCash>();
    ASSERT_NE(jump, nullptr);
    const float length = jump->anim->clipLength;
    ASSERT_GT(length, 0.0f);

    jump->Init(1234.0);
    EXPECT_EQ(jump->cashText->text(), "1.23K");
    EXPECT_EQ(jump->anim->timesPlayed(), 1);
    // Stops 0.1 s short of the clip's end; the next step of 0.2 s passes it by 0.1 s, so the
    // pop-up must go within that window.
    app.StepSeconds(length - 0.1);
    EXPECT_TRUE(pop.activeSelf());
    app.StepSeconds(0.2);
    EXPECT_FALSE(pop.activeSelf());

    engine::Object& next = ObjectPool::Spawn(parts.jumpCash, {360.0f, 300.0f}, 0.0f);
    // The same address shows that the pooled object was handed out again instead of a new one
    // being made.
    EXPECT_EQ(&next, &pop);
    EXPECT_TRUE(next.activeSelf());
}

TEST_F(CoinEffectsTest, PopUpStartedTwiceReturnsToThePoolOnce) {
    engine::Object& pop = ObjectPool::Spawn(parts.jumpCash, {}, 0.0f);
    auto* jump = pop.GetComponent<JumpCash>();
    jump->Init(5.0);
    app.StepSeconds(0.5);
    jump->Init(6.0);
    app.StepSeconds(3.0);
    EXPECT_FALSE(pop.activeSelf());
    // Two starts could queue two returns. A pop-up listed twice in the pool would be handed to two
    // spawns at once.
    EXPECT_EQ(parts.objectPool->pools["jumpCash"].size(), 1u);
}

}  // namespace
}  // namespace game
