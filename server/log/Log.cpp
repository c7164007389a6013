/*
 * Each line is built before the mutex is taken, then written and flushed under it, so threads'
 * lines do not mix, though their stamps may be slightly out of order. Line() does not filter its
 * text; callers apply Printable() themselves.
 */
#include "log/Log.h"

#include <chrono>
#include <ctime>

namespace server {

namespace {

std::string NowText() {
    using std::chrono::system_clock;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return text;
}

}  // namespace

void Log::Line(std::string_view text) {
    std::string line = NowText();
    line += ' ';
    line += text;
    line += '\n';
    std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

std::string Log::Printable(std::string_view text) {
    constexpr std::size_t kMaxLength = 200;
    std::string out;
    for (char c : text.substr(0, kMaxLength)) {
        out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    }
    if (text.size() > kMaxLength) {
        out += "...";
    }
    return out;
}

}  // namespace server
