#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event: handlers run synchronously, in the order they were added. A handler added
// while the event runs first runs the next time it is raised.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    std::size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            handlers_[i](args...);
        }
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
