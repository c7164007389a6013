/*
 * Drives a cook's trip as a routine: walk out, cook, carry back, deliver to the floor, return to
 * the resting place. The floor's properties and the boosts are read again at each leg, so an
 * upgrade or boost takes effect within a running trip. Separately, Update shifts the figure
 * sideways so that cooks at the same stove stand in a queue.
 */
#include "game/chain/TransporterController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/KitchenController.h"
#include "game/managers/ManagerController.h"

namespace game {

void TransporterController::Initialize(KitchenController& floor) {
    kitchenController = &floor;
    // The cook must already be in the floor's list, since its place is taken from the list's size:
    // the third cook finds 3 entries and gets 2.
    rowIndex_ = std::max(0, static_cast<int>(floor.transporterController.size()) - 1);
    TakeSpots(*floor.exploitedPoint, *floor.gatheringPoint);
}

void TransporterController::Update() {
    if (animatorTransform == nullptr || rowIndex_ == 0) {
        return;
    }
    // How far along the way from the drop spot to the stove the cook is, 0 to 1: its figure
    // steps aside that share of its queue place, so that it moves smoothly into line.
    const float span = exploitedPoint.x - gatheringPoint.x;
    // With both spots at the same x there is no way to measure along, and the division below would
    // fail.
    if (span == 0.0f) {
        return;
    }
    const float along =
        std::clamp((myselfTransform->transform().localPosition.x - gatheringPoint.x) / span, 0.0f, 1.0f);
    // The shift points from the stove back towards the drop spot. With the drop spot at 0, the
    // stove at 4 and the cook at 1, along is 0.25, so the cook with row index 2 is moved by half a
    // queue step to the left.
    const float away = span > 0.0f ? -1.0f : 1.0f;
    animatorTransform->transform().localPosition.x =
        away * chain::kCookQueueStep * static_cast<float>(rowIndex_) * along;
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
    // A capacity of 100 at a working speed of 20 and a boost of 2 cooks for 2.5 seconds. The wait
    // takes this value when it begins, so a later change does not shorten cooking already under
    // way.
    cookingTime = static_cast<float>(properties.transporterCapacity / (properties.workingSpeed * speed));
    Play(chain::kClipCook, speed);
}

engine::Routine TransporterController::Working() {
    // Trip after trip while the floor has a manager, each one as a routine started anew.
    for (;;) {
        const BoostController& boost = *kitchenController->boostController;

        // From here until the trips end StartWorking ignores this cook, which keeps it to a single
        // routine.
        isIdle = false;
        ApplyWalkSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
        co_await WalkTo(exploitedPoint);

        ApplyCookSpeed(boost.cookingSpeedBoost);
        co_await engine::Wait{cookingTime};

        Turn();
        ApplyWalkSpeed(chain::kClipWalkCarry, boost.walkingSpeedBoost);
        co_await WalkTo(gatheringPoint);

        Turn();
        // The capacity is read on delivery, so an upgrade made during the trip already counts for
        // this load.
        kitchenController->SetCash(kitchenController->kitchenProperties.transporterCapacity);
        ApplyWalkSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
        co_await WalkTo(restingPosition);

        // Looked at only once the cook is back, so a trip is finished even if the manager goes
        // meanwhile.
        if (!kitchenController->managerController->hasManager) {
            break;
        }
        co_await engine::StartAnew{};
    }
    Play(chain::kClipIdle, chain::kIdleSpeed);
    isIdle = true;
}

}  // namespace game
