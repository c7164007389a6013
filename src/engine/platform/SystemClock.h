#pragma once

#include "engine/platform/Clock.h"

namespace engine {

// The machine's real clock and time zone.
class SystemClock final : public Clock {
  public:
    TimePoint Now() const override;
    std::chrono::seconds UtcOffset(TimePoint at) const override;
};

}  // namespace engine
