#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
namespace {

struct Host : Behaviour {};

class RoutineTest : public ::testing::Test {
  protected:
    std::vector<std::string> trace;
    App app;
    Scene& scene = app.CreateScene("test");
    Host& host = scene.CreateObject("host").AddComponent<Host>();

    std::string Frame() const { return std::to_string(app.time().frameCount); }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    auto r = [this]() -> Routine {
        trace.push_back("a" + Frame());
        co_await NextFrame{};
        trace.push_back("b" + Frame());
        co_await NextFrame{};
        trace.push_back("c" + Frame());
    };
    host.StartRoutine(r());
    EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
    app.StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b1", "c2"}));
    EXPECT_EQ(app.routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitEndsOnTheFrameThatReachesTheTime) {
    struct Case {
        double seconds;
        std::uint64_t frame;  // at 60 frames per second
    };
    for (const Case c : {Case{0.0, 1}, Case{1.0 / 60.0, 1}, Case{0.5, 30}, Case{0.51, 31}, Case{2.0, 120}}) {
        std::uint64_t woke = 0;
        App local;
        Host& h = local.CreateScene("s").CreateObject("h").AddComponent<Host>();
        auto r = [&]() -> Routine {
            co_await Wait{c.seconds};
            woke = local.time().frameCount;
        };
        h.StartRoutine(r());
        local.StepFrames(200);
        EXPECT_EQ(woke, c.frame) << c.seconds;
    }
}

TEST_F(RoutineTest, RoutinesDueTogetherRunInTheOrderTheyWereStarted) {
    // However their waits were queued, the routines due in one frame run in the order of their
    // slots, the order they were started in: the chain's figures depend on it.
    auto r = [this](std::string name, std::vector<double> waits) -> Routine {
        for (const double w : waits) {
            co_await Wait{w};
            trace.push_back(name + Frame());
        }
    };
    host.StartRoutine(r("a", {3.0 / 60.0}));
    host.StartRoutine(r("b", {1.0 / 60.0, 2.0 / 60.0}));
    host.StartRoutine(r("c", {0.5 / 60.0, 0.5 / 60.0, 0.5 / 60.0}));
    app.StepFrames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"b1", "c1", "c2", "a3", "b3", "c3"}));
}

