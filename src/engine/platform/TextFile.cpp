#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

std::optional<std::string> TextFile::Read(const std::string& path) {
    // Plain reads straight into the text, at the size the file has and then in pieces for whatever
    // it grew by since: a stream's buffer copy cost the browser build a good part of its first
    // frame, most of it the stream machinery compiled on its first call.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        text.resize(static_cast<std::size_t>(info.st_size));
    }
    std::size_t filled = 0;
    char piece[16 * 1024];
    for (;;) {
        const bool inPlace = filled < text.size();
        const ssize_t got = inPlace ? ::read(fd, text.data() + filled, text.size() - filled)
                                    : ::read(fd, piece, sizeof piece);
        if (got > 0) {
            if (!inPlace) {
                text.append(piece, static_cast<std::size_t>(got));
            }
            filled += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    text.resize(filled);
    return text;
}

bool TextFile::WriteAtomically(const std::string& path, const std::string& text) {
    std::string error;
    return WriteAtomically(path, text, error);
}

namespace {

std::string Why(const std::string& path, int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EACCES:
        case EPERM:
        case EROFS:
            return path + " is read-only";
        default:
            return path + " cannot be written: " + std::strerror(code);
    }
}

}  // namespace

bool TextFile::WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
    // A file the player made read-only stays as it is: renaming over it would replace it anyway.
    // Its mode is asked as well as the system, so that it counts for an administrator too.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 &&
        ((status.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0)) {
        error = Why(path, EACCES);
        return false;
    }
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Why(path, errno);
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            error = Why(path, n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    if (::close(fd) != 0 || !synced || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = Why(path, synced ? errno : syncError);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
