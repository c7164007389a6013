// Password hashes (argon2id) computed on a bounded pool of worker threads, so that a burst of
// log-ins waits its turn there instead of taking every request thread and all memory.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <wire/Wire.h>

namespace server {

struct PasswordCost {
    unsigned long long opsLimit = 0;
    std::size_t memLimitBytes = 0;
};

class PasswordHasher {
  public:
    static constexpr std::size_t kMinPasswordBytes = wire::kMinPasswordBytes;
    static constexpr std::size_t kMaxPasswordBytes = wire::kMaxPasswordBytes;

    // argon2id with t = 2 and 19 MiB of memory.
    static PasswordCost StandardCost();
    // The cheapest cost libsodium allows; only for test runs that hash thousands of passwords.
    static PasswordCost WeakTestCost();

    PasswordHasher(PasswordCost cost, std::size_t workers);
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // The encoded hash (algorithm, cost and salt included) of a password.
    std::string Hash(std::string_view password);
    // True when the password matches the encoded hash.
    bool Verify(std::string_view encoded, std::string_view password);
    // Spends the time of a verification without an account, so that an unknown e-mail address
    // answers as slowly as a wrong password.
    void VerifyDecoy(std::string_view password);

    // The number of hashes waiting for a worker.
    std::size_t QueueLength();

  private:
    // Runs the job on a worker and waits for it.
    void RunOnWorker(const std::function<void()>& job);
    void WorkerLoop();

    PasswordCost cost_;
    std::string decoy_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace server
