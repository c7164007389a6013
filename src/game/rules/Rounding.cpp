#include "game/rules/Rounding.h"

#include <cfenv>
#include <cmath>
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
    const double scale = std::pow(10.0, decimals);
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
