#pragma once

#include <charconv>
#include <system_error>
#include <type_traits>

namespace engine {

// std::to_chars and std::from_chars for every arithmetic type. Where the standard library has
// the floating-point forms, these are exactly them; the web build's library lacks them, and
// there the floating-point forms are made of snprintf and strtod (see NumberText.cpp): the
// fewest significant digits that read back as the same value, and a reader that takes what
// std::from_chars takes.
namespace number_text {
#if defined(__cpp_lib_to_chars)
inline constexpr bool kStandardFloats = true;
#else
inline constexpr bool kStandardFloats = false;
#endif
std::to_chars_result FloatToChars(char* first, char* last, double value, int significantLimit);
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
}  // namespace number_text

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T> && !number_text::kStandardFloats) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
        return number_text::FloatToChars(first, last, static_cast<double>(value),
                                         std::is_same_v<T, float> ? 9 : 17);
    } else {
        return std::to_chars(first, last, value);
    }
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_same_v<T, double> && !number_text::kStandardFloats) {
        return number_text::DoubleFromChars(first, last, value);
    } else if constexpr (std::is_same_v<T, float> && !number_text::kStandardFloats) {
        return number_text::FloatFromChars(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

}  // namespace engine
