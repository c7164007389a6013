#pragma once

#include "game/data/Configuration.h"

namespace game::test {

// Adverts that pay at once and may be watched as often as a test likes: for the tests of what
// an advert's reward does, not of the advert itself.
inline void InstantAdverts(Configuration& config) {
    config.ads.advertDuration = 0;
    for (Configuration::AdLimit* limit :
         {&config.ads.incomeBoost, &config.ads.freeHire, &config.ads.barrierCut, &config.ads.diamonds,
          &config.ads.fullSale, &config.ads.offlineDouble}) {
        *limit = {0, 1000};
    }
}

}  // namespace game::test
