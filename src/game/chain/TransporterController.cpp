#include "game/chain/TransporterController.h"

#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/KitchenController.h"
#include "game/managers/ManagerController.h"

namespace game {

void TransporterController::Initialize(KitchenController& floor) {
    kitchenController = &floor;
    TakeSpots(*floor.exploitedPoint, *floor.gatheringPoint);
}

void TransporterController::StartWorking() {
    if (isIdle) {
        StartRoutine(Working());
    }
}

void TransporterController::ApplyAnimationSpeed(std::string_view clip, float speed) {
    const KitchenProperties& properties = kitchenController->kitchenProperties;
    if (clip == chain::kClipWalk || clip == chain::kClipWalkCarry) {
        walkingSpeed = properties.walkingSpeed * speed * movement;
    } else if (clip == chain::kClipCook) {
        cookingTime = static_cast<float>(properties.transporterCapacity / (properties.workingSpeed * speed));
    }
    Play(clip, speed);
}

engine::Routine TransporterController::Working() {
    // Trip after trip while the floor has a manager, each one as a routine started anew.
    for (;;) {
        const BoostController& boost = *kitchenController->boostController;

        isIdle = false;
        ApplyAnimationSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
        co_await WalkTo(exploitedPoint);

        ApplyAnimationSpeed(chain::kClipCook, boost.cookingSpeedBoost);
        co_await engine::Wait{cookingTime};

        Turn();
        ApplyAnimationSpeed(chain::kClipWalkCarry, boost.walkingSpeedBoost);
        co_await WalkTo(gatheringPoint);

        Turn();
        kitchenController->SetCash(kitchenController->kitchenProperties.transporterCapacity);
        ApplyAnimationSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
        co_await WalkTo(restingPosition);

        if (!kitchenController->managerController->hasManager) {
            break;
        }
        co_await engine::StartAnew{};
    }
    ApplyAnimationSpeed(chain::kClipIdle, chain::kIdleSpeed);
    isIdle = true;
}

}  // namespace game
