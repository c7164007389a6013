#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Countdown.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class AdService;
struct Configuration;
struct FreeCoinData;

// The main screen's two diamond rewards: a free claim that comes back a day after it was
// taken, and a series of reward adverts that, once used up, cools down before the next series.
// Both pay `diamondBonus`; the state lives in the saved `FreeCoinData`, so limits and cooldowns
// survive a restart and count the time the game was closed.
class GetFreeCoin : public engine::Behaviour {
  public:
    FreeCoinData* freeCoinData = nullptr;
    const Configuration* config = nullptr;
    bool cooldown = false;
    engine::RoutineHandle cooldowing;

    engine::Object* freeCashButton = nullptr;
    engine::Object* watchAdsButton = nullptr;
    std::vector<engine::Object*> notification;
    engine::Object* watchAdsLabel = nullptr;
    engine::ui::Text* watchAdsRemaining = nullptr;

    AdService* adService = nullptr;
    // Adds diamonds to the player's balance (the game manager's SetDiamond), set by the scene.
    std::function<void(std::int32_t)> setDiamond;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void FreeCashValidate();
    void GetFreeCash();
    // The advert button: plays an advert and pays through WatchAdsFreeCash when it was watched.
    void WatchAdsButton();
    void WatchAdsFreeCash();
    // Starts the cooldown countdown of the used-up series: the time left from the saved stamp.
    engine::RoutineHandle Cooldown();
    // The day's series of reward adverts is used up and cools down.
    bool LimitReached() const;

  private:
    std::int32_t remaining_ = 0;  // seconds left of the cooldown
    engine::Countdown countdown_{*this, engine::Countdown::Decrement::AfterWait};

    void Pay();
};

}  // namespace game
