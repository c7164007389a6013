/*
 * Checks how long the pacer lets a frame last, given what was last drawn, when input came and the
 * current time. The cases feed timed events to a fresh pacer and compare the period with one over
 * the expected rate, using made-up times in seconds, so nothing sleeps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/FramePacer.h"

namespace engine::sdl {
namespace {

using Change = DrawList::Change;

TEST(FramePacerTest, TheFrameRateFallsWhenNothingMovesAndRisesAtOnceWithInput) {
    struct Event {
        double at;
        Change change;  // None with `input` set: a tap
        bool input = false;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        double now;
        int expectedRate;
    };
    const std::vector<Case> cases{
        {"something moves", {{10.0, Change::Motion}}, 10.0, 60},
        {"it moved a moment ago", {{10.0, Change::Motion}, {10.1, Change::None}}, 10.2, 60},
        {"only counters change",
         {{10.0, Change::Motion}, {10.5, Change::Content}},
         10.6,
         FramePacer::kContentRate},
        {"nothing changed for a while",
         {{10.0, Change::Content}, {12.0, Change::None}},
         12.0,
         FramePacer::kIdleRate},
        {"a tap after a still spell", {{10.0, Change::None}, {20.0, Change::None, true}}, 20.0, 60},
        {"never anything", {}, 100.0, FramePacer::kIdleRate},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        for (const Event& e : c.events) {
            // A tap goes in through Input alone; its change value is not passed on.
            if (e.input) {
                pacer.Input(e.at);
            } else {
                pacer.Drew(e.change, e.at);
            }
        }
        EXPECT_DOUBLE_EQ(pacer.Period(60, c.now), 1.0 / c.expectedRate) << c.what;
    }
    FramePacer slow;
    slow.Drew(Change::Motion, 1.0);
    EXPECT_DOUBLE_EQ(slow.Period(20, 1.0), 1.0 / 20) << "never faster than the game's own rate";
    // Four seconds on, the motion no longer counts, yet the game's own rate of 10 must still cap
    // the result, giving a period of 0.1.
    EXPECT_DOUBLE_EQ(slow.Period(10, 5.0), 1.0 / 10);
}

}  // namespace
}  // namespace engine::sdl
