#include "game/presentation/JumpCash.h"

#include <cstdint>
#include <limits>

#include "engine/anim/Animation.h"
#include "engine/core/App.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/presentation/ObjectPool.h"
#include "game/presentation/PresentationConstants.h"
#include "game/rules/GameUtilities.h"

namespace game {

void JumpCash::Init(double cash) {
    GameUtilities::Currencies::ToText(cashText, cash);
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
    // Nothing about the pop-up changes frame by frame: it sleeps until the frame in which its
    // time, less a frame time each frame from the next one on, has run out.
    const float step = static_cast<float>(app().FrameTime());
    const std::int64_t frames =
        engine::FrameTimer::FramesToFall(length, step, presentation::kJumpCashEndTime);
    if (frames != 0) {
        co_await engine::Wait{frames == engine::FrameTimer::kNever
                                  ? std::numeric_limits<double>::infinity()
                                  : (static_cast<double>(frames) - 0.5) * static_cast<double>(step)};
    }
    countdown_ = {};
    ObjectPool::Despawn(object());
}

}  // namespace game
