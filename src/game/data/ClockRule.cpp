/*
 * Measures time between stored stamps and the device clock, and decides which stamp goes back into
 * the save. Elapsed, Kept and Saved parse the text and share Between, so a stamp ahead of now is
 * judged by the same saturated difference. Nothing is stored here: the caller must write back the
 * text that Kept or Saved returns.
 */
#include "game/data/ClockRule.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/platform/DateTimeText.h"

namespace game {

std::int64_t ClockRule::Between(engine::Clock::TimePoint from, engine::Clock::TimePoint to) {
    std::int64_t seconds = 0;
    if (__builtin_sub_overflow(to.time_since_epoch().count(), from.time_since_epoch().count(), &seconds)) {
        // After an overflow `seconds` holds a wrapped value, so the sign comes from comparing the
        // two points.
        return to > from ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
    }
    return seconds;
}

std::int32_t ClockRule::Elapsed(std::string_view stamp, const engine::Clock& clock) {
    if (stamp.empty()) {
        return 0;
    }
    const std::optional<engine::Clock::TimePoint> then = engine::DateTimeText::Parse(stamp);
    if (!then) {
        return 0;
    }
    const std::int64_t seconds = Between(*then, clock.Now());
    // Clamping before the cast keeps an absence of 3,000,000,000 seconds at 2,147,483,647 instead
    // of turning negative.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
}

std::string ClockRule::Kept(std::string_view stamp, const engine::Clock& clock) {
    if (stamp.empty()) {
        return std::string();
    }
    const std::optional<engine::Clock::TimePoint> then = engine::DateTimeText::Parse(stamp);
    // The tolerance is 172,800 seconds: a stamp exactly that far ahead stays, one second more
    // becomes now. Past stamps give a negative difference and stay too.
    if (!then || Between(clock.Now(), *then) <= kSetBackTolerance.count()) {
        return std::string(stamp);
    }
    return clock.NowText();
}

std::string ClockRule::Saved(std::string_view saved, const engine::Clock& clock) {
    const std::optional<engine::Clock::TimePoint> then =
        saved.empty() ? std::nullopt : engine::DateTimeText::Parse(saved);
    if (then) {
        const std::int64_t ahead = Between(clock.Now(), *then);
        if (ahead > 0 && ahead <= kSetBackTolerance.count()) {
            return std::string(saved);
        }
    }
    return clock.NowText();
}

}  // namespace game
