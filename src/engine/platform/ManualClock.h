#pragma once

#include "engine/platform/Clock.h"

namespace engine {

// A clock that stands still until it is set or advanced, with a fixed local offset: time away
// and countdowns become exact in tests and balance runs.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(TimePoint start = TimePoint{std::chrono::seconds{1798761600}},
                         std::chrono::seconds utcOffset = std::chrono::seconds{0})
        : now_(start), offset_(utcOffset) {}

    TimePoint Now() const override { return now_; }
    std::chrono::seconds UtcOffset(TimePoint) const override { return offset_; }

    void Set(TimePoint now) { now_ = now; }
    void Advance(std::chrono::seconds by) { now_ += by; }
    void SetUtcOffset(std::chrono::seconds offset) { offset_ = offset; }

  private:
    TimePoint now_;
    std::chrono::seconds offset_;
};

}  // namespace engine
