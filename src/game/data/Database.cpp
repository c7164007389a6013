/*
 * Builds a new player's record, which is also the base DatabaseJson::Read lays stored fields over.
 */
#include "game/data/Database.h"

#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"

namespace game {

Database::Database(const Configuration& config, const std::string& now)
    : cash(config.general.startCash), diamond(config.general.startDiamond) {
    // DatabaseJson::Read copies restaurant[0] and played() starts at index 0, so one entry must
    // exist.
    restaurant.push_back(Restaurant(config, now));
    soundSetting.sound = kSoundOnAtStart;
    soundSetting.music = kSoundOnAtStart;
    freeCashData.free = true;
    freeCashData.watchAds = 0;
    freeCashData.lastTimeWatchAd = now;
    freeCashData.lastTimeGetFree = now;
}

}  // namespace game
