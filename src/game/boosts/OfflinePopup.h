#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class AdService;
class CoinItemPool;
struct Configuration;
struct Database;

// The panel of what the restaurant earned while the game was closed or in the background: the
// idle income times the time away (up to the longest paid absence) times the boosts that ran.
// It opens at start and on every resume, and pays when the player collects, doubled after an
// advert.
class OfflinePopup : public engine::Behaviour {
  public:
    double offlineCashGain = 0.0;
    engine::ui::Text* offlineCash = nullptr;
    engine::ui::Text* rewardedCash = nullptr;
    // How long the player was away, and whether the time paid was cut to the longest absence.
    engine::ui::Text* awayText = nullptr;
    engine::Object* popup = nullptr;
    const Configuration* config = nullptr;
    CoinItemPool* coinItemPool = nullptr;
    engine::Object* targetCoinLabel = nullptr;
    AdService* adService = nullptr;
    // The saved game; taken from the data manager when unset.
    Database* database = nullptr;

    // The time away the pending amount is for, and the part of it that is paid.
    std::int32_t awaySeconds = 0;
    std::int32_t paidSeconds = 0;

    // Raised when an amount is paid: the time away it was for and the cash paid.
    engine::Event<std::int32_t, double> onCollected;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    void Show();
    void Close(std::int32_t factor);
    void DoubleReward();
    engine::Routine SaveData();

    // The pending amount's payout factors: the offline pack, the item boosts (their factors add)
    // and the ad boost, multiplied.
    double Factor() const;

  private:
    Database& Data();
    // Pays what the panel still offers at once, at the plain factor: the app is going away.
    void Settle();
};

}  // namespace game
