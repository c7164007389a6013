// A fixed number of threads taking tasks from a bounded queue. A full queue refuses the task at
// once, so that the caller can answer "busy" rather than pile up work without end.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class WorkerPool {
  public:
    WorkerPool(std::size_t threads, std::size_t queueLimit);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the task; false when the queue already holds queueLimit tasks or the pool stopped.
    bool TryPost(std::function<void()> task);
    // Tasks waiting for a thread.
    std::size_t QueueLength();
    // Lets running tasks finish, drops the ones still queued and joins the threads.
    void Stop();

  private:
    void Work();

    const std::size_t queueLimit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace server
