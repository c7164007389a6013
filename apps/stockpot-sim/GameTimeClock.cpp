/*
 * Derives the time of day from simulated frame time.
 */
#include "GameTimeClock.h"

#include <cmath>

#include "engine/core/App.h"

namespace sim {

engine::Clock::TimePoint GameTimeClock::Now() const {
    // Whole seconds only: 59.9 gives start_ plus 59.
    return start_ + std::chrono::seconds{static_cast<long long>(std::floor(app_.time().time))};
}

}  // namespace sim
