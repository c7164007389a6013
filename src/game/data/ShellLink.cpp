/*
 * Routes a save request through the data manager when one exists, otherwise to the installed link.
 */
#include "game/data/ShellLink.h"

#include "game/data/DataManager.h"

namespace game {

void ShellLink::RequestSave() {
    if (DataManager::Exists()) {
        DataManager::Instance().SaveNow();
    } else if (current_ != nullptr) {
        current_->SaveData();
    }
}

}  // namespace game
