#include "engine/platform/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::number_text {

namespace {

// Reads the number std::from_chars would read at `first`: an optional minus, then digits with an
// optional point and exponent, or inf / infinity / nan; no space, no plus sign, no hexadecimal.
// Sets `end` past it; false when there is none.
bool Scan(const char* first, const char* last, const char*& end) {
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    auto word = [&](const char* w) {
        const std::size_t n = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < n) {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if ((p[i] | 0x20) != w[i]) {
                return false;
            }
        }
        p += n;
        return true;
    };
    if (word("infinity") || word("inf") || word("nan")) {
        end = p;
        return true;
    }
    auto digits = [&] {
        const char* start = p;
        while (p != last && *p >= '0' && *p <= '9') {
            ++p;
        }
        return p - start;
    };
    auto count = digits();
    if (p != last && *p == '.') {
        ++p;
        count += digits();
    }
    if (count == 0) {
        return false;
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* mark = p++;
        if (p != last && (*p == '+' || *p == '-')) {
            ++p;
        }
        if (digits() == 0) {
            p = mark;  // "1e" reads as 1, as std::from_chars does
        }
    }
    end = p;
    return true;
}

template <typename T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* end = nullptr;
    if (!Scan(first, last, end)) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const T read = [&] {
        if constexpr (std::is_same_v<T, float>) {
            return std::strtof(text.c_str(), &stop);
        } else {
            return std::strtod(text.c_str(), &stop);
        }
    }();
    if (stop != text.c_str() + text.size()) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE && (std::isinf(read) || read == 0)) {
        return {end, std::errc::result_out_of_range};  // value is left as it was
    }
    value = read;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, double value, int significantLimit) {
    char text[64];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back as the same value (as a float for a
        // float, whose limit is 9).
        for (int digits = 1; digits <= significantLimit; ++digits) {
            length = std::snprintf(text, sizeof text, "%.*g", digits, value);
            const double back = std::strtod(text, nullptr);
            const bool same =
                significantLimit <= 9 ? static_cast<float>(back) == static_cast<float>(value) : back == value;
            if (same) {
                break;
            }
        }
    }
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

}  // namespace engine::number_text
