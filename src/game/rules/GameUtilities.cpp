#include "game/rules/GameUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTimeText.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/rules/Rounding.h"
#include "game/rules/RulesConstants.h"

namespace game {

using namespace rules;

const std::array<std::string_view, 30> GameUtilities::Currencies::format = {
    "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
    "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};

std::string GameUtilities::DecimalText(double value, int maxDecimals) {
    if (std::isnan(value)) {
        return "0";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, value);
    std::string text(buffer);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

namespace {

// The powers of the short form's base that divide an amount for each suffix.
const std::array<double, GameUtilities::Currencies::format.size()>& Powers() {
    static const auto powers = [] {
        std::array<double, GameUtilities::Currencies::format.size()> p{};
        for (std::size_t a = 0; a < p.size(); ++a) {
            p[a] = std::pow(kB, static_cast<double>(a + 1));
        }
        return p;
    }();
    return powers;
}

// For each suffix, an amount from which on the amount divided by the suffix's power comes to
// twice the base or more, so that the suffix is certainly not the amount's own: divisions are
// slow, and a large amount need not be divided by every power below its own.
const std::array<double, GameUtilities::Currencies::format.size()>& PastSuffix() {
    static const auto past = [] {
        std::array<double, GameUtilities::Currencies::format.size()> p{};
        for (std::size_t a = 0; a < p.size(); ++a) {
            p[a] = 2.0 * kB * Powers()[a];
        }
        return p;
    }();
    return past;
}

// Room for the texts written in place: a cash amount in the short form, or a duration.
constexpr std::size_t kRoom = 32;

// Copies a short part of a text to `p` and returns its end.
char* Put(char* p, std::string_view part) {
    for (const char c : part) {
        *p++ = c;
    }
    return p;
}

// A suffix of one or two letters, copied by hand: a copy of unknown length goes through memcpy.
void PutSuffix(char* p, std::string_view suffix) {
    if (suffix.size() > 2) {
        Put(p, suffix);
        return;
    }
    if (!suffix.empty()) {
        p[0] = suffix[0];
    }
    if (suffix.size() == 2) {
        p[1] = suffix[1];
    }
}

// The units of a rounded amount's last decimal (0, 1 or 2) in one.
double Scale(int decimals) {
    return decimals == 0 ? 1.0 : decimals == 1 ? 10.0 : 100.0;
}

// DecimalText of `units` units of the last of `decimals` decimals (a whole count below 1e15),
// written digit by digit instead of through printf, backwards so that it ends at `end`; returns
// where it begins.
char* PutUnitsBefore(char* end, double units, int decimals) {
    auto count = static_cast<std::uint64_t>(std::fabs(units));
    char* q = end;
    // The fraction's digits, least significant first, then the point unless they are all zero.
    bool fraction = false;
    for (int d = 0; d < decimals; ++d) {
        const auto digit = static_cast<char>('0' + count % 10);
        count /= 10;
        if (fraction || digit != '0') {
            *--q = digit;
            fraction = true;
        }
    }
    if (fraction) {
        *--q = '.';
    }
    do {
        *--q = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count != 0);
    if (units < 0.0) {
        *--q = '-';
    }
    return q;
}

// DecimalText of a value that is a whole number of units of its last decimal (a rounded amount),
// as PutUnitsBefore writes it. A value too large to count that way gives none, and is left to
// DecimalText.
char* PutRoundedBefore(char* end, double value, int decimals) {
    const double units = std::nearbyint(value * Scale(decimals));
    if (decimals < 0 || decimals > 2 || !(std::fabs(units) < 1e15)) {
        return nullptr;
    }
    return PutUnitsBefore(end, units, decimals);
}

// Decimals of the scientific form's mantissa for a power of ten: SCD while the power has one
// digit, one fewer for each further digit, so the text stays as short as the short form's
// ("1.23e6", "2.17e14" would not fit where "217.1T" fits; "2.2e14" does).
int ScientificDecimals(int exponent) {
    int decimals = kSCD;
    for (int e = exponent; e >= 10 && decimals > 0; e /= 10) {
        --decimals;
    }
    return decimals;
}

// "1.23e6": the amount as a mantissa from 1 to below 10 times a power of ten. An amount at or
// above T0 only; one that is not finite is written as the short form writes it.
std::string Scientific(double input) {
    if (!std::isfinite(input)) {
        return GameUtilities::DecimalText(input, kSCD);
    }
    auto mantissa = [input](int exponent) {
        return Rounding::HalfEven(input / std::pow(10.0, exponent), ScientificDecimals(exponent));
    };
    int exponent = static_cast<int>(std::floor(std::log10(input)));
    double m = mantissa(exponent);
    // log10 may land a hair off at an exact power, and 9.995 rounds up to 10: both move the
    // power so the mantissa stays from 1 to below 10.
    if (m >= 10.0) {
        m = mantissa(++exponent);
    } else if (m < 1.0) {
        m = mantissa(--exponent);
    }
    std::string text = GameUtilities::DecimalText(m, ScientificDecimals(exponent));
    text.append(kScientificMark);
    text += std::to_string(exponent);
    return text;
}

static_assert(kDHI >= 0 && kDHI <= 2 && kDLO >= 0 && kDLO <= 2, "Scale knows up to two decimals");

// Currencies::Convert's text. The usual ones are written into `room`; the rare long ones (the
// scientific form, negative amounts of a quadrillion and more, amounts past the suffix table)
// are made in `spill`. The text returned lies in one of the two.
std::string_view WriteAmount(double input, Notation notation, char (&room)[kRoom], std::string& spill) {
    if (notation == Notation::Scientific && input >= kT0) {
        spill = Scientific(input);
        return spill;
    }
    char* const roomEnd = room + kRoom;
    if (input < kT0) {
        const double whole = Rounding::HalfEven(input);
        if (const char* begin = PutRoundedBefore(roomEnd, whole, 0)) {
            return std::string_view(begin, static_cast<std::size_t>(roomEnd - begin));
        }
        spill = GameUtilities::DecimalText(whole, 0);
        return spill;
    }
    const auto& format = GameUtilities::Currencies::format;
    double c = input;
    const auto& powers = Powers();
    const auto& past = PastSuffix();
    // The bounds rise, so the suffixes passed are found by halving rather than one by one.
    auto a = static_cast<std::size_t>(std::upper_bound(past.begin(), past.end() - 1, input) - past.begin());
    for (; a < format.size(); ++a) {
        c = input / powers[a];
        if (c < kB) {
            const int digits = c >= kT2 ? kDHI : kDLO;
            // Rounding::HalfEven(c, digits), keeping the count of units it rounds to: the digits
            // are written from that count, which is what the shown amount gives back when it is
            // scaled and rounded again (it is below a hundred thousand units).
            const double scale = Scale(digits);
            const double units = std::nearbyint(c * scale);
            const double shown = units / scale;
            // An amount a hair below the next power (as 1e18 / 1e15 comes out in floating point,
            // or 999,999 rounded to one decimal) would read "1000" of this suffix: it is one of
            // the next.
            if (shown >= kB && a + 1 < format.size()) {
                const char* end = Put(Put(room, "1"), format[a + 1]);
                return std::string_view(room, static_cast<std::size_t>(end - room));
            }
            // The digits end where the suffix begins, at the end of the room.
            char* const suffix = roomEnd - format[a].size();
            const char* begin = PutUnitsBefore(suffix, units, digits);
            PutSuffix(suffix, format[a]);
            return std::string_view(begin, static_cast<std::size_t>(roomEnd - begin));
        }
    }
    // Beyond the table: the amount in units of the last suffix, without a suffix.
    spill = GameUtilities::DecimalText(c, kDLO);
    return spill;
}

// The player's notation; the short form while no game is loaded.
Notation PlayerNotation() {
    return DataManager::Setting().notation;
}

// Writes a count of units at `p` and returns the end: the usual counts below a hundred digit by
// digit, others through to_chars.
char* PutCount(char* p, std::int32_t n) {
    if (n >= 0 && n < 10) {
        *p++ = static_cast<char>('0' + n);
        return p;
    }
    if (n >= 10 && n < 100) {
        *p++ = static_cast<char>('0' + n / 10);
        *p++ = static_cast<char>('0' + n % 10);
        return p;
    }
    return std::to_chars(p, p + 11, n).ptr;
}

// DateTime::Convert's text, written into `room`: at most two counts of eleven characters and
// their one-letter units.
std::string_view WriteDuration(std::int32_t second, char (&room)[kRoom]) {
    const std::int32_t days = second / kD;
    const std::int32_t hours = (second % kD) / kH;
    const std::int32_t minutes = (second % kH) / kM;
    const std::int32_t seconds = second % kM;
    char* p = room;
    auto put = [&p](std::int32_t n, std::string_view unit) { p = Put(PutCount(p, n), unit); };
    if (days > 0) {
        put(days, kSD);
        if (hours > 0) {
            put(hours, kSH);
        }
    } else if (hours > 0) {
        put(hours, kSH);
        if (minutes > 0) {
            put(minutes, kSM);
        }
    } else if (minutes > 0) {
        put(minutes, kSM);
        if (seconds > 0) {
            put(seconds, kSS);
        }
    } else {
        put(seconds, kSS);
    }
    return std::string_view(room, static_cast<std::size_t>(p - room));
}

// A text widget's formatter for cash amounts: Convert's text in the notation `form`.
void WriteAmountText(double input, int form, std::string& out) {
    char room[kRoom];
    std::string spill;
    const std::string_view text = WriteAmount(input, static_cast<Notation>(form), room, spill);
    out.assign(text.data(), text.size());
}

// A text widget's formatter for durations: DateTime::Convert's text of a whole count of seconds.
void WriteDurationText(double second, int /*form*/, std::string& out) {
    char room[kRoom];
    const std::string_view text = WriteDuration(static_cast<std::int32_t>(second), room);
    out.assign(text.data(), text.size());
}

}  // namespace

std::string GameUtilities::Currencies::Convert(double input) {
    return Convert(input, PlayerNotation());
}

std::string GameUtilities::Currencies::Convert(double input, Notation notation) {
    char room[kRoom];
    std::string spill;
    return std::string(WriteAmount(input, notation, room, spill));
}

void GameUtilities::Currencies::ToText(engine::ui::Text* text, double input) {
    if (text != nullptr) {
        text->SetNumber(input, &WriteAmountText, static_cast<int>(PlayerNotation()));
    }
}

std::string GameUtilities::DateTime::Convert(std::int32_t second) {
    char room[kRoom];
    return std::string(WriteDuration(second, room));
}

void GameUtilities::DateTime::Append(std::int32_t second, std::string& out) {
    char room[kRoom];
    out.append(WriteDuration(second, room));
}

void GameUtilities::DateTime::ToText(engine::ui::Text* text, std::int32_t second) {
    if (text != nullptr) {
        text->SetNumber(second, &WriteDurationText, 0);
    }
}

std::int32_t GameUtilities::DateTime::Offline(std::string_view dateTime) {
    return Offline(dateTime, engine::App::Current().clock());
}

std::int32_t GameUtilities::DateTime::Offline(std::string_view dateTime, const engine::Clock& clock) {
    if (dateTime.empty()) {
        return 0;
    }
    const std::optional<engine::Clock::TimePoint> then = engine::DateTimeText::Parse(dateTime);
    if (!then) {
        return 0;
    }
    const double seconds = static_cast<double>((clock.Now() - *then).count());
    return Rounding::TruncateToInt32(Rounding::HalfEven(seconds));
}

void GameUtilities::String::ToText(engine::ui::Text* text, std::string_view content) {
    if (text != nullptr && std::string_view(text->text()) != content) {
        text->SetText(content);
    }
}

}  // namespace game
