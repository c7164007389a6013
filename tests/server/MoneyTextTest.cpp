// Prices in cents as the player reads them, on the pay page and in the shell's shop.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "wire/Money.h"

namespace {

TEST(MoneyText, WritesCentsAsDollars) {
    struct Case {
        std::int64_t cents;
        const char* text;
    };
    const Case cases[] = {
        {0, "$0.00"},
        {5, "$0.05"},
        {10, "$0.10"},
        {99, "$0.99"},
        {100, "$1.00"},
        {499, "$4.99"},
        {99999, "$999.99"},
        {100000, "$1,000.00"},
        {129950, "$1,299.50"},
        {123456789, "$1,234,567.89"},
        {-5, "-$0.05"},
        {std::numeric_limits<std::int64_t>::max(), "$92,233,720,368,547,758.07"},
        {std::numeric_limits<std::int64_t>::min(), "-$92,233,720,368,547,758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wire::MoneyText(c.cents), c.text) << c.cents;
    }
}

}  // namespace
