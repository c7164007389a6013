#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine {
class Object;
class Skeleton;
}  // namespace engine

namespace game {

class KitchenController;

// One cook: walks to the work spot, cooks, carries the load to the drop spot and walks back.
class TransporterController : public engine::Behaviour {
  public:
    engine::Skeleton* animator = nullptr;
    engine::Vector2 gatheringPoint;
    engine::Vector2 exploitedPoint;
    engine::Vector2 restingPosition;
    engine::Object* myselfTransform = nullptr;
    engine::Object* animatorTransform = nullptr;
    KitchenController* kitchenController = nullptr;
    float cookingTime = 0.0f;
    float walkingSpeed = 0.0f;
    float movement = 1.0f;
    bool isIdle = true;

    void Awake() override;
    void Initialize(KitchenController& floor);
    void StartWorking();
    void ApplyAnimationSpeed(std::string_view clip, float speed);
    engine::Routine Working();
};

}  // namespace game
