/*
 * Checks how time stamps are measured against a clock. Differences stop at the ends of the 64-bit
 * range, and a stamp ahead of the clock is accepted only up to a tolerance. Each stamp goes
 * through Elapsed, Kept and Saved against one clock that stands still, so the three answers can be
 * compared.
 */
#include "game/data/ClockRule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/ManualClock.h"

namespace game::test {
namespace {

using engine::Clock;
using std::chrono::seconds;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(ClockRuleTest, DifferencesSaturateInsteadOfOverflowing) {
    struct Case {
        const char* name;
        std::int64_t from;
        std::int64_t to;
        std::int64_t between;
    };
    // The distance between kMin and kMax does not fit 64 bits, so the last two rows stop at the
    // end they run towards.
    const Case cases[] = {
        {"forward", 10, 25, 15},
        {"backward", 25, 10, -15},
        {"from the far past to the far future", kMin, kMax, kMax},
        {"from the far future to the far past", kMax, kMin, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClockRule::Between(Clock::TimePoint{seconds{c.from}}, Clock::TimePoint{seconds{c.to}}),
                  c.between);
    }
}

TEST(ClockRuleTest, StampsAheadAreKeptWithinTheToleranceAndNowBeyondIt) {
    const engine::ManualClock clock;
    // Writes the stamp through a second ManualClock, so its text has the same form as
    // clock.NowText() and can be compared as a string.
    const auto at = [&clock](seconds from) {
        engine::ManualClock other(clock.Now() + from);
        return other.NowText();
    };
    struct Case {
        const char* name;
        std::string stamp;
        std::int32_t elapsed;
        std::string kept;   // what Kept stores
        std::string saved;  // what Saved stores as the time of a save
    };
    const seconds tolerance = ClockRule::kSetBackTolerance;
    // Kept leaves past and unreadable stamps alone, while Saved replaces them with now. The
    // tolerance itself still counts as within. The century is 3153600000 seconds, more than a
    // signed 32-bit count holds, so Elapsed stops at 2147483647.
    const Case cases[] = {
        {"an hour ago", at(-seconds{3600}), 3600, at(-seconds{3600}), clock.NowText()},
        {"a day ahead", at(seconds{86400}), 0, at(seconds{86400}), at(seconds{86400})},
        {"just within the tolerance", at(tolerance), 0, at(tolerance), at(tolerance)},
        {"just past the tolerance", at(tolerance + seconds{1}), 0, clock.NowText(), clock.NowText()},
        {"a century ago", at(-seconds{std::int64_t{100} * 365 * 86400}),
         std::numeric_limits<std::int32_t>::max(), at(-seconds{std::int64_t{100} * 365 * 86400}),
         clock.NowText()},
        {"empty", "", 0, "", clock.NowText()},
        {"not a date", "yesterday", 0, "yesterday", clock.NowText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClockRule::Elapsed(c.stamp, clock), c.elapsed);
        EXPECT_EQ(ClockRule::Kept(c.stamp, clock), c.kept);
        EXPECT_EQ(ClockRule::Saved(c.stamp, clock), c.saved);
    }
}

}  // namespace
}  // namespace game::test
