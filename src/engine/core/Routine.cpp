#include "engine/core/Routine.h"

#include <array>
#include <cstdio>
#include <exception>
#include <new>
#include <vector>

#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {

// Coroutine frames are recycled by size class, so that a worker starting a new trip every few
// seconds does not allocate once the game has warmed up. The pool belongs to the main thread,
// like everything that runs routines. Pooled frames start on a cache line: a resume reads the
// frame's resume function, its suspension point and its promise, which then share one line.
class FramePool {
  public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
    static constexpr std::align_val_t kLine{64};

    ~FramePool() {
        for (auto& list : free_) {
            for (void* p : list) {
                ::operator delete(p, kLine);
            }
        }
    }

    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            return ::operator new(size);
        }
        auto& list = free_[c];
        if (list.empty()) {
            return ::operator new((c + 1) * kGranule, kLine);
        }
        void* p = list.back();
        list.pop_back();
        return p;
    }

    void Give(void* p, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        try {
            free_[c].push_back(p);
        } catch (...) {
            ::operator delete(p, kLine);
        }
    }

  private:
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

    std::array<std::vector<void*>, kClasses> free_;
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

// Inline in both waits: every wait of every routine comes through here.
[[gnu::always_inline]] inline void SuspendUntil(Routine::Handle h, double seconds) {
    RoutineSlot* slot = h.promise().slot;
    slot->leaf = h;
    slot->resumeFrame = slot->scheduler->Frame() + 1;
    slot->wakeTime = slot->scheduler->Time() + seconds;
    slot->scheduler->Schedule(*slot);
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return Pool().Take(size);
}

void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
    Pool().Give(pointer, size);
}

void Routine::promise_type::unhandled_exception() const noexcept {
    std::fputs("fatal: an exception escaped a routine\n", stderr);
    std::terminate();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        return p.continuation;
    }
    if (p.slot != nullptr) {
        p.slot->finished = true;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.slot = parent.promise().slot;
    child.continuation = parent;
    return handle_;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    SuspendUntil(h, 0.0);
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    SuspendUntil(h, seconds > 0.0 ? seconds : 0.0);
}

void StartAnew::await_suspend(Routine::Handle h) const noexcept {
    RoutineSlot* slot = h.promise().slot;
    slot->scheduler->Restart(*slot, h);
}

}  // namespace engine
