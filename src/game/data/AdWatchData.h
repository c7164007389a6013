#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/AdReward.h"

namespace game {

// When the player last watched an advert for one reward, and how many on that day.
struct AdWatch {
    std::int32_t watched = 0;  // adverts watched on `day`
    std::string day;           // local date of the last advert, "2027-01-01"; empty: never
    std::string lastTime;      // date-time text of the last advert; the cooldown runs from it

    friend bool operator==(const AdWatch&, const AdWatch&) = default;
};

// The advert record of every reward, one named member each, so that an old save without one
// simply starts it afresh.
struct AdWatchData {
    AdWatch incomeBoost;
    AdWatch freeHire;
    AdWatch barrierCut;
    AdWatch diamonds;
    AdWatch fullSale;
    AdWatch offlineDouble;

    AdWatch& Of(AdReward reward);
    const AdWatch& Of(AdReward reward) const;

    // The record as JSON text, and back. Reading keeps what it can: a reward whose entry is
    // missing or damaged starts afresh, the others keep theirs; text that is not a JSON object
    // gives a fresh record.
    std::string ToJson() const;
    static AdWatchData FromJson(std::string_view text);

    friend bool operator==(const AdWatchData&, const AdWatchData&) = default;
};

}  // namespace game