TEST_F(RoutineTest, ManyRoutinesDueInOneFrameRunInSlotOrder) {
    // More than a few words' worth of slots fall due in one long frame, queued in the reverse of
    // their slot order and some beyond the ring; one is stopped while it waits and one is
    // stopped in the frame by a routine that runs before it. The rest run in slot order.
    constexpr int kRoutines = 150;
    std::vector<int> order;
    std::vector<RoutineHandle> handles;
    auto r = [&](int id) -> Routine {
        co_await Wait{static_cast<double>(kRoutines - id) * 0.3};
        order.push_back(id);
        if (id == 10) {
            host.StopRoutine(handles[120]);
        }
    };
    for (int id = 0; id < kRoutines; ++id) {
        handles.push_back(host.StartRoutine(r(id)));
    }
    host.StopRoutine(handles[70]);
    app.Step(60.0);
    std::vector<int> expected;
    for (int id = 0; id < kRoutines; ++id) {
        if (id != 70 && id != 120) {
            expected.push_back(id);
        }
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(app.routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStartsManyMoreDoesNotDisturbTheOthersDueInItsFrame) {
    // The first routine due starts so many that the scheduler must make room for them while
    // the others of the frame are still to run.
    int resumed = 0;
    int started = 0;
    auto idle = [&]() -> Routine {
        ++started;
        co_await Wait{10.0};
    };
    auto spawner = [&]() -> Routine {
        co_await NextFrame{};
        ++resumed;
        for (int i = 0; i < 500; ++i) {
            host.StartRoutine(idle());
        }
    };
    auto other = [&]() -> Routine {
        co_await NextFrame{};
        ++resumed;
    };
    host.StartRoutine(spawner());
    for (int i = 0; i < 20; ++i) {
        host.StartRoutine(other());
    }
    app.Step();
    EXPECT_EQ(resumed, 21);
    EXPECT_EQ(started, 500);
    EXPECT_EQ(app.routines().Count(), 500u);
}

TEST_F(RoutineTest, AStoppedWaitDoesNotWakeTheRoutineThatTakesItsSlot) {
    int early = 0;
    int late = 0;
    auto r = [](int& count, double seconds) -> Routine {
        co_await Wait{seconds};
        ++count;
        co_await Wait{seconds};
        ++count;
    };
    RoutineHandle first = host.StartRoutine(r(early, 0.5));
    const std::uint32_t slot = first.index;
    host.StopRoutine(first);
    const RoutineHandle second = host.StartRoutine(r(late, 1.0));
    EXPECT_EQ(second.index, slot) << "the slot is reused";
    app.StepSeconds(0.75);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 0) << "the stopped routine's wake-up at 0.5 s is not the new one's";
    app.StepSeconds(0.25);
    EXPECT_EQ(late, 1);
    app.StepSeconds(1.0);
    EXPECT_EQ(late, 2);
}

TEST_F(RoutineTest, EachWaitEndsOnItsFrameInStartOrderWhateverItsLength) {
    // Waits of no time, of whole frames, of a few seconds and of more than the half minute the
    // scheduler keeps close at hand, over frames of uneven length and one frame longer than any
    // wait; two routines are stopped while they wait beside others. Each wait must end on the
    // first frame after it began whose time reaches its end, and the routines due in one frame
    // must run in the order they were started, as this plain model of the rule has it.
    const std::vector<double> waits = {0.0,  1.0 / 60.0, 0.25,  1.0, 7.5,       31.99,
                                       32.0, 45.0,       100.0, 0.5, 2.0 / 60.0};
    constexpr int kRoutines = 24;
    constexpr int kRounds = 12;
    std::vector<double> steps;
    for (int i = 0; i < 9000; ++i) {
        steps.push_back(i % 7 == 3 ? 1.0 / 30.0 : 1.0 / 60.0);
    }
    steps[4000] = 70.0;  // past every wait at once
    auto waitOf = [&](int id, int round) {
        return waits[static_cast<std::size_t>(id * 5 + round) % waits.size()];
    };
    auto stopped = [](int id) { return id == 5 || id == 17; };
    constexpr std::size_t kStopFrame = 50;

    // The model: every routine's end of wait, checked in start order each frame.
    std::vector<std::string> expected;
    {
        std::vector<double> end(kRoutines);
        std::vector<std::size_t> begun(kRoutines, 0);
        std::vector<int> round(kRoutines, 0);
        for (int id = 0; id < kRoutines; ++id) {
            end[static_cast<std::size_t>(id)] = waitOf(id, 0);
        }
        double time = 0.0;
        for (std::size_t f = 1; f <= steps.size(); ++f) {
            time += steps[f - 1];
            for (int id = 0; id < kRoutines; ++id) {
                const auto k = static_cast<std::size_t>(id);
                if (round[k] == kRounds || (stopped(id) && f > kStopFrame)) {
                    continue;
                }
                if (f > begun[k] && time >= end[k] - 1e-6) {
                    expected.push_back(std::to_string(id) + "@" + std::to_string(f));
                    ++round[k];
                    end[k] = time + waitOf(id, round[k]);
                    begun[k] = f;
                }
            }
        }
    }

    auto r = [&](int id) -> Routine {
        for (int k = 0; k < kRounds; ++k) {
            co_await Wait{waitOf(id, k)};
            trace.push_back(std::to_string(id) + "@" + Frame());
        }
    };
    std::vector<RoutineHandle> handles;
    for (int id = 0; id < kRoutines; ++id) {
        handles.push_back(host.StartRoutine(r(id)));
    }
    for (std::size_t f = 1; f <= steps.size(); ++f) {
        app.Step(steps[f - 1]);
        if (f == kStopFrame) {
            host.StopRoutine(handles[5]);
            host.StopRoutine(handles[17]);
        }
    }
    EXPECT_EQ(trace, expected);
}

TEST_F(RoutineTest, LongWaitsDoNotDriftAfterManyFrames) {
    app.StepFrames(1'000'000);  // about 4.6 hours of game time
    std::uint64_t woke = 0;
    auto r = [&]() -> Routine {
        co_await Wait{3.0};
        woke = app.time().frameCount;
    };
    const std::uint64_t start = app.time().frameCount;
    host.StartRoutine(r());
    app.StepFrames(400);
    EXPECT_EQ(woke - start, 180u);
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsCaller) {
    auto walk = [this](int n) -> Routine {
        for (int i = 0; i < n; ++i) {
            trace.push_back("walk" + Frame());
            co_await NextFrame{};
        }
    };
    auto trip = [&, this]() -> Routine {
        co_await walk(2);
        trace.push_back("cook" + Frame());
        co_await Wait{1.0 / 60.0};
        co_await walk(1);
        trace.push_back("done" + Frame());
    };
    host.StartRoutine(trip());
    app.StepFrames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"walk0", "walk1", "cook2", "walk3", "done4"}));
}

