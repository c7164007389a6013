// The game's pace as the balance bot plays it: four hours of `stockpot-sim play` on each seed,
// checked against the pace targets, so that a change to the tuning, the chain or the bot that
// slows the game down fails here.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "support/CommandRun.h"

namespace {

// The pace targets, in seconds of play: the first manager is hired within five minutes, the
// first barrier is reached and opened within the first hour, and in the first four hours no
// wait between two purchases reaches nine and a half minutes (half a minute below the ten a
// player waits at most, so that a small change elsewhere does not tip a seed over).
constexpr int kFirstManagerBelow = 5 * 60;
constexpr int kFirstBarrierReachedBelow = 60 * 60;
constexpr int kFirstBarrierOpenedBelow = 60 * 60;
constexpr int kLongestWaitBelow = 9 * 60 + 30;

testsupport::CommandRun Play(int seed) {
    return testsupport::RunCommand(std::string(STOCKPOT_SIM) + " play --hours 4 --seed " +
                                   std::to_string(seed) + " 2>&1");
}

// The time written as H:MM:SS right after `label` in the run's summary, in seconds; nothing
// when the label is missing or the moment was "not reached".
std::optional<int> TimeAfter(const std::string& out, const std::string& label) {
    const std::size_t at = out.find(label);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    int h = 0, m = 0, s = 0;
    if (std::sscanf(out.c_str() + at + label.size(), "%d:%d:%d", &h, &m, &s) != 3) {
        return std::nullopt;
    }
    return (h * 60 + m) * 60 + s;
}

class PaceTest : public ::testing::TestWithParam<int> {};

TEST_P(PaceTest, FourHoursMeetThePaceTargets) {
    const testsupport::CommandRun run = Play(GetParam());
    ASSERT_EQ(run.status, 0) << run.out;
    const struct {
        const char* label;
        int below;
    } targets[] = {
        {"first manager ", kFirstManagerBelow},
        {"first barrier reached ", kFirstBarrierReachedBelow},
        {"first barrier opened ", kFirstBarrierOpenedBelow},
        {"longest wait between purchases in the first 4:00:00: ", kLongestWaitBelow},
    };
    for (const auto& target : targets) {
        const std::optional<int> t = TimeAfter(run.out, target.label);
        ASSERT_TRUE(t.has_value()) << "no time after \"" << target.label << "\" in:\n" << run.out;
        EXPECT_LT(*t, target.below) << target.label << "\n" << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PaceTest, ::testing::Range(1, 7),
                         [](const ::testing::TestParamInfo<int>& seed) {
                             return "Seed" + std::to_string(seed.param);
                         });

}  // namespace
