/*
 * Runs a timed progress display over a background scene load: the percentage and the bar follow
 * elapsed time, not the load itself, and the scene is let in once the timer is through.
 */
#include "game/chain/Loading.h"

#include <cmath>
#include <string>

#include "engine/core/App.h"
#include "engine/ui/Picture.h"
#include "game/chain/ChainConstants.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameUtilities.h"

namespace game {

void Loading::Start() {
    StartRoutine(Load());
}

engine::Routine Loading::Load() {
    asyncOperation = app().LoadSceneAsync(std::string(chain::kGameSceneName));
    // Held back so that a load finishing early cannot cut the display short.
    asyncOperation->allowSceneActivation = false;
    float timer = chain::kLoadingTimerStart;
    while (timer < loadingTime) {
        // A loadingTime of zero or less counts as full, which avoids the division.
        const float part = loadingTime > 0 ? timer / loadingTime : 1.0f;
        std::string text = GameUtilities::DecimalText(std::nearbyint(part * chain::kLoadingScale), 0);
        text += strings::kLoadingSuffix;
        GameUtilities::String::ToText(progressText, text);
        if (progressFill != nullptr) {
            progressFill->fillAmount = part;
        }
        co_await engine::NextFrame{};
        timer += time().deltaTime;
    }
    asyncOperation->allowSceneActivation = true;
}

}  // namespace game
