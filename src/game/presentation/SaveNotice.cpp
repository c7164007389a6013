/*
 * Carries save and load results to the toast. Start subscribes to the data manager's save status,
 * then shows at most one notice about what it finds already there. Later status changes arrive
 * through OnSaveStatus, where an empty error means saving works again. With no Notification
 * instance a message is dropped.
 */
#include "game/presentation/SaveNotice.h"

#include <string>

#include "engine/core/App.h"

#include "game/data/DataManager.h"
#include "game/data/ShellLink.h"
#include "game/presentation/Notification.h"
#include "game/presentation/Strings.h"

namespace game {

void SaveNotice::Show(const std::string& text) {
    if (Notification::instance != nullptr) {
        Notification::instance->Warning(text);
    }
}

void SaveNotice::OnSaveStatus(const std::string& error) {
    if (error.empty()) {
        Show(std::string(strings::kSaveWorksAgain));
    } else {
        Show(std::string(strings::kSaveFailedPrefix) + error + std::string(strings::kSaveFailedSuffix));
    }
}

void SaveNotice::Start() {
    DataManager* found = app().FindObjectOfType<DataManager>();
    if (found == nullptr) {
        return;
    }
    DataManager& data = *found;
    // The handler captures nothing, so it does not depend on this object's lifetime.
    data.onSaveStatus.Add([](const std::string& error) { OnSaveStatus(error); });
    // A failing store outranks the load notice: it is what the player must act on.
    if (!data.saveError().empty()) {
        OnSaveStatus(data.saveError());
        return;
    }
    // The shell's read-in notice comes before the load outcome; other outcomes stay silent.
    const ShellLink* link = ShellLink::Current();
    const std::string readIn = link != nullptr ? link->ReadInNotice() : std::string();
    using Outcome = DataManager::LoadReport::Outcome;
    if (!readIn.empty()) {
        Show(readIn);
    } else if (data.loadReport().outcome == Outcome::Recovered) {
        Show(std::string(strings::kSavedDataSetAside));
    } else if (data.loadReport().outcome == Outcome::Repaired) {
        Show(std::string(strings::kSaveRepaired));
    }
}

}  // namespace game
