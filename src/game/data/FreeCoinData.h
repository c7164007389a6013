#pragma once

#include <cstdint>
#include <string>

namespace game {

// The free diamond reward and the series of reward ads.
struct FreeCoinData {
    bool free = false;            // a free reward can be claimed
    std::int32_t watchAds = 0;    // reward ads watched in the current period
    std::string lastTimeWatchAd;  // date-time text of the last reward ad
    std::string lastTimeGetFree;  // date-time text of the last free claim

    friend bool operator==(const FreeCoinData&, const FreeCoinData&) = default;
};

}  // namespace game
