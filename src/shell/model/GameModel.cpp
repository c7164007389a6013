/*
 * Loads the rate-us flag on Attach, then writes each change back before telling the views; without
 * a preference store the flag lives in memory only.
 */
#include "shell/model/GameModel.h"

#include "engine/platform/Preferences.h"
#include "shell/model/ModelConstants.h"

namespace shell {

void GameModel::Attach(engine::Preferences* prefs) {
    prefs_ = prefs;
    isRateUs_ = prefs_ != nullptr && prefs_->GetInt(model::kRateUsKey, 0) != 0;
}

void GameModel::SetRateUs(bool value) {
    isRateUs_ = value;
    if (prefs_ != nullptr) {
        prefs_->SetInt(model::kRateUsKey, value ? 1 : 0);
    }
    DataUpdate(static_cast<int>(GameModelEventType::RefreshRateUs));
}

}  // namespace shell
