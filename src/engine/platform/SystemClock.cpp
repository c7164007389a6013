/*
 * Supplies wall-clock time in whole seconds and the local zone's offset at a given moment.
 */
#include "engine/platform/SystemClock.h"

#include <ctime>

namespace engine {

Clock::TimePoint SystemClock::Now() const {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::chrono::seconds SystemClock::UtcOffset(TimePoint at) const {
    const std::time_t t = static_cast<std::time_t>(at.time_since_epoch().count());
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return std::chrono::seconds{0};
    }
    // Seconds east of UTC, daylight saving included: one hour ahead gives 3600.
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace engine
