#pragma once

#include <string_view>

#include "engine/core/Routine.h"
#include "game/chain/ChainWalker.h"

namespace engine::ui {
class Text;
}

namespace game {

class ElevatorController;
class RestaurantController;

// One waiter: walks to the elevator, loads, carries the load to the counter and sells it.
class WaiterController : public ChainWalker {
  public:
    ElevatorController* elevatorController = nullptr;
    RestaurantController* restaurantController = nullptr;
    float loadingTime = 0.0f;
    double totalCashTransfer = 0.0;
    double cashAfterTransfer = 0.0;
    double cashBeforeTransfer = 0.0;
    engine::ui::Text* cashText = nullptr;

    void Initialize(ElevatorController& elevator, RestaurantController& restaurant);
    // Whether another waiter close by already shows the amount it carries.
    bool LoadShownNearby() const;
    void StartTransport();
    void ApplyAnimationSpeed(std::string_view clip, float speed);
    engine::Routine Transport();

  private:
    // What ApplyAnimationSpeed does for a walking clip, for the round that knows which clip it
    // plays without comparing names.
    void ApplyWalkSpeed(std::string_view clip, float speed);
    // What one waiter carries (W) and loads or serves per second (R), with this moment's boosts.
    double Capacity() const;
    double Rate() const;
};

}  // namespace game
