#pragma once

#include "engine/platform/Clock.h"

namespace engine {
class App;
}

namespace sim {

// A wall clock that follows the game's own frame clock: a simulated hour of play is an hour on
// this clock, however fast the simulation runs.
class GameTimeClock final : public engine::Clock {
  public:
    GameTimeClock(const engine::App& app, TimePoint start) : app_(app), start_(start) {}

    TimePoint Now() const override;
    std::chrono::seconds UtcOffset(TimePoint) const override { return std::chrono::seconds{0}; }

  private:
    const engine::App& app_;
    TimePoint start_;
};

}  // namespace sim
