#include "game/presentation/Rating.h"

#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "game/presentation/PresentationConstants.h"
#include "game/presentation/Tracking.h"

namespace game {

std::string Rating::StoreUrl() {
    const char* configured = std::getenv(presentation::kStoreUrlVariable);
    if (configured != nullptr && *configured != '\0') {
        return configured;
    }
    return std::string(presentation::kDefaultStoreUrl);
}

// The game never opens the prompt; closing it (from its own buttons) hides it.
void Rating::Show(bool value) {
    if (!value) {
        engine::SetShown(popup, false);
    }
}

void Rating::Rate() {
    Show(false);
    Tracking::Rate_Action(presentation::kRateActionRate);
    // The link opener takes web addresses only, so a store link set from outside cannot start
    // a local program.
    engine::Platform::OpenUrl(marketURL);
}

void Rating::Close() {
    Show(false);
    Tracking::Rate_Action(presentation::kRateActionClose);
}

}  // namespace game
