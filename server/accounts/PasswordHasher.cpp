/*
 * Computes and verifies password hashes on a fixed set of threads fed by one queue. Hash and
 * Verify wrap the libsodium call in a job; RunOnWorker queues it and blocks the caller until a
 * worker has run it. The queue and the stop flag are shared under one mutex. The destructor lets
 * the workers empty the queue, then joins them.
 */
#include "accounts/PasswordHasher.h"

#include <sodium.h>

#include <future>
#include <stdexcept>

namespace server {

PasswordCost PasswordHasher::StandardCost() {
    return PasswordCost{2, 19U * 1024U * 1024U};
}

PasswordCost PasswordHasher::WeakTestCost() {
    return PasswordCost{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(PasswordCost cost, std::size_t workers) : cost_(cost) {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not start");
    }
    std::size_t count = workers == 0 ? 1 : workers;
    // The workers must exist before the decoy is made, because Hash waits for one of them.
    for (std::size_t i = 0; i < count; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
    // The decoy is a hash of a random password nobody knows, at the same cost as real ones.
    char secret[33];
    randombytes_buf(secret, 32);
    secret[32] = '\0';
    decoy_ = Hash(std::string_view(secret, 32));
    sodium_memzero(secret, sizeof secret);
}

PasswordHasher::~PasswordHasher() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that a worker between testing the condition and falling asleep
        // cannot miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void PasswordHasher::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Empty here means stopping: jobs still queued at shutdown are run first.
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

void PasswordHasher::RunOnWorker(const std::function<void()>& job) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    {
        std::lock_guard lock(mutex_);
        // Captures the caller's locals by reference, which holds because the caller stays in wait
        // until set_value.
        jobs_.emplace_back([&] {
            job();
            done.set_value();
        });
    }
    wake_.notify_one();
    finished.wait();
}

std::string PasswordHasher::Hash(std::string_view password) {
    char encoded[crypto_pwhash_STRBYTES];
    int rc = -1;
    RunOnWorker([&] {
        rc = crypto_pwhash_str_alg(encoded, password.data(), password.size(), cost_.opsLimit,
                                   cost_.memLimitBytes, crypto_pwhash_ALG_ARGON2ID13);
    });
    if (rc != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return encoded;
}

bool PasswordHasher::Verify(std::string_view encoded, std::string_view password) {
    std::string hash(encoded);  // zero-terminated for libsodium
    int rc = -1;
    // The cost is read from the encoded hash, not from cost_, so hashes made at another cost still
    // verify.
    RunOnWorker([&] { rc = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()); });
    return rc == 0;
}

std::size_t PasswordHasher::QueueLength() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void PasswordHasher::VerifyDecoy(std::string_view password) {
    Verify(decoy_, password);
}

}  // namespace server
