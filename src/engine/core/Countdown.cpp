/*
 * Runs a countdown as a coroutine owned by a behaviour, with hooks around one decrement per tick.
 * The counter is held by reference: it must outlive the routine, and a hook that changes it moves
 * the end.
 */
#include "engine/core/Countdown.h"

#include "engine/core/Behaviour.h"

namespace engine {

namespace {
void Call(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}
}  // namespace

RoutineHandle Countdown::Start(std::int32_t& counter) {
    return owner_.StartRoutine(Run(counter));
}

Routine Countdown::Run(std::int32_t& counter) {
    Call(onStart);
    while (counter > 0) {
        if (decrement_ == Decrement::AtStart) {
            counter -= kTickSeconds;
        }
        Call(onTick);
        if (decrement_ == Decrement::BeforeWait) {
            counter -= kTickSeconds;
        }
        // A routine stopped during this wait has already counted the tick, except with AfterWait.
        co_await tick_;
        if (decrement_ == Decrement::AfterWait) {
            counter -= kTickSeconds;
        }
        Call(onWaited);
    }
    Call(onDone);
}

}  // namespace engine
