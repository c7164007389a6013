/*
 * Gives a walking figure its spots, walks, turns and clips; Awake has to run first, because
 * TakeSpots and WalkTo dereference the object it stores.
 */
#include "game/chain/ChainWalker.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainMotion.h"

namespace game {

void ChainWalker::Awake() {
    myselfTransform = &object();
    animator = object().GetComponentInChildren<engine::Skeleton>();
    // Without a skeleton both pointers stay null: Turn and Play then do nothing, while walks still
    // work.
    animatorTransform = animator != nullptr ? &animator->object() : nullptr;
}

void ChainWalker::TakeSpots(const engine::Object& exploited, const engine::Object& gathering) {
    // The figure must have a parent here, and must still stand at its resting place.
    const engine::Object& frame = *myselfTransform->Parent();
    restingPosition = myselfTransform->transform().localPosition;
    exploitedPoint = ChainMotion::PointIn(exploited, frame);
    gatheringPoint = ChainMotion::PointIn(gathering, frame);
}

ChainMotion::Walk ChainWalker::WalkTo(engine::Vector2 target) {
    return ChainMotion::WalkTo(myselfTransform->transform(), target, walkingSpeed, time());
}

void ChainWalker::Turn() {
    if (animatorTransform != nullptr) {
        // Scale 1 becomes -1, then 1 again, so an unpaired turn leaves the figure mirrored.
        animatorTransform->transform().localScale.x *= chain::kTurnScaleX;
    }
}

void ChainWalker::Play(std::string_view clip, float speed) {
    if (animator != nullptr) {
        animator->timeScale = speed;
        animator->SetAnimation(0, clip, true, time().time);
    }
}

}  // namespace game
