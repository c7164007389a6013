#include "game/rules/Rounding.h"

#include <cfenv>
#include <cmath>
#include <iterator>
#include <limits>

namespace game {

double Rounding::HalfEven(double value) {
    // std::nearbyint follows the current rounding mode, which the game never changes from the
    // default round-to-nearest-even.
    return std::nearbyint(value);
}

double Rounding::HalfEven(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    // The powers of ten the texts use come from a table: each is exact in a double, so it is
    // the value pow gives, without its cost on every cash text.
    static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double scale = decimals >= 0 && decimals < static_cast<int>(std::size(kPowers))
                             ? kPowers[decimals]
                             : std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) {
        return value;
    }
    return std::nearbyint(scaled) / scale;
}

std::int32_t Rounding::TruncateToInt32(double value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value)) {
        return 0;
    }
    if (std::isinf(value)) {
        // Both infinities land on the smallest integer, as the platform's conversion does.
        return kMin;
    }
    const double t = std::trunc(value);
    if (t <= static_cast<double>(kMin)) {
        return kMin;
    }
    if (t >= static_cast<double>(kMax)) {
        return kMax;
    }
    return static_cast<std::int32_t>(t);
}

}  // namespace game
