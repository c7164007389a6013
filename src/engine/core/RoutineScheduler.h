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
    // The slot's place in the scheduler's ring while it waits there: the bucket, and its
    // neighbours in that bucket's list.
    static constexpr std::uint32_t kNotInRing = UINT32_MAX;
    std::uint32_t bucket = kNotInRing;
    RoutineSlot* previous = nullptr;
    RoutineSlot* next = nullptr;
    bool inUse = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Runs the started routines: each frame it resumes every routine whose wait is over, in the
// order of their slots. A waiting routine sits in a ring of buckets, one per 1/64 s of game time,
// covering the next half minute; a frame empties the buckets its time has reached, so a frame in
// which nothing is due looks at one bucket and nothing else. Waits that end beyond the ring sit
// in a queue ordered by wake time and move into the ring as it comes up to them.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts a routine: it runs at once up to its first wait.
    RoutineHandle Start(Routine routine, const Behaviour* owner);
    // The routine of `slot`, running and suspended at `h` (its outermost coroutine), goes on in
    // a slot of its own as a newly started routine would; see StartAnew.
    void Restart(RoutineSlot& slot, Routine::Handle h);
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
    // The slot a new routine takes: the one freed last, or a new one.
    RoutineSlot& TakeSlot();
    RoutineSlot* Find(RoutineHandle handle);
    const RoutineSlot* Find(RoutineHandle handle) const;
    void Resume(RoutineSlot& slot);
    void Release(RoutineSlot& slot);
    // The ring's buckets: a bucket number is the game time in 1/64 s, counted from the start.
    static std::int64_t BucketOf(double time);
    void Link(RoutineSlot& slot, std::int64_t bucket);
    void Unlink(RoutineSlot& slot);
    bool DueNow(const RoutineSlot& slot, double limit) const {
        return slot.wakeTime <= limit && slot.resumeFrame <= frame_;
    }

    // A wake-up beyond the ring or due this frame; it is stale once its slot has waited again or
    // been released.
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
    static constexpr std::int64_t kRingBuckets = 2048;  // 32 s: every trip's leg, every tick
    // A wake-up of this frame.
    struct Due {
        std::uint32_t index = 0;
        std::uint32_t serial = 0;
        RoutineSlot* slot = nullptr;
    };
    std::vector<RoutineSlot*> ring_ = std::vector<RoutineSlot*>(kRingBuckets, nullptr);  // first of each
    std::int64_t cursor_ = 0;         // the earliest bucket that may hold a waiting slot
    std::size_t inRing_ = 0;          // the slots waiting in the ring
    std::vector<WakeUp> far_;         // a heap of the waits beyond the ring, earliest first
    std::vector<Due> due_;            // this frame's wake-ups, resumed in slot order
    std::vector<RoutineSlot*> held_;  // from emptied buckets, time up but not the frame
    std::size_t live_ = 0;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
};

}  // namespace engine
