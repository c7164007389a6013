// A shared count of bytes against a cap: request bodies take their room before they are read and
// give it back once their answer is written, so that all bodies in memory at once stay bounded.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace server {

class ByteBudget {
  public:
    explicit ByteBudget(std::size_t limit) : limit_(limit) {}

    // Takes n bytes when they fit under the cap; false (and nothing taken) otherwise.
    bool TryTake(std::size_t n) {
        std::size_t used = used_.load();
        do {
            if (n > limit_ || used > limit_ - n) {
                return false;
            }
        } while (!used_.compare_exchange_weak(used, used + n));
        taken_.fetch_add(n);
        return true;
    }
    void Give(std::size_t n) { used_.fetch_sub(n); }
    std::size_t Used() const { return used_.load(); }
    // Every byte ever taken: tells whether bodies came and went since the last look.
    std::uint64_t Taken() const { return taken_.load(); }

    // The room one request holds; given back when the hold is reset or destroyed.
    class Hold {
      public:
        explicit Hold(ByteBudget& budget) : budget_(budget) {}
        ~Hold() { Reset(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        // Makes the hold at least `total` bytes; false when the budget has no room for the rest.
        bool GrowTo(std::size_t total) {
            if (total <= bytes_) {
                return true;
            }
            if (!budget_.TryTake(total - bytes_)) {
                return false;
            }
            bytes_ = total;
            return true;
        }
        void Reset() {
            if (bytes_ > 0) {
                budget_.Give(bytes_);
                bytes_ = 0;
            }
        }
        std::size_t Bytes() const { return bytes_; }

      private:
        ByteBudget& budget_;
        std::size_t bytes_ = 0;
    };

  private:
    const std::size_t limit_;
    std::atomic<std::size_t> used_{0};
    std::atomic<std::uint64_t> taken_{0};
};

}  // namespace server
