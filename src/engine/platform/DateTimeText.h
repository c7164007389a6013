#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one text form of a date and time that the game writes and reads: local time to the
// second with its offset from UTC, e.g. "2026-12-29T22:14:13+01:00". Because the offset is
// part of the text, a time written in one time zone reads back as the same moment in another.
class DateTimeText {
  public:
    static std::string Format(std::chrono::sys_seconds moment, std::chrono::seconds utcOffset);

    // The moment a text names, or nothing when the text is not exactly of the form above
    // (a trailing "Z" is read as offset zero). Fields out of their ranges are refused.
    static std::optional<std::chrono::sys_seconds> Parse(std::string_view text);
};

}  // namespace engine
