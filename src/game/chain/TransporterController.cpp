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
    if (clip == chain::kClipWalk || clip == chain::kClipWalkCarry) {
        ApplyWalkSpeed(clip, speed);
    } else if (clip == chain::kClipCook) {
        ApplyCookSpeed(speed);
    } else {
        Play(clip, speed);
    }
}

void TransporterController::ApplyWalkSpeed(std::string_view clip, float speed) {
    walkingSpeed = kitchenController->kitchenProperties.walkingSpeed * speed * movement;
    Play(clip, speed);
}

void TransporterController::ApplyCookSpeed(float speed) {
    const KitchenProperties& properties = kitchenController->kitchenProperties;
    cookingTime = static_cast<float>(properties.transporterCapacity / (properties.workingSpeed * speed));
    Play(chain::kClipCook, speed);
}

engine::Routine TransporterController::Working() {
    // Trip after trip while the floor has a manager, each one as a routine started anew.
    for (;;) {
        const BoostController& boost = *kitchenController->boostController;

        isIdle = false;
        ApplyWalkSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
        co_await WalkTo(exploitedPoint);

        ApplyCookSpeed(boost.cookingSpeedBoost);
        co_await engine::Wait{cookingTime};

        Turn();
        ApplyWalkSpeed(chain::kClipWalkCarry, boost.walkingSpeedBoost);
        co_await WalkTo(gatheringPoint);

        Turn();
        kitchenController->SetCash(kitchenController->kitchenProperties.transporterCapacity);
        ApplyWalkSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
        co_await WalkTo(restingPosition);

        if (!kitchenController->managerController->hasManager) {
            break;
        }
        co_await engine::StartAnew{};
    }
    Play(chain::kClipIdle, chain::kIdleSpeed);
    isIdle = true;
}

}  // namespace game
