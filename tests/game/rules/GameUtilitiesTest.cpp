#include "game/rules/GameUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/ManualClock.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using Currencies = GameUtilities::Currencies;
using DateTime = GameUtilities::DateTime;

TEST(GameUtilitiesTest, ShortCashForm) {
    struct Case {
        double input;
        const char* text;
    };
    // The formatter does not settle on this grid of cases and comments (each run lays it out
    // again), so it is kept as written.
    // clang-format off
    const Case cases[] = {
        {0, "0"},           {-1500.5, "-1500"},  // negative amounts are never shortened; halves go to even
        {2.5, "2"},         {3.5, "4"},         {999.4, "999"},  {999.5, "1000"},  // below T0 the amount is
                                                                                   // only rounded
        {1000, "1K"},       {1234, "1.23K"},    {1235, "1.24K"},  // 1.235 is stored just above the half
        {12500, "12.5K"},   {99999, "100K"},     // c = 99.999 rounds up to 100.00 but stays on K
        {100000, "100K"},   {123450, "123.4K"},  // halves to even at one decimal
        {999949, "999.9K"}, {999999, "1M"},      // rounding up to a thousand K moves to the next suffix
        {1e6, "1M"},        {2.5e9, "2.5B"},    {1e12, "1T"},    {1e15, "1aa"},   {4.2e16, "42aa"},
        {1e90, "1az"},      {9.99e92, "999az"}, {1e93, "1000"},  // beyond the table: units of the last
                                                                 // suffix, no suffix
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(Currencies::Convert(c.input), c.text) << c.input;
    }
    EXPECT_EQ(Currencies::format.size(), 30u);
    for (std::size_t a = 0; a < Currencies::format.size(); ++a) {
        EXPECT_EQ(Currencies::format[a].size(), a < 4 ? 1u : 2u);
        // Each power B^(a+1) switches to suffix a; just below it stays on the suffix before.
        const double power = std::pow(1000.0, static_cast<double>(a + 1));
        EXPECT_EQ(Currencies::Convert(power), "1" + std::string(Currencies::format[a]));
    }
}

TEST(GameUtilitiesTest, ScientificCashForm) {
    struct Case {
        double input;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-1500.5, "-1500"},  // below T0, and negative amounts, as in the short form
        {999.4, "999"},
        {999.5, "1000"},
        {1000, "1e3"},
        {1234, "1.23e3"},
        {12500, "1.25e4"},
        {99999, "1e5"},  // 9.9999 rounds up to 10: the next power
        {999999, "1e6"},
        {1.5e6, "1.5e6"},
        {9.99e9, "9.99e9"},
        {9.996e9, "1e10"},      // rounds up to the next power, which has two digits
        {2.1712e14, "2.2e14"},  // a power of two digits takes one decimal less
        {1e18, "1e18"},         // 1e18 / 1e18 is a hair off one in floating point
        {1e90, "1e90"},         // the short form's last suffix: "1az"
        {1e93, "1e93"},         // beyond the short form's table
        {1.7976931348623157e308, "2e308"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Currencies::Convert(c.input, Notation::Scientific), c.text) << c.input;
    }
    // Without a game loaded the player's notation is the short one.
    EXPECT_EQ(Currencies::Convert(1.5e6), "1.5M");
    EXPECT_EQ(Currencies::Convert(1.5e6, Notation::Short), "1.5M");
}

TEST(GameUtilitiesTest, ShortDurationNamesAtMostTwoUnits) {
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "0s"},       {59, "59s"},      {60, "1m"},   {61, "1m1s"},  {3599, "59m59s"},
        {3600, "1h"},    {3660, "1h1m"},   {3601, "1h"}, {86400, "1d"}, {86400 + 300, "1d"},
        {90000, "1d1h"}, {200000, "2d7h"}, {-5, "-5s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::Convert(c.seconds), c.text) << c.seconds;
    }
}

// The short cash form as printf writes it, to hold the digit-by-digit writer against.
std::string ShortByPrintf(double input) {
    if (input < 1000.0) {
        return GameUtilities::DecimalText(std::nearbyint(input), 0);
    }
    double c = input;
    for (std::size_t a = 0; a < Currencies::format.size(); ++a) {
        c = input / std::pow(1000.0, static_cast<double>(a + 1));
        if (c < 1000.0) {
            const int digits = c >= 100.0 ? 1 : 2;
            const double scale = digits == 1 ? 10.0 : 100.0;
            const double shown = std::nearbyint(c * scale) / scale;
            if (shown >= 1000.0 && a + 1 < Currencies::format.size()) {
                return "1" + std::string(Currencies::format[a + 1]);
            }
            return GameUtilities::DecimalText(shown, digits) + std::string(Currencies::format[a]);
        }
    }
    return GameUtilities::DecimalText(c, 2);
}

