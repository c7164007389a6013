#pragma once

#include <cstdint>
#include <string_view>

#include "game/data/DataConstants.h"

// Fixed numbers of the level, price, bonus and manager rules. Growth parameters in the tuning
// file are percentages (kPercent): a per-level ratio is (factor + 100) / 100, so a factor of 7
// means +7 % per level and 0 means no growth. A comment that starts with a symbol ("W, the walks
// per trip:") gives the short name the rules' formulas use for the number, then says in words
// what it is.
namespace game::rules {

// L0, the first level: the starting level of every station; exponents count from it, and one step of the
// price series is one level.
inline constexpr std::int32_t kL0 = kStartLevel;

// C0, the first worker count: one cook or waiter to begin with, and one more at each bonus level.
inline constexpr std::int32_t kC0 = 1;

// m, the kitchen multiplier: the factor of a floor's capacity in the kitchen rule; 1 makes a floor's capacity
// its price times the growth terms, unscaled.
inline constexpr float kKitchenMultiplier = 1.0f;

// W, the walks per trip: a worker walks the distance twice per trip, out to the work spot and back.
inline constexpr float kW = 2.0f;

// NR, the waiter's load times per trip: a waiter spends its load time twice per trip, loading at the elevator
// and serving.
inline constexpr std::int32_t kNR = 2;

// GA, GB, the growth ratio's offset and base, of the upgrade price: ratio = (upgradePriceFactor + 100) / 100.
inline constexpr float kPriceGA = kPercent;
inline constexpr float kPriceGB = kPercent;

// GA, GB (offset and base) of the affordable-levels rule: the same ratio as the price series it inverts.
inline constexpr float kAffordGA = kPriceGA;
inline constexpr float kAffordGB = kPriceGB;

// GA, GB (offset and base) of a cook's capacity: ratio = (upgradeBonusFactor + 100) / 100.
inline constexpr float kCapacityGA = kPercent;
inline constexpr float kCapacityGB = kPercent;

// GA, GB (offset and base) of the elevator's base load: (loadFactor + 100) / 100 of the base upgrade price,
// so the load factor is the percentage by which the load exceeds that price.
inline constexpr float kElevatorLoadGA = kPercent;
inline constexpr float kElevatorLoadGB = kPercent;

// GA', GB' (offset and base) of the elevator's load growth: ratio = (upgradeLoadBonusFactor + 100) / 100.
inline constexpr float kElevatorGrowthGA = kPercent;
inline constexpr float kElevatorGrowthGB = kPercent;

// GA', GB' (offset and base) of a waiter's load growth: ratio = (upgradeLoadBonusFactor + 100) / 100.
inline constexpr float kRestaurantGrowthGA = kPercent;
inline constexpr float kRestaurantGrowthGB = kPercent;

// GC, the price series' scale: 1 makes the upgrade price the true geometric sum of the per-level prices.
inline constexpr float kGC = 1.0f;

// GL, the affordable-levels scale: 1 makes the logarithm the exact inverse of that geometric sum.
inline constexpr double kGL = 1.0;

// P100, the whole of a percentage: the upgrade discount of a manager skill is a percentage.
inline constexpr double kP100 = kPercent;

// Q, the least idle-based instant cash: any positive idle-based instant cash is paid; only a chain without
// idle income gets the configured base amount.
inline constexpr double kQ = 0.0;

// DS, the seconds of idle income per diamond: a floor's diamond price is one diamond per minute of idle
// income it would take to pay.
inline constexpr double kDS = 60.0;

// RL, the restaurant load base: the restaurant's load factor is the percentage of its base upgrade price a
// waiter carries.
inline constexpr float kRL = 100.0f;

// MS, the movement speed base: the elevator's movement speed factor is a percentage of the base speed gained
// per level.
inline constexpr float kMS = 100.0f;

// MD, the movement speed's decimals: the elevator's speed keeps two decimals, enough for a smooth ride and a
// stable text.
inline constexpr std::int32_t kMD = 2;

// NONE_NEXT, no next milestone: no milestone lies above; -1 is never a level.
inline constexpr std::int32_t kNoneNext = -1;

// NONE_LAST, no last milestone: no milestone lies at or below; 0 lets a progress bar towards the first
// milestone count from level 0.
inline constexpr std::int32_t kNoneLast = 0;

// Results for a location outside the three stations: nothing to buy, no level, no milestone.
inline constexpr std::int32_t kFallbackMaxLevel = 0;
inline constexpr double kFallbackUpgradePrice = 0.0;
inline constexpr std::int32_t kFallbackMaxUpgradeLevel = 0;

// Hiring price for a location outside the three stations: no panel hires for one, so 0.
inline constexpr double kFallbackManagerPrice = 0.0;

// Short cash and duration texts.
// T0, the first shortened amount: amounts below a thousand are shown in full; a thousand reads "1K".
inline constexpr double kT0 = 1000.0;

// B, the suffix base: each suffix stands for a thousand times the one before (K, M, B, T, aa, ab, ...).
inline constexpr double kB = 1000.0;

// T2, the one-decimal threshold: from 100 units of a suffix on, one decimal is enough to keep the text short
// ("123.4K").
inline constexpr double kT2 = 100.0;

// DHI, DLO, the decimals high and low: decimals shown at and above T2 and below it ("123.4K", "12.34K").
inline constexpr std::int32_t kDHI = 1;
inline constexpr std::int32_t kDLO = 2;

// SCD, the scientific form's decimals while the power of ten has one digit: "1.23e6" is no longer
// than the short form's "123.4M"; each further digit of the power takes one decimal ("2.2e14"), so
// both forms fit the same boxes.
inline constexpr std::int32_t kSCD = 2;
// The mark between the scientific form's mantissa and its power of ten.
inline constexpr std::string_view kScientificMark = "e";

// D, H, M, the seconds of a day, an hour and a minute: a day of 24 hours, an hour of 60 minutes
// and a minute of 60 seconds.
inline constexpr std::int32_t kM = 60;
inline constexpr std::int32_t kH = 60 * kM;
inline constexpr std::int32_t kD = 24 * kH;

// SD, SH, SM, SS, the unit texts of days, hours, minutes and seconds: one-letter unit texts of the duration
// form ("1d2h", "5m30s").
inline constexpr std::string_view kSD = "d";
inline constexpr std::string_view kSH = "h";
inline constexpr std::string_view kSM = "m";
inline constexpr std::string_view kSS = "s";

// The unit after a rate: output, transport and income per second ("1.25K/s").
inline constexpr std::string_view kPerSecond = "/s";

}  // namespace game::rules
