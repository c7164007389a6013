#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine {
class Object;
class Skeleton;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ElevatorController;
class RestaurantController;

// One waiter: walks to the elevator, loads, carries the load to the counter and sells it.
class WaiterController : public engine::Behaviour {
  public:
    engine::Skeleton* animator = nullptr;
    engine::Vector2 gatheringPoint;
    engine::Vector2 exploitedPoint;
    engine::Vector2 restingPosition;
    engine::Object* myselfTransform = nullptr;
    engine::Object* animatorTransform = nullptr;
    ElevatorController* elevatorController = nullptr;
    RestaurantController* restaurantController = nullptr;
    float loadingTime = 0.0f;
    float walkingSpeed = 0.0f;
    double totalCashTransfer = 0.0;
    double cashAfterTransfer = 0.0;
    double cashBeforeTransfer = 0.0;
    bool isIdle = true;
    engine::ui::Text* cashText = nullptr;
    float movement = 1.0f;

    void Awake() override;
    void Initialize(ElevatorController& elevator, RestaurantController& restaurant);
    void StartTransport();
    void ApplyAnimationSpeed(std::string_view clip, float speed);
    engine::Routine Transport();

  private:
    // What one waiter carries (W) and loads or serves per second (R), with this moment's boosts.
    double Capacity() const;
    double Rate() const;
};

}  // namespace game
