#include "engine/core/FrameTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace engine {
namespace {

constexpr float kFrame = static_cast<float>(1.0 / 60.0);
constexpr float kInf = std::numeric_limits<float>::infinity();

// The timers as routines keep them, a frame at a time; a timer that stops moving never ends.
std::int64_t CountUp(float t, float step, float limit) {
    std::int64_t frames = 0;
    while (t < limit) {
        const float next = t + step;
        if (next == t) {
            return FrameTimer::kNever;
        }
        t = next;
        ++frames;
    }
    return frames;
}

std::int64_t CountDown(float t, float step, float limit) {
    std::int64_t frames = 0;
    while (t > limit) {
        const float next = t - step;
        if (next == t) {
            return FrameTimer::kNever;
        }
        t = next;
        ++frames;
    }
    return frames;
}

struct TimerCase {
    float start, step, limit;
};

// Durations of whole frames (where the float sum may land a hair either side of the limit), a
// frame time that is not a whole fraction, long timers, and timers that never end.
TEST(FrameTimerTest, CountsTheFramesOfATimerSteppedFrameByFrame) {
    const TimerCase cases[] = {
        {0.0f, kFrame, 1.0f},          {0.0f, kFrame, 0.5f},          {0.0f, kFrame, kFrame},
        {0.0f, kFrame, 2.0f * kFrame}, {0.0f, kFrame, 0.1f},          {0.0f, kFrame, 3.3f},
        {0.0f, kFrame, 59.5f},         {kFrame, kFrame, 1.0f},        {0.0f, 0.0137f, 1.0f},
        {0.0f, kFrame, 1e-9f},         {0.0f, kFrame, 0.0f},          {0.5f, kFrame, 0.25f},
        {0.0f, kFrame, 3600.0f},       {0.0f, kFrame, 1e7f},          {0.0f, 0.0f, 1.0f},
        {0.0f, kFrame, kInf},          {0.0f, kFrame, std::nanf("")}, {-2.0f, kFrame, -1.0f},
    };
    for (const TimerCase& c : cases) {
        EXPECT_EQ(FrameTimer::FramesToReach(c.start, c.step, c.limit), CountUp(c.start, c.step, c.limit))
            << c.start << " + " << c.step << " to " << c.limit;
        EXPECT_EQ(FrameTimer::FramesToFall(c.limit, c.step, c.start), CountDown(c.limit, c.step, c.start))
            << c.limit << " - " << c.step << " to " << c.start;
    }
    EXPECT_EQ(FrameTimer::FramesToReach(0.0f, kFrame, 1e7f), FrameTimer::kNever);
}

TEST(FrameTimerTest, AgreesWithSteppingOverManyDurations) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> seconds(0.0f, 30.0f);
    for (int i = 0; i < 4000; ++i) {
        // Half of them on a whole number of frames, where rounding decides.
        const float limit = i % 2 == 0 ? seconds(random) : static_cast<float>(i / 2) * kFrame;
        ASSERT_EQ(FrameTimer::FramesToReach(0.0f, kFrame, limit), CountUp(0.0f, kFrame, limit)) << limit;
        ASSERT_EQ(FrameTimer::FramesToFall(limit, kFrame, 0.0f), CountDown(limit, kFrame, 0.0f)) << limit;
    }
}

}  // namespace
}  // namespace engine