TEST(GameUtilitiesTest, CashTextsMatchPrintfAndReachTheWidgetUnchanged) {
    std::vector<double> inputs = {
        -1e15,
        -1e20,
        -9.999999999999999e30,
        -1e31,
        -1e40,
        -1e300,  // negatives too long to shorten
        1e93,
        1e200,
        1.7976931348623157e308,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    // Amounts from one to past the table, at steps that land on every rounding boundary now
    // and then, and the amounts a hair either side of each suffix's power.
    for (double x = 1.0; x < 1e95; x *= 1.003) {
        inputs.push_back(x);
        inputs.push_back(std::floor(x) + 0.5);
    }
    for (std::size_t a = 1; a <= Currencies::format.size() + 1; ++a) {
        const double power = std::pow(1000.0, static_cast<double>(a));
        inputs.push_back(std::nextafter(power, 0.0));
        inputs.push_back(power * 0.9995);
        inputs.push_back(power * 0.99995);
    }
    engine::ui::Text text;
    for (const double input : inputs) {
        const std::string shown = Currencies::Convert(input, Notation::Short);
        if (!std::isnan(input)) {  // NaN has no printf reference
            ASSERT_EQ(shown, ShortByPrintf(input)) << input;
        }
        Currencies::ToText(&text, input);
        ASSERT_EQ(text.text(), shown) << input;
        ASSERT_EQ(text.text(), Currencies::Convert(input)) << input;
    }
    EXPECT_EQ(Currencies::Convert(std::numeric_limits<double>::quiet_NaN()), "0");
    Currencies::ToText(nullptr, 1.0);
}

TEST(GameUtilitiesTest, DurationsMatchPrintfAndReachTheWidgetUnchanged) {
    auto byPrintf = [](std::int32_t s) {
        const std::int32_t d = s / 86400, h = (s % 86400) / 3600, m = (s % 3600) / 60, r = s % 60;
        char buffer[64];
        if (d > 0) {
            std::snprintf(buffer, sizeof buffer, h > 0 ? "%dd%dh" : "%dd", d, h);
        } else if (h > 0) {
            std::snprintf(buffer, sizeof buffer, m > 0 ? "%dh%dm" : "%dh", h, m);
        } else if (m > 0) {
            std::snprintf(buffer, sizeof buffer, r > 0 ? "%dm%ds" : "%dm", m, r);
        } else {
            std::snprintf(buffer, sizeof buffer, "%ds", r);
        }
        return std::string(buffer);
    };
    std::vector<std::int32_t> inputs = {std::numeric_limits<std::int32_t>::max(),
                                        std::numeric_limits<std::int32_t>::min(), -86400 * 3 - 5};
    for (std::int32_t s = -4000; s <= 200000; ++s) {
        inputs.push_back(s);
    }
    for (std::int64_t s = 200000; s < std::numeric_limits<std::int32_t>::max(); s = s * 3 / 2 + 7) {
        inputs.push_back(static_cast<std::int32_t>(s));
    }
    engine::ui::Text text;
    std::string line = "in ";
    for (const std::int32_t s : inputs) {
        const std::string shown = DateTime::Convert(s);
        ASSERT_EQ(shown, byPrintf(s)) << s;
        DateTime::ToText(&text, s);
        ASSERT_EQ(text.text(), shown) << s;
        line.resize(3);
        DateTime::Append(s, line);
        ASSERT_EQ(line, "in " + shown) << s;
    }
    DateTime::ToText(nullptr, 1);
}

TEST(GameUtilitiesTest, SecondsSinceAStoredTime) {
    using namespace std::chrono;
    const engine::ManualClock clock(sys_days{2026y / 12 / 29} + 21h + 14min + 13s, hours{1});
    struct Case {
        const char* stored;
        std::int32_t seconds;
    };
    const Case cases[] = {
        {"", 0},
        {"2026-12-29T22:14:13+01:00", 0},
        {"2026-12-29T22:13:13+01:00", 60},
        {"2026-12-29T21:14:13+00:00", 0},  // the same moment written in another zone
        {"2026-12-29T23:14:13+01:00", -3600},
        {"2026-12-28T22:14:13+01:00", 86400},
        {"1900-01-01T00:00:00+00:00", 2147483647},  // saturates
        {"12/29/2026 10:14:13 PM", 0},              // not a time the game writes
        {"garbage", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::Offline(c.stored, clock), c.seconds) << c.stored;
    }
}

TEST(GameUtilitiesTest, ToTextLeavesExactlyTheLastContent) {
    engine::ui::Text text;
    // Longer, as long (copied in place), the same, shorter, empty, and back.
    for (const char* content :
         {"first", "4m59s", "4m58s", "4m58s", "2nd", "", "a much longer text than any"}) {
        GameUtilities::String::ToText(&text, content);
        EXPECT_EQ(text.text(), content);
    }
    text.SetText(text.text());  // its own text
    EXPECT_EQ(text.text(), "a much longer text than any");
    text.SetText(std::string_view(text.text()).substr(2, 4));
    EXPECT_EQ(text.text(), "much");
    GameUtilities::String::ToText(nullptr, "ignored");
}

}  // namespace
}  // namespace game
