#include "engine/core/FrameTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::int64_t FrameTimer::FramesToReach(float start, float step, float limit) {
    if (!(start < limit)) {
        return 0;
    }
    if (std::isnan(step)) {
        return 1;  // the sum is no number after one step, and so no longer below anything
    }
    if (!(step > 0.0f) || std::isinf(limit)) {
        return kNever;
    }
    // Each float addition is off its exact sum by at most half a unit in the last place of the
    // sum, which is below 2^-24 of the largest value the sum passes. Unless the exact count of
    // steps lies within the drift of a whole number, the timer ends at the rounded-up count.
    const double steps =
        (static_cast<double>(limit) - static_cast<double>(start)) / static_cast<double>(step);
    const double whole = std::ceil(steps);
    const double reach =
        static_cast<double>(std::max(std::fabs(start), std::fabs(limit))) + static_cast<double>(step);
    const double drift = 2.0 * (whole + 1.0) * reach * 0x1p-24 / static_cast<double>(step);
    if (whole < 0x1p31 && whole - steps > drift && steps - (whole - 1.0) > drift) {
        return static_cast<std::int64_t>(whole);
    }
    // Too close to call: the steps are taken one by one, as the routine would.
    std::int64_t frames = 0;
    for (float t = start; t < limit; ++frames) {
        const float next = t + step;
        if (next == t) {
            return kNever;
        }
        t = next;
    }
    return frames;
}

std::int64_t FrameTimer::FramesToFall(float start, float step, float limit) {
    // Rounding to nearest is symmetric: taking a step from x is adding it to -x, negated.
    return FramesToReach(-start, step, -limit);
}

}  // namespace engine
