// The floating-point text forms the web build uses in place of the standard library's (which it
// lacks), held against the standard library here, where both exist.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/platform/NumberText.h"

namespace {

using engine::number_text::DoubleFromChars;
using engine::number_text::FloatFromChars;
using engine::number_text::FloatToChars;

std::string Written(double value, int limit) {
    char buffer[64];
    const auto result = FloatToChars(buffer, buffer + sizeof buffer, value, limit);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

template <typename T>
std::string StandardText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Written with the fewest digits that read back as the same value: the same digits as the
// standard form (which may set them in other notation).
TEST(NumberText, WritesTheShortestTextThatReadsBackExactly) {
    const double doubles[] = {0.0,         -0.0,      1.0,   0.1,       1.0 / 3.0,
                              123456789.0, 1e20,      1e-7,  -2.5e-310, 1e300,
                              0.3,         2.0 / 3.0, 100.0, 5e-324,    1.7976931348623157e308};
    for (const double v : doubles) {
        const std::string text = Written(v, 17);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        EXPECT_EQ(std::signbit(std::strtod(text.c_str(), nullptr)), std::signbit(v)) << text;
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(StandardText(v).c_str(), nullptr)) << text;
    }
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1e-45f, 0.3f, 12.5f};
    for (const float v : floats) {
        const std::string text = Written(static_cast<double>(v), 9);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
        // No more digits than the standard's shortest form for a float.
        const std::string standard = StandardText(v);
        auto digits = [](const std::string& t) {
            std::size_t n = 0;
            for (const char c : t.substr(0, t.find_first_of("eE"))) {
                n += c >= '0' && c <= '9';
            }
            return n;
        };
        EXPECT_LE(digits(text), digits(standard) + (standard.find('e') == std::string::npos ? 1 : 0)) << text;
    }
    EXPECT_EQ(Written(std::numeric_limits<double>::infinity(), 17), "inf");
    EXPECT_EQ(Written(-std::numeric_limits<double>::infinity(), 17), "-inf");
    EXPECT_EQ(Written(std::nan(""), 17), "nan");
    char tiny[3];
    EXPECT_EQ(FloatToChars(tiny, tiny + sizeof tiny, 0.125, 17).ec, std::errc::value_too_large);
}

// `read` reads `t` as std::from_chars does: the same error, as many characters and, where it
// read a number, the same one.
template <typename T>
void ExpectReadAsTheStandard(std::string_view t,
                             std::from_chars_result (*read)(const char*, const char*, T&)) {
    T mine = T(42);
    T standard = T(42);
    const auto a = read(t.data(), t.data() + t.size(), mine);
    const auto b = std::from_chars(t.data(), t.data() + t.size(), standard);
    EXPECT_EQ(a.ec, b.ec) << t;
    EXPECT_EQ(a.ptr - t.data(), b.ptr - t.data()) << t;
    if (b.ec == std::errc() && !std::isnan(standard)) {
        EXPECT_EQ(mine, standard) << t;
    }
}

// Reads what std::from_chars reads, stopping where it stops, failing where it fails.
TEST(NumberText, ReadsAsTheStandardReader) {
    const std::string_view texts[] = {"1",    "-1.5",   "1e3",   "1e",     "1e+", ".5",
                                      "5.",   "-.5e-2", "inf",   "-INF",   "nan", "infinity",
                                      "1.5x", "",       " 1",    "+1",     "-",   ".",
                                      "e5",   "0x10",   "1e400", "1e-400", "--1", "3.14159265358979"};
    for (const std::string_view t : texts) {
        ExpectReadAsTheStandard<double>(t, DoubleFromChars);
        ExpectReadAsTheStandard<float>(t, FloatFromChars);
    }
    // Out of range for a float, not for a double.
    const std::string_view big = "1e39";
    float f = 7.0f;
    EXPECT_EQ(FloatFromChars(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
    EXPECT_EQ(f, 7.0f);
}

}  // namespace
