#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineSlot;

// A timed routine: a C++20 coroutine that runs a few steps, waits one frame (`co_await
// NextFrame{}`) or some seconds (`co_await Wait{s}`), and goes on when the frame loop resumes it.
// A routine can await another routine, which then runs as part of it:
//
//     Routine Trip() {
//         co_await WalkTo(spot);          // a routine of its own
//         co_await Wait{cookingTime};
//     }
//
// A Routine object owns its coroutine until it is handed to the scheduler
// (Behaviour::StartRoutine) or awaited. Routine frames come from a recycling pool, so starting
// routines in the steady state does not touch the heap.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineSlot* slot = nullptr;           // the scheduled routine this one runs in
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;

        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size) noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits at least `seconds` of game time, and at least one frame.
struct Wait {
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Ends the routine here and goes on with the rest of it as a routine started anew, exactly as
// starting a new routine that does the rest (StartRoutine) and then ending this one would: the
// rest takes the slot a new routine would take, runs at once up to its next wait, and only then
// is the old slot freed. But the routine keeps its frame, so a worker that loops trip after trip
//
//     for (;;) {
//         co_await Trip();
//         if (!managed) break;
//         co_await StartAnew{};
//     }
//
// makes, starts and destroys no routine per trip. When its owner can no longer start routines
// (its object was destroyed) the routine ends here. Only the outermost routine may await it.
struct StartAnew {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Names a started routine, to stop it or ask whether it still runs. A handle whose routine
// has ended is stale: stopping it does nothing.
struct RoutineHandle {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;

    bool Empty() const { return index == UINT32_MAX; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
