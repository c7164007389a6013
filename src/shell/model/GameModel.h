#pragma once

#include "shell/model/BaseModel.h"

namespace engine {
class Preferences;
}

namespace shell {

enum class GameModelEventType : int { RefreshRateUs = 0, LogSuccess = 1 };

// The shell's game-wide flags: whether the player has dealt with the rate-us prompt (kept in the
// preference store), and the announcement of a successful log-in.
class GameModel : public BaseModel<GameModel> {
  public:
    void Attach(engine::Preferences* prefs);
    bool IsRateUs() const { return isRateUs_; }
    void SetRateUs(bool value);

  private:
    friend class BaseModel<GameModel>;
    GameModel() = default;
    engine::Preferences* prefs_ = nullptr;
    bool isRateUs_ = false;
};

}  // namespace shell
