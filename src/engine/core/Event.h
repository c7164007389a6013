#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The token of one handler added to an event, by which it is removed again. An empty token
// (the default) stands for no handler.
class Subscription {
  public:
    Subscription() = default;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const Subscription&) const = default;

  private:
    template <class...>
    friend class Event;
    explicit Subscription(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

// A multicast event: handlers run synchronously, in the order they were added. A handler
// added while the event runs first runs the next time it is raised; one removed while the
// event runs (itself included) is not called again, and is let go once the outermost raise
// is over, so a handler is never destroyed while it runs.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Subscription Add(Handler handler) {
        const Subscription token(++lastId_);
        (raising_ > 0 ? added_ : slots_).push_back({token.id_, std::move(handler)});
        return token;
    }
    // Removes the handler of `token`; false when it is not (or no longer) here.
    bool Remove(Subscription token) {
        if (!token) {
            return false;
        }
        for (auto* list : {&slots_, &added_}) {
            for (Slot& slot : *list) {
                if (slot.id == token.id_) {
                    slot.id = 0;
                    dirty_ = true;
                    Compact();
                    return true;
                }
            }
        }
        return false;
    }
    void Clear() {
        for (Slot& slot : slots_) {
            slot.id = 0;
        }
        added_.clear();
        dirty_ = true;
        Compact();
    }
    // The handlers in place, removed ones not counted.
    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), Live)) + added_.size();
    }

    void Invoke(Args... args) const {
        ++raising_;
        // Handlers added meanwhile wait in added_, so slots_ neither grows nor moves under a
        // running handler.
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (slots_[i].id != 0) {
                slots_[i].handler(args...);
            }
        }
        --raising_;
        Compact();
    }

  private:
    struct Slot {
        std::uint64_t id = 0;  // 0 once removed
        Handler handler;
    };
    static bool Live(const Slot& slot) { return slot.id != 0; }

    // Drops removed handlers and takes in added ones, once no raise is under way.
    void Compact() const {
        if (raising_ > 0 || (!dirty_ && added_.empty())) {
            return;
        }
        std::erase_if(slots_, [](const Slot& slot) { return !Live(slot); });
        std::erase_if(added_, [](const Slot& slot) { return !Live(slot); });
        dirty_ = false;
        for (Slot& slot : added_) {
            slots_.push_back(std::move(slot));
        }
        added_.clear();
    }

    // Raising is const to its callers; the bookkeeping of a raise is not.
    mutable std::vector<Slot> slots_;
    mutable std::vector<Slot> added_;
    std::uint64_t lastId_ = 0;
    mutable int raising_ = 0;
    mutable bool dirty_ = false;  // some handler was removed since the last compaction
};

}  // namespace engine
