#include "game/presentation/Rating.h"

#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/ShellLink.h"
#include "game/presentation/Notification.h"
#include "game/presentation/PresentationConstants.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"

namespace game {

std::string Rating::StoreUrl(const Configuration& config) {
    // A variable set to nothing switches the page off, as an empty setting does.
    if (const char* configured = std::getenv(presentation::kStoreUrlVariable); configured != nullptr) {
        return configured;
    }
    return config.general.storeUrl;
}

void Rating::Show(bool value) {
    if (!value) {
        engine::SetShown(popup, false);
        return;
    }
    // Where a shell runs, its prompt is the one the player sees (or not, by its own rules).
    if (ShellLink* link = ShellLink::Current(); link != nullptr && link->OpenRateUs()) {
        return;
    }
    DrawRateButton();
    engine::SetShown(popup, true);
    Tracking::Rate_Show();
}

void Rating::DrawRateButton() {
    const bool page = !marketURL.empty();
    if (rateLabel != nullptr) {
        rateLabel->SetText(page ? strings::kRateYes : strings::kRateNoStore);
    }
    if (rateButton != nullptr) {
        rateButton->sprite = page ? enableSprite : disableSprite;
    }
}

void Rating::Rate() {
    // Without a store page the button says so; a press opens nothing and keeps the prompt.
    if (marketURL.empty()) {
        return;
    }
    Show(false);
    Tracking::Rate_Action(presentation::kRateActionRate);
    // The link opener takes web addresses only, so a store link set from outside cannot start
    // a local program. A page that did not open is told, not passed over.
    if (!engine::Platform::OpenUrl(marketURL) && Notification::instance != nullptr) {
        Notification::instance->Warning(std::string(strings::kRateNotOpened));
    }
}

void Rating::Close() {
    Show(false);
    Tracking::Rate_Action(presentation::kRateActionClose);
}

}  // namespace game
