/*
 * Moves a saved game in and out as the store's text. Export has the running game save and then
 * serialises the store; Import lets a text through Check before anything is saved or replaced,
 * then hands it to the shell's restore.
 */
#include "bridge/SaveImport.h"

#include <optional>

#include "bridge/StoreLink.h"
#include "engine/platform/SystemClock.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/DatabaseJson.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/model/StoreText.h"
#include "store/PlayerPerfsDataMgr.h"

namespace bridge {

std::string SaveImport::Export(StoreLink& link) {
    if (game::DataManager::Exists()) {
        game::DataManager::Instance().SaveData();
    }
    const shell::PlayerPerfsDataMgr& store = link.store();
    // Without a data model there is nothing to serialise, so the text last written out is given
    // instead.
    return store.dataModel != nullptr ? store.dataModel->SerializeData() : link.lastText();
}

std::string SaveImport::Check(const std::string& text, const game::Configuration& config) {
    if (!shell::StoreText::Canonical(text)) {
        return "the file is not a saved game of Stockpot";
    }
    // A throwaway store, so that checking a text leaves the player's own store alone.
    shell::PlayerPerfsDataMgr store;
    if (!store.LoadFromJson(text) || store.dataModel == nullptr) {
        return "the file is not a saved game of Stockpot";
    }
    const std::string& key = config.general.dataName;
    const std::optional<std::string> saved = store.dataModel->GetObject(key);
    if (!saved) {
        return "the file holds no saved game";
    }
    // Only a missing database refuses the file; a record that Read could repair still yields one
    // and passes.
    const auto read = game::DatabaseJson::Read(*saved, config, engine::SystemClock().NowText());
    if (!read.database) {
        return "the saved game in the file is damaged: " + read.error;
    }
    return {};
}

std::string SaveImport::Import(const std::string& text, const game::Configuration& config) {
    std::string error = Check(text, config);
    if (!error.empty()) {
        return error;
    }
    // The game being played writes its latest record into the store first, so the backup the
    // restore keeps is the game as it stands.
    if (game::DataManager::Exists()) {
        game::DataManager::Instance().SaveData();
    }
    if (!shell::PlayerDataModel::GetInstance().RestoreSave(text)) {
        return "the saved game could not be put in place";
    }
    return {};
}

}  // namespace bridge
