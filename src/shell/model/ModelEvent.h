#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace shell {

// An event of the shell's models: handlers are added and removed by the id Add returns, and
// run in the order they were added. A handler may add or remove handlers while the event runs;
// one removed then does not run, one added first runs the next time.
template <class... Args>
class ModelEvent {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler) {
        const Id id = ++lastId_;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    std::size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) {
            if (Holds(entry.id)) {
                (*entry.handler)(args...);
            }
        }
    }

  private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };
    bool Holds(Id id) const {
        for (const Entry& e : handlers_) {
            if (e.id == id) {
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

}  // namespace shell
