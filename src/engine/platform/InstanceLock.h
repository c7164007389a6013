#pragma once

#include <memory>
#include <string>

namespace engine {

// An advisory lock that one running program holds on a lock file for as long as the object
// lives, so that a second program that asks for the same lock learns that the first one runs.
// The system lets go of it when the process ends, however it ends, so a crash leaves no stale
// lock behind.
class InstanceLock {
  public:
    // Takes the lock on the file at `path` (made when absent; a symbolic link there is refused).
    // Nothing, with `error` set, when another process holds it ("held") or the file cannot be
    // opened.
    static std::unique_ptr<InstanceLock> Acquire(const std::string& path, std::string& error, bool& held);

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
