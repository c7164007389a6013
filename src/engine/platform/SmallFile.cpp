/*
 * Reads a whole file into memory under a byte limit and reports the outcome as a status. Type and
 * size are taken from the open descriptor, so they describe the very file being read even if the
 * path is replaced meanwhile. Only an oversized file is renamed and logged; other failures just
 * return their error.
 */
#include "engine/platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Renames a file too large to read to the first free name beside it; empty when none works.
std::string SetAside(const std::string& path) {
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = path + ".too-large" + (n == 1 ? std::string() : "-" + std::to_string(n));
        struct stat taken {};
        // lstat does not follow links, so even a dangling link counts as taken; the rename would
        // otherwise replace it.
        if (::lstat(aside.c_str(), &taken) == 0) {
            continue;
        }
        return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    return {};
}

}  // namespace

SmallFile::Result SmallFile::Read(const std::string& path, std::size_t limit) {
    Result result;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, which the
    // regular-file check then rejects.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            // Absence is no error: the default Missing status goes back with empty text.
            return result;
        }
        result.status = Status::Unreadable;
        result.error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return result;
    }
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (!regular) {
        ::close(fd);
        result.status = Status::Unreadable;
        result.error = path + ": not a regular file; it is not read";
        return result;
    }
    // The size is checked before reading, and the reading stops past the bound too, for a file
    // that grows meanwhile.
    bool tooLarge = static_cast<std::size_t>(status.st_size) > limit;
    while (!tooLarge) {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = Status::Unreadable;
            result.error = path + ": cannot be read (" + std::strerror(errno) + ")";
            result.text.clear();
            ::close(fd);
            return result;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
        // With a limit of 16384, four full reads of 4096 still pass and one more byte is too
        // large, so the text overshoots by at most one buffer.
        tooLarge = result.text.size() > limit;
    }
    ::close(fd);
    if (!tooLarge) {
        result.status = Status::Read;
        return result;
    }
    result.text.clear();
    result.status = Status::TooLarge;
    result.aside = SetAside(path);
    result.error =
        path + ": larger than the " + std::to_string(limit) + " bytes allowed; it is not read and " +
        (result.aside.empty() ? std::string("could not be set aside") : "is set aside as " + result.aside);
    Log::Instance().Error(result.error);
    return result;
}

}  // namespace engine
