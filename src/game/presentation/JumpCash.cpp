#include "game/presentation/JumpCash.h"

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/presentation/ObjectPool.h"
#include "game/presentation/PresentationConstants.h"
#include "game/rules/GameUtilities.h"

namespace game {

void JumpCash::Init(double cash) {
    GameUtilities::String::ToText(cashText, GameUtilities::Currencies::Convert(cash));
    float length = 0.0f;
    if (anim != nullptr) {
        anim->Play();
        length = anim->clipLength;
    }
    // One countdown per pop-up: a second Init restarts it instead of returning the pop-up to the
    // pool twice, which would hand the same copy out to two sales.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(DestroySelf(length));
}

engine::Routine JumpCash::DestroySelf(float length) {
    float remaining = length;
    while (remaining > presentation::kJumpCashEndTime) {
        co_await engine::NextFrame{};
        remaining -= time().deltaTime;
    }
    countdown_ = {};
    ObjectPool::Despawn(object());
}

}  // namespace game
