#include "game/chain/RandomChef.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/chain/ChainConstants.h"

namespace game {

RandomChef::RandomChef() : animations(std::begin(chain::kChefClips), std::end(chain::kChefClips)) {}

void RandomChef::Start() {
    animator = object().GetComponentInChildren<engine::Skeleton>();
    waitForSeconds = engine::Wait{static_cast<double>(changeTime)};
    StartRoutine(PlayAnimation());
}

void RandomChef::SetSpeed(int value) {
    if (animator != nullptr) {
        animator->timeScale = static_cast<float>(value);
    }
}

engine::Routine RandomChef::PlayAnimation() {
    // A clip after each wait, each one as a routine started anew.
    for (;;) {
        const int count = static_cast<int>(animations.size());
        if (count == 0) {
            co_return;
        }
        int r = 0;
        // With a single name there is nothing else to change to: it just keeps playing.
        if (count > 1) {
            do {
                r = app().random().Range(0, count);
            } while (r == lastIndex);
        }
        lastIndex = r;
        if (animator != nullptr) {
            animator->SetAnimation(0, animations[static_cast<std::size_t>(r)], true);
        }
        co_await waitForSeconds;
        co_await engine::StartAnew{};
    }
}

}  // namespace game