TEST_F(RoutineTest, StopByHandleEndsItAndDestroysItsFrame) {
    struct Marker {
        bool* gone;
        ~Marker() { *gone = true; }
    };
    bool gone = false;
    int steps = 0;
    auto r = [&]() -> Routine {
        Marker m{&gone};
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    RoutineHandle h = host.StartRoutine(r());
    app.StepFrames(2);
    EXPECT_TRUE(host.RoutineRunning(h));
    RoutineHandle copy = h;
    host.StopRoutine(h);
    EXPECT_TRUE(h.Empty());
    EXPECT_TRUE(gone);
    EXPECT_FALSE(host.RoutineRunning(copy));
    app.StepFrames(2);
    EXPECT_EQ(steps, 3);
    host.StopRoutine(copy);  // a stale handle does nothing
}

TEST_F(RoutineTest, StaleHandleDoesNotStopALaterRoutineInTheSameSlot) {
    auto once = []() -> Routine { co_return; };
    RoutineHandle first = host.StartRoutine(once());
    int steps = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    RoutineHandle second = host.StartRoutine(forever());
    host.StopRoutine(first);
    app.StepFrames(2);
    EXPECT_TRUE(host.RoutineRunning(second));
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    int after = 0;
    auto r = [&]() -> Routine {
        co_await NextFrame{};
        host.StopRoutine(self);
        ++after;  // runs on: the stop takes effect when the routine next waits
        co_await NextFrame{};
        ++after;
    };
    self = host.StartRoutine(r());
    app.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(app.routines().Count(), 0u);
}

TEST_F(RoutineTest, OwnerDestroyedStopsItsRoutinesAtTheEndOfTheFrame) {
    int steps = 0;
    auto r = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    host.StartRoutine(r());
    Host& other = scene.CreateObject("other").AddComponent<Host>();
    int otherSteps = 0;
    auto r2 = [&]() -> Routine {
        for (;;) {
            ++otherSteps;
            co_await NextFrame{};
        }
    };
    other.StartRoutine(r2());
    Destroy(host.object());
    app.Step();  // still resumed in the frame of the destroy
    app.StepFrames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(otherSteps, 5);
}

TEST_F(RoutineTest, RoutineStartedDuringAFrameFirstResumesNextFrame) {
    struct Starter : Behaviour {
        std::vector<std::uint64_t>* frames = nullptr;
        bool started = false;
        void Update() override {
            if (started) {
                return;
            }
            started = true;
            StartRoutine(Later());
        }
        Routine Later() {
            co_await NextFrame{};
            frames->push_back(time().frameCount);
        }
    };
    std::vector<std::uint64_t> frames;
    Starter& s = scene.CreateObject("s").AddComponent<Starter>();
    s.frames = &frames;
    app.StepFrames(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2}));
}

