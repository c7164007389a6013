// The number conversions the rules are built on, checked at the values the rules meet: exact
// halves, infinities from a division by zero idle income, NaN and values beyond 32 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/rules/Rounding.h"

namespace game {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(GameProcessNumbersTest, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        double in, out;
    };
    const std::vector<Case> cases = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999999, 2},
        {2.5000001, 3},
        {-2.6, -3},
        {7.0, 7},
        {4503599627370495.5, 4503599627370496.0},
        {1e300, 1e300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rounding::HalfEven(c.in), c.out) << c.in;
    }
    EXPECT_EQ(Rounding::HalfEven(kInf), kInf);
    EXPECT_TRUE(std::isnan(Rounding::HalfEven(kNaN)));
    // 0.125 and 0.375 are exact in binary, so their halves are true halves.
    EXPECT_DOUBLE_EQ(Rounding::HalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(Rounding::HalfEven(0.375, 2), 0.38);
}

TEST(GameProcessNumbersTest, TruncationToInt32HandlesTheSpecialValues) {
    struct Case {
        double in;
        std::int32_t out;
    };
    const std::vector<Case> cases = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {kInf, kMin},  // positive infinity gives the smallest value, not the largest
        {-kInf, kMin},
        {kNaN, 0},
        {3e9, kMax},
        {-3e9, kMin},
        {2147483647.9, kMax},
        {2147483648.0, kMax},
        {-2147483648.9, kMin},
        {-2147483649.0, kMin},
        {1e300, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rounding::TruncateToInt32(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace game
