#pragma once

#include <algorithm>
#include <array>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// One started routine: the outermost coroutine, the innermost one that is waiting, and when
// it is due again. What a wake-up and a wait read and write comes first, in one cache line of
// its own; the rest is read only when the routine starts, ends or is stopped.
struct alignas(64) RoutineSlot {
    // The slot's place in the scheduler's ring while it waits there: its neighbours in its
    // bucket's list, and the bucket.
    RoutineSlot* next = nullptr;
    RoutineSlot* previous = nullptr;
    double wakeTime = 0.0;          // not resumed before this game time
    std::uint64_t resumeFrame = 0;  // not resumed before this frame
    Routine::Handle leaf;
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t waitSerial = 0;  // which of the slot's queued wake-ups is the live one
    static constexpr std::uint32_t kNotInRing = UINT32_MAX;
    std::uint32_t bucket = kNotInRing;
    std::uint32_t index = 0;
    bool inUse = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;

    const Behaviour* owner = nullptr;
    Routine::Handle root;
    std::uint32_t generation = 0;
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
    void BeginFrame(std::uint64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }
    void ResumeDue() {
        const std::int64_t last = std::max(BucketOf(time_ + kWakeTolerance), cursor_);
        // Most frames find the one or two buckets they reach empty, and no far wait coming into
        // the ring: those need nothing more.
        if (last - cursor_ <= 1 && ring_[static_cast<std::size_t>(cursor_ & (kRingBuckets - 1))] == nullptr &&
            ring_[static_cast<std::size_t>(last & (kRingBuckets - 1))] == nullptr &&
            farFirst_ >= last + kRingBuckets) {
            cursor_ = last;
            return;
        }
        ResumeDueUpTo(last);
    }
    // Queues the wake-up of a routine that has just begun a wait (the slot's resumeFrame and
    // wakeTime are set). Inline: every wait of every routine comes through here.
    void Schedule(RoutineSlot& slot) {
        ++slot.waitSerial;
        // A routine waits again only after it was taken out of the ring to run.
        if (slot.bucket != RoutineSlot::kNotInRing) {
            Unlink(slot);
        }
        const std::int64_t bucket = std::max(BucketOf(slot.wakeTime), cursor_);
        if (bucket < cursor_ + kRingBuckets) {
            Link(slot, bucket);
        } else {
            ScheduleFar(slot);
        }
    }

    std::uint64_t Frame() const { return frame_; }
    double Time() const { return time_; }

  private:
    // Waits end on the first frame whose time reaches the wake time; the tolerance keeps a wait
    // of exactly N frame times from slipping a frame through the rounding of the summed frame
    // times.
    static constexpr double kWakeTolerance = 1e-6;

    // ResumeDue, with `last` the bucket of this frame's time.
    void ResumeDueUpTo(std::int64_t last);
    // The slot a new routine takes: the one freed last, or a new one.
    RoutineSlot& TakeSlot();
    RoutineSlot* Find(RoutineHandle handle);
    const RoutineSlot* Find(RoutineHandle handle) const;
    void Resume(RoutineSlot& slot);
    void Release(RoutineSlot& slot);
    // The ring's buckets: a bucket number is the game time in 1/64 s, counted from the start.
    static std::int64_t BucketOf(double time) {
        // Rounded down, without a call to floor: game time is never below zero, but a bucket of
        // a negative time still rounds the same way.
        const double x = time * 64.0;
        const auto whole = static_cast<std::int64_t>(x);
        return static_cast<double>(whole) > x ? whole - 1 : whole;
    }
    void Link(RoutineSlot& slot, std::int64_t bucket) {
        const auto b = static_cast<std::uint32_t>(bucket & (kRingBuckets - 1));
        RoutineSlot*& first = ring_[b];
        slot.bucket = b;
        slot.previous = nullptr;
        slot.next = first;
        if (first != nullptr) {
            first->previous = &slot;
        }
        first = &slot;
        ++inRing_;
    }
    void Unlink(RoutineSlot& slot);
    // A wait that ends beyond the ring: into the far queue.
    void ScheduleFar(RoutineSlot& slot);
    void SortDue();
    void SortManyDue();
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
    std::array<RoutineSlot*, kRingBuckets> ring_{};  // the first slot of each bucket
    std::int64_t cursor_ = 0;                        // the earliest bucket that may hold a waiting slot
    std::size_t inRing_ = 0;                         // the slots waiting in the ring
    std::vector<WakeUp> far_;                        // a heap of the waits beyond the ring, earliest first
    static constexpr std::int64_t kNoBucket = INT64_MAX;
    std::int64_t farFirst_ = kNoBucket;  // the bucket of far_'s earliest wait
    std::vector<Due> due_;               // this frame's wake-ups, resumed in slot order
    // For putting a frame's many wake-ups in slot order: a bit per slot that wakes, and the
    // slot at its index. Both cover every slot, and the bits are clear between frames.
    std::vector<std::uint64_t> dueBits_;
    std::vector<RoutineSlot*> dueSlots_;
    std::size_t live_ = 0;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
};

}  // namespace engine
