#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

// The server's log: whole lines with a UTC time stamp, written by one thread at a time. Callers
// never pass a password, token, saved data or full e-mail address.
class Log {
  public:
    explicit Log(std::FILE* out) : out_(out) {}

    void Line(std::string_view text);
    // A text from outside made safe for one log line: printable ASCII only, bounded in length.
    static std::string Printable(std::string_view text);

  private:
    std::mutex mutex_;
    std::FILE* out_;
};

}  // namespace server
