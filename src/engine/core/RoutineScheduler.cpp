#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <utility>

#include "engine/core/Behaviour.h"

namespace engine {

// With 8-byte pointers, what a wake-up reads fills exactly the first cache line of a slot; with
// 4-byte pointers (the web build) it fits in less.
static_assert(sizeof(void*) != 8 || offsetof(RoutineSlot, owner) == 64,
              "what a wake-up reads fills the first cache line of a slot");

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineSlot& RoutineScheduler::TakeSlot() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        slots_.back().index = index;
        dueSlots_.push_back(nullptr);
        if (dueBits_.size() * 64 <= index) {
            dueBits_.push_back(0);
        }
        // Room for a wake-up of every slot and as many left over from stopped waits, so that
        // the steady frames never grow the queues.
        if (due_.capacity() < 2 * slots_.size()) {
            far_.reserve(4 * slots_.size());
            due_.reserve(4 * slots_.size());
        }
    }
    RoutineSlot& slot = slots_[index];
    slot.scheduler = this;
    slot.inUse = true;
    slot.finished = false;
    slot.stopRequested = false;
    ++live_;
    return slot;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Behaviour* owner) {
    if (!routine.Valid()) {
        return {};
    }
    RoutineSlot& slot = TakeSlot();
    slot.owner = owner;
    slot.root = routine.Release();
    slot.leaf = slot.root;
    slot.root.promise().slot = &slot;
    const RoutineHandle handle{slot.index, slot.generation};
    Resume(slot);
    return handle;
}

