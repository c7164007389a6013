#include "game/data/DataManager.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/DatabaseJson.h"
#include "game/data/ShellLink.h"
#include "store/PlayerPrefsHelper.h"

namespace game {

namespace {

using shell::PlayerPrefsHelper;

// Stores `text` under the first free name beside `key`, or finds it already there.
std::string KeepAside(const std::string& key, const std::string& text) {
    for (int n = 1;; ++n) {
        const std::string aside = key + kDamagedSuffix + (n == 1 ? std::string() : "." + std::to_string(n));
        if (!PlayerPrefsHelper::HasKey(aside)) {
            PlayerPrefsHelper::SetString(aside, text);
            return aside;
        }
        if (PlayerPrefsHelper::GetString(aside, "") == text) {
            return aside;
        }
    }
}

}  // namespace

Database DataManager::LoadFromStore(const Configuration& config, const std::string& now, LoadReport& report) {
    const std::string& key = config.general.dataName;
    report = {};
    report.outcome =
        PlayerPrefsHelper::HasKey(key) ? LoadReport::Outcome::Loaded : LoadReport::Outcome::Fresh;
    if (report.outcome == LoadReport::Outcome::Fresh) {
        PlayerPrefsHelper::SetString(key, DatabaseJson::Write(Database(config, now)));
    }
    const std::string text = PlayerPrefsHelper::GetString(key, "");
    DatabaseJson::ReadResult read = DatabaseJson::Read(text, config, now);
    if (read.database) {
        return std::move(*read.database);
    }
    report.outcome = LoadReport::Outcome::Recovered;
    report.error = read.error;
    report.asideKey = KeepAside(key, text);
    engine::Log::Instance().Error("saved game '" + key + "' could not be read (" + read.error +
                                  "); kept as '" + report.asideKey + "', starting a fresh game");
    Database fresh(config, now);
    PlayerPrefsHelper::SetString(key, DatabaseJson::Write(fresh));
    return fresh;
}

void DataManager::Awake() {
    LoadDatabase();
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveAndPersist();
    }
}

void DataManager::OnApplicationQuit() {
    SaveAndPersist();
}

void DataManager::SaveAndPersist() {
    onSettle.Invoke();
    // The record goes into the store first, so it is current even if the shell cannot write the
    // store out; then the shell writes the store to durable storage.
    SaveDatabase();
    ShellLink::RequestSave();
}

void DataManager::LoadDatabase() {
    if (configuration == nullptr) {
        std::fputs("fatal: the data manager was made without its configuration\n", stderr);
        std::abort();
    }
    database = LoadFromStore(*configuration, app().clock().NowText(), loadReport_);
}

void DataManager::SaveDatabase() {
    if (configuration == nullptr || database.restaurant.empty()) {
        return;
    }
    database.played().dateTime = app().clock().NowText();
    PlayerPrefsHelper::SetString(configuration->general.dataName, DatabaseJson::Write(database));
}

}  // namespace game
