#include "game/presentation/Notification.h"

#include <limits>
#include <utility>

#include "engine/core/Object.h"
#include "game/data/DataManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/rules/GameUtilities.h"

namespace game {

// The notices open over whatever panel asked for them.
void Notification::BringToFront() {
    object().SetSiblingIndex(std::numeric_limits<int>::max());
}

void Notification::Confirm(std::function<void()> onDone, const std::string& text) {
    done = std::move(onDone);
    GameUtilities::String::ToText(confirm, text);
    SoundManager::Instance().Play(sounds::kNotice);
    BringToFront();
    engine::SetShown(confirmPopup, true);
}

void Notification::ConfirmSpending(std::function<void()> onDone, const std::string& text) {
    if (DataManager::Setting().confirmDiamonds) {
        Confirm(std::move(onDone), text);
    } else if (onDone) {
        onDone();
    }
}

void Notification::Warning(const std::string& text) {
    // Hiding and showing again restarts the toast's show animation.
    engine::SetShown(warningPopup, false);
    GameUtilities::String::ToText(warning, text);
    BringToFront();
    engine::SetShown(warningPopup, true);
}

void Notification::Apply() {
    // The answer is taken off the box before it runs: an answer that asks a follow-up question
    // gets its own box instead of having it closed at once, and replacing `done` cannot destroy
    // the callback while it runs.
    std::function<void()> answer = std::move(done);
    Cancel();
    if (answer) {
        answer();
    }
}

void Notification::Cancel() {
    done = nullptr;
    engine::SetShown(confirmPopup, false);
}

}  // namespace game
