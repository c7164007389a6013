#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"

namespace game {

// The one rule every stored time stamp of the game is read and kept by: free claims, advert
// series and cooldowns, manager phases, boosts and the time away.
//
// A player can move the device clock. Time that goes backwards pays nothing and unlocks
// nothing, and going forward again must not pay the same time twice. A stamp a little ahead of
// now (up to kSetBackTolerance) is therefore kept where it is: it counts as no time yet, and
// when the clock comes forward again it is found where it was. A stamp further ahead comes
// from a clock that stood far ahead (or a damaged save): it counts as now and is stored as now,
// so it does not lock anything away until that far-off time. Every difference saturates in 64
// bits and then in the int32 the game counts seconds in.
class ClockRule {
  public:
    // How far ahead of now a stamp may lie and still be kept: the clock set back by up to this
    // much is expected to come forward again.
    static constexpr std::chrono::seconds kSetBackTolerance{2 * 24 * 60 * 60};

    // Seconds from `from` to `to`, saturated at the int64 bounds; negative when `to` is earlier.
    static std::int64_t Between(engine::Clock::TimePoint from, engine::Clock::TimePoint to);

    // Whole seconds from the stamp to now, never negative: a stamp in the future, the empty
    // text and a text that is not a date-time count as no time; at most the int32 maximum.
    static std::int32_t Elapsed(std::string_view stamp, const engine::Clock& clock);

    // The stamp to store in place of `stamp`: the same text, or now's when it lies further
    // ahead than kSetBackTolerance. The empty text and an unreadable one are left as they are.
    static std::string Kept(std::string_view stamp, const engine::Clock& clock);

    // The time of a save replacing the record `saved`: the later of the two, so a clock set
    // back and forward again finds the record where it was and pays only time after it; a
    // record further ahead than kSetBackTolerance (or unreadable) gives way to now.
    static std::string Saved(std::string_view saved, const engine::Clock& clock);
};

}  // namespace game
