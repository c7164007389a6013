/*
 * Settles on one directory, makes its path absolute and normal, and ensures it exists before
 * handing it out. Path chooses from the environment, with the password database as the last
 * resort, and then has Create build the missing levels. Failures to find, resolve or create the
 * directory come back as text, and an empty text means success.
 */
#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr const char* kAppDirectoryName = "stockpot";

// The variable's value, or an empty text when it is unset.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The account's home directory from the password database, for when $HOME is unset.
std::string HomeFromPasswordDatabase() {
    // sysconf gives -1 when the system names no limit; 16384 bytes serve then.
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // An account without an entry gives a return of 0 with `found` null, so both are checked.
    // pw_dir points into `buffer`, and the returned string copies it before the buffer is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

}  // namespace

std::string DataDirectory::Create(const std::filesystem::path& directory) {
    if (directory.empty()) {
        return "the data directory path is empty";
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(directory, ec);
    if (ec) {
        return "cannot resolve data directory " + directory.string() + ": " + ec.message();
    }
    // Walk down from the root, making each missing component; an existing one must be a directory
    // (or a link to one).
    std::filesystem::path current;
    // For /srv/a/b the loop tries /srv, /srv/a and /srv/a/b in turn; the root and the empty part
    // that a trailing slash leaves are skipped.
    for (const std::filesystem::path& part : absolute.lexically_normal()) {
        current /= part;
        if (part.empty() || current == current.root_path()) {
            continue;
        }
        // Trying mkdir before looking means that a directory another process makes at the same
        // moment counts as existing, not as a failure.
        if (mkdir(current.c_str(), 0700) == 0) {
            continue;
        }
        // Saved at once, because the stat call below may change errno. stat follows links, which
        // is why a link to a directory passes and a dangling one does not.
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && stat(current.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        if (error == EEXIST) {
            return "cannot create data directory " + absolute.string() + ": " + current.string() +
                   " exists and is not a directory";
        }
        return "cannot create data directory " + current.string() + ": " + ErrnoText(error);
    }
    return {};
}

DataDirectory::Result DataDirectory::Path() {
    std::filesystem::path chosen;
    if (const std::string own = Environment("STOCKPOT_DATA_DIR"); !own.empty()) {
        chosen = own;
    } else if (const std::filesystem::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute()) {
        // A relative $XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
        chosen = xdg / kAppDirectoryName;
    } else {
        std::string home = Environment("HOME");
        if (home.empty()) {
            home = HomeFromPasswordDatabase();
        }
        if (home.empty()) {
            return {{},
                    "cannot find the data directory: neither STOCKPOT_DATA_DIR, XDG_DATA_HOME nor HOME "
                    "is set and the account has no home directory"};
        }
        chosen = std::filesystem::path(home) / ".local" / "share" / kAppDirectoryName;
    }

    std::error_code ec;
    // A relative STOCKPOT_DATA_DIR is resolved against the working directory here, so the returned
    // path stays right if the process changes directory later.
    std::filesystem::path absolute = std::filesystem::absolute(chosen, ec);
    if (ec) {
        return {{}, "cannot resolve data directory " + chosen.string() + ": " + ec.message()};
    }
    absolute = absolute.lexically_normal();
    if (std::string error = Create(absolute); !error.empty()) {
        return {{}, std::move(error)};
    }
    return {absolute, {}};
}

}  // namespace engine
