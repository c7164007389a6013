/*
 * Checks the text form of a moment in both directions: Format shifts a UTC time by an offset and
 * writes both, and Parse turns such text back into the UTC moment or gives no value. Expected
 * texts are written out by hand except in the round trip, which feeds Format's output to Parse.
 */
#include "engine/platform/DateTimeText.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/platform/ManualClock.h"

namespace engine {
namespace {

using namespace std::chrono;

TEST(DateTimeTextTest, FormatsLocalTimeWithItsOffset) {
    // The moment is UTC and the offset is added to get the local fields: 21:14:13 plus three hours
    // is 00:14:13 on the next day.
    const sys_seconds moment = sys_days{2026y / 12 / 29} + 21h + 14min + 13s;
    EXPECT_EQ(DateTimeText::Format(moment, 1h), "2026-12-29T22:14:13+01:00");
    EXPECT_EQ(DateTimeText::Format(moment, -5h - 30min), "2026-12-29T15:44:13-05:30");
    EXPECT_EQ(DateTimeText::Format(moment, 3h), "2026-12-30T00:14:13+03:00");
    EXPECT_EQ(DateTimeText::Format(moment, 0s), "2026-12-29T21:14:13+00:00");
}

// The fields keep their widths at the edges of their ranges, and a year or an offset too wide
// for them is written wider rather than cut.
TEST(DateTimeTextTest, FormatsEveryFieldAtItsWidth) {
    // An offset's odd seconds move the time but are not printed, so 1h 30s gives 01:00:30+01:00.
    // An offset of -99:59 takes midnight on 1 June back to 20:01 on 27 May.
    const std::vector<std::tuple<sys_seconds, seconds, const char*>> cases{
        {sys_days{0y / 1 / 1} + 0s, 0s, "0000-01-01T00:00:00+00:00"},
        {sys_days{999y / 9 / 9} + 9h + 9min + 9s, 9min, "0999-09-09T09:18:09+00:09"},
        {sys_days{9999y / 12 / 31} + 23h + 59min + 59s, 0s, "9999-12-31T23:59:59+00:00"},
        {sys_days{10000y / 1 / 1} + 0s, 0s, "10000-01-01T00:00:00+00:00"},
        {sys_days{-1y / 1 / 1} + 0s, 0s, "-001-01-01T00:00:00+00:00"},
        {sys_days{2026y / 6 / 1} + 0s, seconds{1h + 30s}, "2026-06-01T01:00:30+01:00"},
        {sys_days{2026y / 6 / 1} + 0s, seconds{-99h - 59min}, "2026-05-27T20:01:00-99:59"},
        {sys_days{2026y / 6 / 1} + 0s, seconds{100h}, "2026-06-05T04:00:00+100:00"},
    };
    for (const auto& [moment, offset, text] : cases) {
        EXPECT_EQ(DateTimeText::Format(moment, offset), text);
    }
}

TEST(DateTimeTextTest, ReadsBackTheSameMomentFromAnyOffset) {
    // A leap day's last second makes positive offsets carry into March: at +14:00 the text reads
    // 13:59:59 on 1 March.
    const sys_seconds moment = sys_days{2024y / 2 / 29} + 23h + 59min + 59s;
    for (seconds offset : {0s, seconds{1h}, seconds{-8h}, seconds{5h + 45min}, seconds{14h}}) {
        const auto back = DateTimeText::Parse(DateTimeText::Format(moment, offset));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, moment);
    }
    EXPECT_EQ(DateTimeText::Parse("2024-02-29T23:59:59Z"), moment);
}

TEST(DateTimeTextTest, RefusesAnythingElse) {
    // Each text breaks one thing, such as the separator, a field's range, the offset's form or the
    // end of the text. Parse takes fewer offsets than Format writes: +14:00 is read back above,
    // +19:00 is refused.
    for (const char* text :
         {"", "2026-12-29", "2026-12-29 22:14:13+01:00", "2026-13-01T00:00:00+00:00",
          "2026-02-30T00:00:00+00:00", "2026-12-29T24:00:00+00:00", "2026-12-29T22:60:00+00:00",
          "2026-12-29T22:14:13+19:00", "2026-12-29T22:14:13+01:60", "2026-12-29T22:14:13+0100",
          "2026-12-29T22:14:13+01:00x", "12/29/2026 10:14:13 PM", "2026-12-29T22:14:1a+01:00"}) {
        EXPECT_FALSE(DateTimeText::Parse(text).has_value()) << text;
    }
}

TEST(DateTimeTextTest, ClockTextUsesItsOffset) {
    ManualClock clock(sys_days{2026y / 1 / 1} + 0h, seconds{-1h});
    EXPECT_EQ(clock.NowText(), "2025-12-31T23:00:00-01:00");
}

}  // namespace
}  // namespace engine
