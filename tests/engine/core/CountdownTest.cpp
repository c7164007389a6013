/*
 * Checks the order and timing of a Countdown's hooks for each place where it can lower its owner's
 * counter. Owner writes a line for every hook, with the counter and the game time, and the tests
 * compare these traces. The countdown works on the owner's own counter, so a test can change it
 * from outside while the countdown waits.
 */
#include "engine/core/Countdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// An owner whose hooks write what they see: the hook, the counter, and the whole seconds of
// game time at that moment.
struct Owner : Behaviour {
    std::int32_t counter = 0;
    std::vector<std::string> trace;
    Countdown countdown;

    explicit Owner(Countdown::Decrement decrement) : countdown(*this, decrement) {
        countdown.onStart = [this] { Note("start"); };
        countdown.onTick = [this] { Note("tick"); };
        countdown.onWaited = [this] { Note("waited"); };
        countdown.onDone = [this] { Note("done"); };
    }
    void Note(const char* what) {
        // Rounded, because a frame need not fall exactly on the full second.
        trace.push_back(std::string(what) + " " + std::to_string(counter) + " @" +
                        std::to_string(std::lround(time().time)));
    }
};

class CountdownTest : public ::testing::Test {
  protected:
    App app;
    // Made from app, so app has to be declared first.
    Scene& scene = app.CreateScene("test");

    Owner& MakeOwner(Countdown::Decrement decrement) {
        return scene.CreateObject("owner").AddComponent<Owner>(decrement);
    }
};

TEST_F(CountdownTest, EachPlaceOfTheDecrementKeepsItsOrderOfHooksAndWaits) {
    using D = Countdown::Decrement;
    struct Case {
        D decrement;
        // BeforeWait and AfterWait leave the same trace; only the counter read halfway through the
        // first wait, 1 against 2, tells them apart.
        std::int32_t duringFirstWait;  // what a reader of the counter sees between two ticks
        std::vector<std::string> trace;
    };
    const std::vector<Case> cases = {
        {D::AtStart, 1, {"start 2 @0", "tick 1 @0", "waited 1 @1", "tick 0 @1", "waited 0 @2", "done 0 @2"}},
        {D::BeforeWait,
         1,
         {"start 2 @0", "tick 2 @0", "waited 1 @1", "tick 1 @1", "waited 0 @2", "done 0 @2"}},
        {D::AfterWait,
         2,
         {"start 2 @0", "tick 2 @0", "waited 1 @1", "tick 1 @1", "waited 0 @2", "done 0 @2"}},
    };
    for (const Case& c : cases) {
        App local;
        Owner& owner = local.CreateScene("s").CreateObject("o").AddComponent<Owner>(c.decrement);
        owner.counter = 2;
        owner.countdown.Start(owner.counter);
        local.StepSeconds(0.5);
        EXPECT_EQ(owner.counter, c.duringFirstWait) << static_cast<int>(c.decrement);
        // Half a second plus three is well past the two seconds a counter of 2 takes, so the trace
        // is complete.
        local.StepSeconds(3.0);
        EXPECT_EQ(owner.trace, c.trace) << static_cast<int>(c.decrement);
    }
}

TEST_F(CountdownTest, ACounterAtZeroEndsAtOnceAndACutCounterEndsAtTheNextTick) {
    Owner& owner = MakeOwner(Countdown::Decrement::AfterWait);
    owner.countdown.Start(owner.counter);
    EXPECT_EQ(owner.trace, (std::vector<std::string>{"start 0 @0", "done 0 @0"}));

    // Time away cuts the counter while the countdown waits: it ends when it next looks.
    Owner& cut = MakeOwner(Countdown::Decrement::BeforeWait);
    cut.counter = 100;
    const RoutineHandle handle = cut.countdown.Start(cut.counter);
    app.StepSeconds(0.5);
    // The counter stood at 99 after the first tick. Set to 0 during the wait, it is noticed at
    // second 1, and no further tick comes.
    cut.counter = 0;
    app.StepSeconds(2.0);
    EXPECT_EQ(cut.trace,
              (std::vector<std::string>{"start 100 @0", "tick 100 @0", "waited 0 @1", "done 0 @1"}));
    EXPECT_FALSE(cut.RoutineRunning(handle));
}

TEST_F(CountdownTest, StoppedByItsHandleOrWithItsOwnerItCallsNoMoreHooks) {
    Owner& stopped = MakeOwner(Countdown::Decrement::AfterWait);
    stopped.counter = 10;
    RoutineHandle handle = stopped.countdown.Start(stopped.counter);
    app.StepSeconds(1.5);
    // Stopped halfway through the second wait: one decrement was made, from 10 to 9, and the one
    // due at second 2 is dropped.
    stopped.StopRoutine(handle);
    app.StepSeconds(3.0);
    EXPECT_EQ(stopped.counter, 9);
    EXPECT_EQ(stopped.trace.back(), "tick 9 @1");

    Owner& destroyed = MakeOwner(Countdown::Decrement::AfterWait);
    destroyed.counter = 10;
    destroyed.countdown.Start(destroyed.counter);
    Destroy(destroyed.object());
    app.StepSeconds(3.0);
    // Destroying the owner removes its routine from the app too, so none is left to run.
    EXPECT_EQ(app.routines().Count(), 0u);

    // An owner that is gone cannot start it: not even onStart runs.
    Owner& gone = MakeOwner(Countdown::Decrement::AfterWait);
    Destroy(gone.object());
    gone.counter = 5;
    // An empty handle tells the caller that no routine was started.
    EXPECT_TRUE(gone.countdown.Start(gone.counter).Empty());
    EXPECT_TRUE(gone.trace.empty());
}

}  // namespace
}  // namespace engine
