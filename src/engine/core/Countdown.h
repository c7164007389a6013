#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// A countdown of whole seconds, one tick a second, on a counter that its owner keeps (often a
// field of a saved record, so the time left survives a restart). A member of the behaviour that
// owns it: Start registers the countdown's routine with that owner, so it stops when the
// owner's object is destroyed, and the owner may stop it by the handle Start returns.
//
// One tick, while the counter is above zero:
//
//     [counter -= 1 if AtStart]  onTick  [counter -= 1 if BeforeWait]
//     wait one tick  [counter -= 1 if AfterWait]  onWaited
//
// then, once the counter is no longer above zero (also when it is so at the start, and when a
// hook or someone else changed it), onDone, and the routine ends. onStart runs first of all,
// inside the routine, so none of the hooks runs when the owner cannot run routines. The hooks
// are set once, usually when the owner is made; a tick does not allocate.
class Countdown {
  public:
    // The length of one tick, and the amount the counter loses per tick.
    static constexpr std::int32_t kTickSeconds = 1;

    // Where in each tick the counter goes down.
    enum class Decrement { AtStart, BeforeWait, AfterWait };

    std::function<void()> onStart;
    std::function<void()> onTick;
    std::function<void()> onWaited;
    std::function<void()> onDone;

    Countdown(Behaviour& owner, Decrement decrement) : owner_(owner), decrement_(decrement) {}
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    // Counts `counter` down to zero. The routine runs at once up to its first wait; the handle
    // names it to the owner's StopRoutine. A countdown that still runs goes on beside the new
    // one: stop it first when only one may run.
    RoutineHandle Start(std::int32_t& counter);

  private:
    Routine Run(std::int32_t& counter);

    Behaviour& owner_;
    Decrement decrement_;
    Wait tick_{static_cast<double>(kTickSeconds)};
};

}  // namespace engine