// A worker that loops trip after trip, going on after each trip either as a new routine it
// starts (StartRoutine, then co_return) or with StartAnew: the frame loop must not tell the two
// apart. Beside it, routines come and go so that slots are freed and taken all the time: the
// trace has the order of the resumes in each frame and the slot each new routine gets.
std::vector<std::string> WorkerTrace(bool anew) {
    std::vector<std::string> trace;
    App app;
    Host& host = app.CreateScene("s").CreateObject("h").AddComponent<Host>();
    const auto frame = [&] { return std::to_string(app.time().frameCount); };
    const auto started = [&](const std::string& name, RoutineHandle h) {
        trace.push_back(name + "#" + std::to_string(h.index) + "@" + frame());
    };
    auto brief = [&](std::string name, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
            trace.push_back(name + "@" + frame());
        }
    };
    std::function<Routine(int)> worker;
    worker = [&](int trip) -> Routine {
        for (;; ++trip) {
            trace.push_back("w" + std::to_string(trip) + "@" + frame());
            // The first step of a trip starts a routine: it must not get the slot the worker
            // is leaving, which is freed only after this step.
            if (trip > 0) {
                started("b", host.StartRoutine(brief("b", 1 + trip % 3)));
            }
            co_await Wait{(1 + trip % 2) / 60.0};
            trace.push_back("w" + std::to_string(trip) + "'@" + frame());
            co_await NextFrame{};
            if (trip == 6) {
                co_return;
            }
            if (!anew) {
                host.StartRoutine(worker(trip + 1));
                co_return;
            }
            co_await StartAnew{};
        }
    };
    started("a", host.StartRoutine(brief("a", 4)));
    host.StartRoutine(worker(0));
    started("c", host.StartRoutine(brief("c", 9)));
    for (int f = 0; f < 24; ++f) {
        if (f % 4 == 1) {
            started("d", host.StartRoutine(brief("d", 2)));
        }
        app.Step();
    }
    trace.push_back("left " + std::to_string(app.routines().Count()));
    return trace;
}

TEST_F(RoutineTest, StartAnewRunsAsTheRoutineItWouldStart) {
    const std::vector<std::string> started = WorkerTrace(false);
    EXPECT_EQ(WorkerTrace(true), started);
    EXPECT_EQ(started.back(), "left 0");
}

TEST_F(RoutineTest, StartAnewEndsTheRoutineOnceItsOwnerIsDestroyed) {
    struct Marker {
        int* gone;
        ~Marker() { ++*gone; }
    };
    int gone = 0;
    int trips = 0;
    auto r = [&]() -> Routine {
        Marker m{&gone};
        for (;;) {
            ++trips;
            co_await NextFrame{};
            if (trips == 2) {
                Destroy(host.object());
            }
            co_await StartAnew{};
        }
    };
    host.StartRoutine(r());
    app.StepFrames(3);
    EXPECT_EQ(trips, 2);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(app.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartAnewThatEndsOrIsStoppedBeforeItsNextWaitDestroysTheFrameOnce) {
    struct Marker {
        int* gone;
        ~Marker() { ++*gone; }
    };
    for (const bool stop : {false, true}) {
        int gone = 0;
        int after = 0;
        App local;
        Host& h = local.CreateScene("s").CreateObject("h").AddComponent<Host>();
        auto r = [&]() -> Routine {
            Marker m{&gone};
            co_await NextFrame{};
            co_await StartAnew{};
            ++after;
            if (stop) {
                h.StopAllRoutines();  // both slots are on the call stack: ends at the next wait
                co_await NextFrame{};
                ++after;
            }
        };
        h.StartRoutine(r());
        local.StepFrames(3);
        EXPECT_EQ(after, 1) << stop;
        EXPECT_EQ(gone, 1) << stop;
        EXPECT_EQ(local.routines().Count(), 0u) << stop;
    }
}

TEST_F(RoutineTest, DestroyedOwnerCannotStartRoutines) {
    Destroy(host.object());
    auto r = []() -> Routine { co_await NextFrame{}; };
    EXPECT_TRUE(host.StartRoutine(r()).Empty());
}

}  // namespace
}  // namespace engine
