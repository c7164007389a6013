/*
 * Restarts the clip and its hide timer on each showing, dropping the timer when hidden early.
 */
#include "game/presentation/ShowAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"

namespace game {

void ShowAnimation::OnEnable() {
    if (animation == nullptr) {
        return;
    }
    animation->Play();
    StopRoutine(hiding_);
    if (hideWhenDone) {
        hiding_ = StartRoutine(HideWhenDone(animation->clipLength));
    }
}

void ShowAnimation::OnDisable() {
    StopRoutine(hiding_);
}

engine::Routine ShowAnimation::HideWhenDone(double seconds) {
    co_await engine::Wait{seconds};
    // Cleared first, so that OnDisable does not stop this routine while it is still running.
    hiding_ = {};
    object().SetActive(false);
}

}  // namespace game