void RoutineScheduler::Restart(RoutineSlot& old, Routine::Handle h) {
    if (h != old.root) {
        std::fputs("fatal: a routine awaited by another cannot start anew\n", stderr);
        std::terminate();
    }
    if (old.owner != nullptr && !old.owner->CanStartRoutines()) {
        old.finished = true;  // as a routine whose new start was refused ends
        return;
    }
    RoutineSlot& slot = TakeSlot();
    slot.owner = old.owner;
    slot.root = std::exchange(old.root, {});
    slot.leaf = h;
    h.promise().slot = &slot;
    // Resumed here, inside its own wait, as a new routine runs inside the call that starts it.
    slot.running = true;
    h.resume();
    slot.running = false;
    if (slot.finished || slot.stopRequested) {
        // The frame is still on the call stack below this call: the old slot's release destroys
        // it once the routine is back in the frame loop.
        old.root = std::exchange(slot.root, {});
        Release(slot);
    }
    old.finished = true;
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
        // The owner first: most slots belong to others, and their owner is all there is to read.
        if (slot.owner == owner && slot.inUse) {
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

void RoutineScheduler::Unlink(RoutineSlot& slot) {
    if (slot.bucket == RoutineSlot::kNotInRing) {
        return;
    }
    (slot.previous != nullptr ? slot.previous->next : ring_[slot.bucket]) = slot.next;
    if (slot.next != nullptr) {
        slot.next->previous = slot.previous;
    }
    slot.bucket = RoutineSlot::kNotInRing;
    slot.previous = nullptr;
    slot.next = nullptr;
    --inRing_;
}

void RoutineScheduler::ScheduleFar(RoutineSlot& slot) {
    if (far_.size() == far_.capacity()) {
        // Full: drop the wake-ups of stopped and re-scheduled waits before growing.
        std::erase_if(far_, [this](const WakeUp& w) {
            const RoutineSlot& s = slots_[w.index];
            return !s.inUse || s.waitSerial != w.serial;
        });
        std::make_heap(far_.begin(), far_.end(), Later{});
    }
    far_.push_back({slot.wakeTime, slot.resumeFrame, slot.index, slot.waitSerial});
    std::push_heap(far_.begin(), far_.end(), Later{});
    farFirst_ = BucketOf(far_.front().time);
}

void RoutineScheduler::ResumeDueUpTo(std::int64_t last) {
    // Take every wake-up whose time has come out of the ring and the far queue first: routines
    // that wait again while this frame's routines run are not due before the next frame.
    const double limit = time_ + kWakeTolerance;
    if (inRing_ == 0 && far_.empty()) {
        cursor_ = last;
        return;  // nothing waits at all
    }
    due_.clear();
    // Every waiting slot of the ring lies in the buckets from the cursor on, so a long frame
    // needs to look at the ring once round at most. A bucket is emptied whole; the slots that
    // are not due yet go into the last one, where the cursor stops: a slot put there before
    // that bucket is emptied is only looked at again.
    const std::int64_t end = std::min(last, cursor_ + kRingBuckets - 1);
    for (std::int64_t b = cursor_; b <= end; ++b) {
        RoutineSlot* slot = std::exchange(ring_[static_cast<std::size_t>(b & (kRingBuckets - 1))], nullptr);
        while (slot != nullptr) {
            RoutineSlot* const next = slot->next;
            slot->bucket = RoutineSlot::kNotInRing;
            --inRing_;
            if (DueNow(*slot, limit)) {
                due_.push_back({slot->index, slot->waitSerial, slot});
            } else {
                // Its time or its frame is not up (it began waiting this frame before the
                // routines ran): it moves on with the cursor.
                Link(*slot, last);
            }
            slot = next;
        }
    }
    cursor_ = last;
    while (farFirst_ < cursor_ + kRingBuckets) {
        std::pop_heap(far_.begin(), far_.end(), Later{});
        const WakeUp w = far_.back();
        far_.pop_back();
        farFirst_ = far_.empty() ? kNoBucket : BucketOf(far_.front().time);
        RoutineSlot& slot = slots_[w.index];
        if (!slot.inUse || slot.waitSerial != w.serial) {
            continue;
        }
        if (DueNow(slot, limit)) {
            due_.push_back({w.index, w.serial, &slot});
        } else {
            Link(slot, std::max(BucketOf(slot.wakeTime), cursor_));
        }
    }
    if (due_.size() > 1) {
        SortDue();
    }
    // By index and by value: a routine started meanwhile may make room in the queues.
    for (std::size_t k = 0; k < due_.size(); ++k) {
        const Due w = due_[k];
        RoutineSlot& slot = *w.slot;
        // A routine of this frame may have stopped it, or a new one may have its slot.
        if (slot.inUse && !slot.running && slot.waitSerial == w.serial) {
            Resume(slot);
        }
    }
}

void RoutineScheduler::SortDue() {
    // The routines run in the order of their slots, as a walk over all of them would. A frame
    // wakes a few at a time: they are put in order one by one.
    if (due_.size() > 16) {
        SortManyDue();
        return;
    }
    for (std::size_t k = 1; k < due_.size(); ++k) {
        const Due d = due_[k];
        std::size_t j = k;
        for (; j > 0 && d.index < due_[j - 1].index; --j) {
            due_[j] = due_[j - 1];
        }
        due_[j] = d;
    }
}

void RoutineScheduler::SortManyDue() {
    // Many at once (the ticks of every countdown fall due together): each wake-up goes to its
    // slot's place, and a pass over the bits of the slots that wake reads them back in order.
    // A slot waits in one place only, so it wakes at most once a frame; and a wake-up's serial
    // is its slot's, as none has run yet.
    std::uint32_t highest = 0;
    for (const Due& d : due_) {
        dueBits_[d.index / 64] |= std::uint64_t{1} << (d.index % 64);
        dueSlots_[d.index] = d.slot;
        highest = std::max(highest, d.index);
    }
    std::size_t k = 0;
    for (std::size_t w = 0; w <= highest / 64; ++w) {
        for (std::uint64_t bits = std::exchange(dueBits_[w], 0); bits != 0; bits &= bits - 1) {
            RoutineSlot* const slot = dueSlots_[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            due_[k++] = {slot->index, slot->waitSerial, slot};
        }
    }
    due_.resize(k);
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
    Unlink(slot);
    free_.push_back(slot.index);
    --live_;
    // Destroying the outermost frame destroys the routines it awaits along with it.
    if (root) {
        root.destroy();
    }
}

}  // namespace engine
