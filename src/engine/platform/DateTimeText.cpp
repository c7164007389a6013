#include "engine/platform/DateTimeText.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

using namespace std::chrono;

// Reads exactly `count` decimal digits at `pos`.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

bool At(std::string_view text, std::size_t pos, char c) {
    return pos < text.size() && text[pos] == c;
}

// The length of the text of a year from 0 to 9999 with an offset under 100 hours.
constexpr std::size_t kWritten = 25;

// Writes `value`, which is from zero and has at most `count` digits, as `count` digits with
// leading zeros; returns where the next byte goes.
template <class Number>
char* Padded(char* at, Number value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return at + count;
}

// The longest offset any time zone uses is under 15 hours; 18 is the conventional bound.
constexpr int kMaxOffsetMinutes = 18 * 60;

}  // namespace

std::string DateTimeText::Format(sys_seconds moment, seconds utcOffset) {
    const sys_seconds local = moment + utcOffset;
    const sys_days day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> tod{local - day};
    const long offsetMinutes = static_cast<long>(utcOffset.count() / 60);
    const long absOffset = std::labs(offsetMinutes);
    const int y = static_cast<int>(ymd.year());
    if (y >= 0 && y <= 9999 && absOffset / 60 <= 99) {
        // Every field has its fixed width: the digits are written in place, which costs a
        // save far less than the formatting below.
        std::string text(kWritten, '\0');
        char* at = Padded(text.data(), y, 4);
        *at++ = '-';
        at = Padded(at, static_cast<unsigned>(ymd.month()), 2);
        *at++ = '-';
        at = Padded(at, static_cast<unsigned>(ymd.day()), 2);
        *at++ = 'T';
        at = Padded(at, tod.hours().count(), 2);
        *at++ = ':';
        at = Padded(at, tod.minutes().count(), 2);
        *at++ = ':';
        at = Padded(at, tod.seconds().count(), 2);
        *at++ = offsetMinutes < 0 ? '-' : '+';
        at = Padded(at, absOffset / 60, 2);
        *at++ = ':';
        Padded(at, absOffset % 60, 2);
        return text;
    }
    char buffer[96];  // room for any int the format could print
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02ld:%02ld:%02ld%c%02ld:%02ld", y,
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(tod.hours().count()), static_cast<long>(tod.minutes().count()),
                  static_cast<long>(tod.seconds().count()), offsetMinutes < 0 ? '-' : '+', absOffset / 60,
                  absOffset % 60);
    return buffer;
}

std::optional<sys_seconds> DateTimeText::Parse(std::string_view text) {
    int y, mo, d, h, mi, s;
    if (!Digits(text, 0, 4, y) || !At(text, 4, '-') || !Digits(text, 5, 2, mo) || !At(text, 7, '-') ||
        !Digits(text, 8, 2, d) || !At(text, 10, 'T') || !Digits(text, 11, 2, h) || !At(text, 13, ':') ||
        !Digits(text, 14, 2, mi) || !At(text, 16, ':') || !Digits(text, 17, 2, s)) {
        return std::nullopt;
    }
    int offsetMinutes = 0;
    if (text.size() == 20 && text[19] == 'Z') {
        offsetMinutes = 0;
    } else {
        int oh, om;
        if (text.size() != 25 || (text[19] != '+' && text[19] != '-') || !Digits(text, 20, 2, oh) ||
            !At(text, 22, ':') || !Digits(text, 23, 2, om) || om > 59) {
            return std::nullopt;
        }
        offsetMinutes = (oh * 60 + om) * (text[19] == '-' ? -1 : 1);
        if (offsetMinutes > kMaxOffsetMinutes || offsetMinutes < -kMaxOffsetMinutes) {
            return std::nullopt;
        }
    }
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    const sys_seconds local = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return local - minutes{offsetMinutes};
}

}  // namespace engine
