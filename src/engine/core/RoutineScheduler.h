#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// One started routine: the outermost coroutine, the innermost one that is waiting, and when
// it is due again.
struct RoutineSlot {
    RoutineScheduler* scheduler = nullptr;
    const Behaviour* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;
    std::uint64_t resumeFrame = 0;  // not resumed before this frame
    double wakeTime = 0.0;          // not resumed before this game time
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint32_t waitSerial = 0;  // which of the slot's queued wake-ups is the live one
    bool inUse = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Runs the started routines: each frame it resumes every routine whose wait is over. Waiting
// routines sit in a queue ordered by wake time, so a frame in which nothing is due looks at
// the front of the queue and nothing else.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts a routine: it runs at once up to its first wait.
    RoutineHandle Start(Routine routine, const Behaviour* owner);
    // Stops a routine; a routine that stops itself ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    void StopEverything();
    bool Running(RoutineHandle handle) const;
    std::size_t Count() const { return live_; }

    // The frame loop tells the scheduler the new frame and its time when a frame begins, and
    // later in the frame asks it to resume every routine whose wait is over.
    void BeginFrame(std::uint64_t frame, double time);
    void ResumeDue();
    // Queues the wake-up of a routine that has just begun a wait (the slot's resumeFrame and
    // wakeTime are set).
    void Schedule(RoutineSlot& slot);

    std::uint64_t Frame() const { return frame_; }
    double Time() const { return time_; }

  private:
    RoutineSlot* Find(RoutineHandle handle);
    const RoutineSlot* Find(RoutineHandle handle) const;
    void Resume(RoutineSlot& slot);
    void Release(RoutineSlot& slot);

    // A queued wake-up; it is stale once its slot has waited again or been released.
    struct WakeUp {
        double time = 0.0;
        std::uint64_t frame = 0;
        std::uint32_t index = 0;
        std::uint32_t serial = 0;
    };
    // The heap's order, as a type rather than a function pointer so that the heap operations
    // compare inline.
    struct Later {
        bool operator()(const WakeUp& a, const WakeUp& b) const { return a.time > b.time; }
    };

    std::deque<RoutineSlot> slots_;  // a deque keeps slot addresses stable as it grows
    std::vector<std::uint32_t> free_;
    std::vector<WakeUp> queue_;     // a heap, earliest wake time first
    std::vector<WakeUp> due_;       // this frame's wake-ups, resumed in slot order
    std::vector<WakeUp> deferred_;  // time is up but the frame is not: back to the queue
    std::size_t live_ = 0;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
};

}  // namespace engine
