/*
 * Worker threads sleep on one condition variable and run tasks in the order posted; one mutex
 * guards the queue and the stop flag. Stopping sets the flag and empties the queue under that
 * lock, so no task can slip in afterwards.
 */
#include "http/WorkerPool.h"

namespace server {

WorkerPool::WorkerPool(std::size_t threads, std::size_t queueLimit) : queueLimit_(queueLimit) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool() {
    Stop();
}

bool WorkerPool::TryPost(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= queueLimit_) {
            return false;
        }
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return true;
}

std::size_t WorkerPool::QueueLength() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void WorkerPool::Stop() {
    // Destroyed on return, after the joins, so the dropped tasks' captures are released without
    // the mutex held.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    threads_.clear();
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs unlocked so that others can post meanwhile; an exception escaping the task would
        // terminate the process.
        task();
    }
}

}  // namespace server
