#pragma once

#include <chrono>
#include <string>

namespace engine {

// The wall clock: the current date and time and the local offset from UTC. The game reads
// real time only through a Clock, so tests and balance runs can put a manual one in its place.
class Clock {
  public:
    using TimePoint = std::chrono::sys_seconds;

    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
    // The local time's offset from UTC at the given moment.
    virtual std::chrono::seconds UtcOffset(TimePoint at) const = 0;

    // The current local date and time in the one text form the game writes and reads.
    std::string NowText() const;
};

}  // namespace engine
