/*
 * Formats one reading of the clock with the offset valid at that moment.
 */
#include "engine/platform/Clock.h"

#include "engine/platform/DateTimeText.h"

namespace engine {

std::string Clock::NowText() const {
    const TimePoint now = Now();
    return DateTimeText::Format(now, UtcOffset(now));
}

}  // namespace engine
