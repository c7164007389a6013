#include "game/chain/TransporterController.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainMotion.h"
#include "game/chain/KitchenController.h"
#include "game/managers/ManagerController.h"

namespace game {

namespace {

void Turn(engine::Object* figure) {
    if (figure != nullptr) {
        figure->transform().localScale.x *= chain::kTurnScaleX;
    }
}

}  // namespace

void TransporterController::Awake() {
    myselfTransform = &object();
    animator = object().GetComponentInChildren<engine::Skeleton>();
    animatorTransform = animator != nullptr ? &animator->object() : nullptr;
}

void TransporterController::Initialize(KitchenController& floor) {
    kitchenController = &floor;
    // The spots are kept in the cook's own parent space, like its position, so that the walks
    // stay on the floor wherever the world is scrolled.
    const engine::Object& frame = *myselfTransform->Parent();
    restingPosition = myselfTransform->transform().localPosition;
    exploitedPoint = ChainMotion::PointIn(*floor.exploitedPoint, frame);
    gatheringPoint = ChainMotion::PointIn(*floor.gatheringPoint, frame);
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
    if (animator != nullptr) {
        animator->timeScale = speed;
        animator->SetAnimation(0, clip, true);
    }
}

engine::Routine TransporterController::Working() {
    const BoostController& boost = *kitchenController->boostController;
    engine::Transform& self = myselfTransform->transform();

    isIdle = false;
    ApplyAnimationSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
    co_await ChainMotion::WalkTo(self, exploitedPoint, walkingSpeed, time());

    ApplyAnimationSpeed(chain::kClipCook, boost.cookingSpeedBoost);
    co_await engine::Wait{cookingTime};

    Turn(animatorTransform);
    ApplyAnimationSpeed(chain::kClipWalkCarry, boost.walkingSpeedBoost);
    co_await ChainMotion::WalkTo(self, gatheringPoint, walkingSpeed, time());

    Turn(animatorTransform);
    kitchenController->SetCash(kitchenController->kitchenProperties.transporterCapacity);
    ApplyAnimationSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
    co_await ChainMotion::WalkTo(self, restingPosition, walkingSpeed, time());

    if (kitchenController->managerController->hasManager) {
        StartRoutine(Working());
        co_return;
    }
    ApplyAnimationSpeed(chain::kClipIdle, chain::kIdleSpeed);
    isIdle = true;
}

}  // namespace game
