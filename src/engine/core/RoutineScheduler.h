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
    bool inUse = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Runs the started routines: each frame it resumes every routine whose wait is over.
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

    std::uint64_t Frame() const { return frame_; }
    double Time() const { return time_; }

  private:
    RoutineSlot* Find(RoutineHandle handle);
    const RoutineSlot* Find(RoutineHandle handle) const;
    void Resume(RoutineSlot& slot);
    void Release(RoutineSlot& slot);

    std::deque<RoutineSlot> slots_;  // a deque keeps slot addresses stable as it grows
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
};

}  // namespace engine
