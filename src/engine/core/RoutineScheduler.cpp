#include "engine/core/RoutineScheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Waits end on the first frame whose time reaches the wake time; the tolerance keeps a wait of
// exactly N frame times from slipping a frame through the rounding of the summed frame times.
constexpr double kWakeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Behaviour* owner) {
    if (!routine.Valid()) {
        return {};
    }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        slots_.back().index = index;
        // Room for a wake-up of every slot and as many left over from stopped waits, so that
        // the steady frames never grow the queues.
        if (queue_.capacity() < 2 * slots_.size()) {
            queue_.reserve(4 * slots_.size());
            due_.reserve(4 * slots_.size());
            deferred_.reserve(4 * slots_.size());
        }
    }
    RoutineSlot& slot = slots_[index];
    slot.scheduler = this;
    slot.owner = owner;
    slot.root = routine.Release();
    slot.leaf = slot.root;
    slot.root.promise().slot = &slot;
    slot.inUse = true;
    slot.finished = false;
    slot.stopRequested = false;
    ++live_;
    const RoutineHandle handle{index, slot.generation};
    Resume(slot);
    return handle;
}

RoutineSlot* RoutineScheduler::Find(RoutineHandle handle) {
    if (handle.index >= slots_.size()) {
        return nullptr;
    }
    RoutineSlot& slot = slots_[handle.index];
    return slot.inUse && slot.generation == handle.generation ? &slot : nullptr;
}

const RoutineSlot* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

bool RoutineScheduler::Running(RoutineHandle handle) const {
    const RoutineSlot* slot = Find(handle);
    return slot != nullptr && !slot->finished && !slot->stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineSlot* slot = Find(handle);
    if (slot == nullptr) {
        return;
    }
    if (slot->running) {
        slot->stopRequested = true;  // it is on the call stack: end it when it next waits
        return;
    }
    Release(*slot);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (RoutineSlot& slot : slots_) {
        if (slot.inUse && slot.owner == owner) {
            if (slot.running) {
                slot.stopRequested = true;
            } else {
                Release(slot);
            }
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (RoutineSlot& slot : slots_) {
        if (slot.inUse && !slot.running) {
            Release(slot);
        }
    }
}

void RoutineScheduler::BeginFrame(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
}

void RoutineScheduler::Schedule(RoutineSlot& slot) {
    ++slot.waitSerial;
    if (queue_.size() == queue_.capacity()) {
        // Full: drop the wake-ups of stopped and re-scheduled waits before growing.
        std::erase_if(queue_, [this](const WakeUp& w) {
            const RoutineSlot& s = slots_[w.index];
            return !s.inUse || s.waitSerial != w.serial;
        });
        std::make_heap(queue_.begin(), queue_.end(), Later{});
    }
    queue_.push_back({slot.wakeTime, slot.resumeFrame, slot.index, slot.waitSerial});
    std::push_heap(queue_.begin(), queue_.end(), Later{});
}

void RoutineScheduler::ResumeDue() {
    // Take every live wake-up whose time has come off the queue first: routines that wait
    // again while this frame's routines run are not due before the next frame.
    due_.clear();
    deferred_.clear();
    while (!queue_.empty() && queue_.front().time <= time_ + kWakeTolerance) {
        std::pop_heap(queue_.begin(), queue_.end(), Later{});
        const WakeUp w = queue_.back();
        queue_.pop_back();
        const RoutineSlot& slot = slots_[w.index];
        if (!slot.inUse || slot.waitSerial != w.serial) {
            continue;
        }
        (w.frame <= frame_ ? due_ : deferred_).push_back(w);
    }
    for (const WakeUp& w : deferred_) {
        queue_.push_back(w);
        std::push_heap(queue_.begin(), queue_.end(), Later{});
    }
    // The routines run in the order of their slots, as a walk over all of them would.
    std::sort(due_.begin(), due_.end(), [](const WakeUp& a, const WakeUp& b) { return a.index < b.index; });
    // By index and by value: a routine started meanwhile may make room in the queues.
    for (std::size_t k = 0; k < due_.size(); ++k) {
        const WakeUp w = due_[k];
        RoutineSlot& slot = slots_[w.index];
        // A routine of this frame may have stopped it, or a new one may have its slot.
        if (slot.inUse && !slot.running && slot.waitSerial == w.serial) {
            Resume(slot);
        }
    }
}

void RoutineScheduler::Resume(RoutineSlot& slot) {
    slot.running = true;
    slot.leaf.resume();
    slot.running = false;
    if (slot.finished || slot.stopRequested) {
        Release(slot);
    }
}

void RoutineScheduler::Release(RoutineSlot& slot) {
    Routine::Handle root = slot.root;
    slot.root = {};
    slot.leaf = {};
    slot.owner = nullptr;
    slot.inUse = false;
    ++slot.generation;
    ++slot.waitSerial;
    free_.push_back(slot.index);
    --live_;
    // Destroying the outermost frame destroys the routines it awaits along with it.
    if (root) {
        root.destroy();
    }
}

}  // namespace engine
