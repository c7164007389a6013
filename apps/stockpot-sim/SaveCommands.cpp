/*
 * Prints saved-game records as JSON, either a fresh one built from the tuning or one recovered
 * from a store's text. Recovery goes from file text to store, to the record under the configured
 * key, to a database, and stops at the first step that fails. The record is printed only once it
 * has loaded, so a refusal writes nothing to `out`.
 */
#include "SaveCommands.h"

#include <iostream>
#include <optional>

#include "engine/platform/SystemClock.h"
#include "engine/platform/TextFile.h"
#include "game/data/Configuration.h"
#include "game/data/DatabaseJson.h"
#include "store/PlayerPerfsDataMgr.h"

namespace sim {

void SaveCommands::FreshRecord(const game::Configuration& config, std::ostream& out) {
    out << game::DatabaseJson::Write(game::Database(config, engine::SystemClock().NowText())) << '\n';
}

bool SaveCommands::CheckSave(const std::string& path, const game::Configuration& config, std::ostream& out,
                             std::string& error) {
    const std::optional<std::string> text = engine::TextFile::Read(path);
    if (!text) {
        error = path + ": cannot be read";
        return false;
    }
    shell::PlayerPerfsDataMgr store;
    if (!store.LoadFromJson(*text)) {
        error = path + ": not a store text (a JSON object of string to string)";
        return false;
    }
    const std::string& key = config.general.dataName;
    // The store maps strings to strings, so the game's record is itself JSON text held in one
    // value and needs the second parse below.
    const auto saved = store.dataModel->GetObject(key);
    if (!saved) {
        error = path + ": the store holds no saved game under '" + key + "'";
        return false;
    }
    const auto read = game::DatabaseJson::Read(*saved, config, engine::SystemClock().NowText());
    if (!read.database) {
        error = path + ": the saved game under '" + key + "' cannot be loaded: " + read.error;
        return false;
    }
    out << game::DatabaseJson::ToJson(*read.database).dump(2) << '\n';
    // What was repaired to load it goes to the error stream, so the record stays clean JSON.
    for (const std::string& repair : read.repairs) {
        std::cerr << "stockpot-sim: repaired: " << repair << '\n';
    }
    return true;
}

}  // namespace sim
