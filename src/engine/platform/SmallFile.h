#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reads a small file whole (settings, credentials) with a bound on its size, so that a huge or
// endless file never costs memory or time at start. A file past the bound is not read: it is
// renamed beside itself ("<name>.too-large", or "<name>.too-large-2" and on when that is taken)
// so that nothing is deleted, and the reason is logged.
class SmallFile {
  public:
    enum class Status { Read, Missing, Unreadable, TooLarge };

    struct Result {
        Status status = Status::Missing;
        std::string text;   // the contents, when read
        std::string error;  // why not, in one line naming the file
        std::string aside;  // where a file too large went, when it could be moved
        bool ok() const { return status == Status::Read; }
    };

    // A few kilobytes: the bound for settings and credential files.
    static constexpr std::size_t kSettingsLimit = 16 * 1024;

    static Result Read(const std::string& path, std::size_t limit);
};

}  // namespace engine
