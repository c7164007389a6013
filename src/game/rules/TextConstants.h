#pragma once

#include <cstdint>
#include <string_view>

// Fixed numbers and texts of the short cash and duration forms.
namespace game::rules {

// T0: amounts below a thousand are shown in full; a thousand reads "1K".
inline constexpr double kT0 = 1000.0;

// B: each suffix stands for a thousand times the one before (K, M, B, T, aa, ab, ...).
inline constexpr double kB = 1000.0;

// T2: from 100 units of a suffix on, one decimal is enough to keep the text short ("123.4K").
inline constexpr double kT2 = 100.0;

// DHI, DLO: decimals shown at and above T2 and below it ("123.4K", "12.34K").
inline constexpr std::int32_t kDHI = 1;
inline constexpr std::int32_t kDLO = 2;

// D, H, M: seconds in a day, an hour (60 minutes of 60 seconds) and a minute.
inline constexpr std::int32_t kM = 60;
inline constexpr std::int32_t kH = 60 * kM;
inline constexpr std::int32_t kD = 24 * kH;

// SD, SH, SM, SS: one-letter unit texts of the duration form ("1d2h", "5m30s").
inline constexpr std::string_view kSD = "d";
inline constexpr std::string_view kSH = "h";
inline constexpr std::string_view kSM = "m";
inline constexpr std::string_view kSS = "s";

}  // namespace game::rules
