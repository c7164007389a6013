#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& path, std::string& error, bool& held) {
    held = false;
    // A link in the lock file's place is not followed: the lock would land on another file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = errno == ELOOP ? "the lock file " + path + " is a symbolic link; it is refused (remove it)"
                               : "cannot open the lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        held = code == EWOULDBLOCK;
        error = held ? "another program holds " + path : "cannot lock " + path + ": " + std::strerror(code);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    ::close(fd_);  // closing the descriptor lets go of the lock
}

}  // namespace engine
