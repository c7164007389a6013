#include "game/data/DataManager.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/platform/AsideCopies.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "game/data/ClockRule.h"
#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/DatabaseJson.h"
#include "game/data/ShellLink.h"
#include "store/PlayerPrefsHelper.h"

namespace game {

namespace {

using shell::PlayerPrefsHelper;

engine::AsideCopies::Store GameStore() {
    return {
        [](const std::string& prefix) { return PlayerPrefsHelper::KeysStartingWith(prefix); },
        [](const std::string& key) { return PlayerPrefsHelper::GetObject(key); },
        [](const std::string& key, const std::string& text) {
            PlayerPrefsHelper::SetString(key, text);
            return PlayerPrefsHelper::HasKey(key);
        },
        [](const std::string& key) {
            PlayerPrefsHelper::DeleteKey(key);
            return true;
        },
    };
}

}  // namespace

Database DataManager::LoadFromStore(const Configuration& config, const engine::Clock& clock,
                                    LoadReport& report) {
    const std::string now = clock.NowText();
    const std::string& key = config.general.dataName;
    engine::Log& log = engine::Log::Instance();
    report = {};
    report.outcome =
        PlayerPrefsHelper::HasKey(key) ? LoadReport::Outcome::Loaded : LoadReport::Outcome::Fresh;
    if (report.outcome == LoadReport::Outcome::Fresh) {
        PlayerPrefsHelper::SetString(key, DatabaseJson::Write(Database(config, now)));
    }
    const std::string text = PlayerPrefsHelper::GetString(key, "");
    DatabaseJson::ReadResult read = DatabaseJson::Read(text, config, now);
    if (read.database) {
        if (!read.repairs.empty()) {
            report.outcome = LoadReport::Outcome::Repaired;
            report.repairs = std::move(read.repairs);
            for (const std::string& repair : report.repairs) {
                log.Warning("saved game '" + key + "' repaired: " + repair);
            }
        }
        return std::move(*read.database);
    }
    report.outcome = LoadReport::Outcome::Recovered;
    report.error = read.error;
    report.asideKey = engine::AsideCopies::Keep(GameStore(), key, text, clock.Now());
    log.Error("saved game '" + key + "' could not be read (" + read.error + "); kept as '" + report.asideKey +
              "', starting a fresh game");
    Database fresh(config, now);
    PlayerPrefsHelper::SetString(key, DatabaseJson::Write(fresh));
    return fresh;
}

void DataManager::Awake() {
    LoadDatabase();
}

void DataManager::Start() {
    // A store that cannot be written (a read-only file) is told at once, not at the first save.
    if (ShellLink* link = ShellLink::Current()) {
        SetSaveError(link->SaveError());
    }
}

void DataManager::MarkChanged(double delay) {
    const double due = app().time().time + delay;
    if (!pending_ || due < dueAt_) {
        dueAt_ = due;
    }
    pending_ = true;
    WakeWhenDue();
}

void DataManager::WakeWhenDue() {
    // Update does nothing before the next save or retry is due.
    UpdateFrom(saveError_.empty() ? (pending_ ? dueAt_ : std::numeric_limits<double>::infinity()) : retryAt_);
}

void DataManager::Update() {
    const double now = app().time().time;
    const bool due = saveError_.empty() ? pending_ && now >= dueAt_ : now >= retryAt_;
    if (due) {
        SaveAndPersist();
    }
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveAndPersist();
    }
}

void DataManager::OnApplicationQuit() {
    SaveAndPersist();
}

void DataManager::SaveAndPersist(bool settle) {
    if (settle) {
        onSettle.Invoke();
    }
    // The record goes into the store first, so it is current even if the shell cannot write the
    // store out; the shell is then asked once to keep the store. Nothing calls back for it.
    SaveDatabase();
    ShellLink* link = ShellLink::Current();
    if (link == nullptr) {
        pending_ = false;
        WakeWhenDue();
        return;
    }
    link->SaveData();
    SetSaveError(link->SaveError());
    pending_ = !saveError_.empty();
    if (saveError_.empty()) {
        lastSavedAt_ = database.played().dateTime;
    }
    retryAt_ = app().time().time + kSaveRetry;
    WakeWhenDue();
}

void DataManager::SetSaveError(std::string error) {
    if (error == saveError_) {
        return;
    }
    const bool wasFailing = !saveError_.empty();
    saveError_ = std::move(error);
    if (!saveError_.empty()) {
        retryAt_ = app().time().time + kSaveRetry;
    }
    // One notice when saving starts failing (or fails for another reason) and one when it works
    // again, not one per retry.
    if (wasFailing || !saveError_.empty()) {
        onSaveStatus.Invoke(saveError_);
    }
    WakeWhenDue();
}

void DataManager::LoadDatabase() {
    if (configuration == nullptr) {
        std::fputs("fatal: the data manager was made without its configuration\n", stderr);
        std::abort();
    }
    database = LoadFromStore(*configuration, app().clock(), loadReport_);
    if (loadReport_.outcome == LoadReport::Outcome::Loaded ||
        loadReport_.outcome == LoadReport::Outcome::Repaired) {
        lastSavedAt_ = database.played().dateTime;
    }
}

void DataManager::SaveDatabase() {
    if (configuration == nullptr || database.restaurant.empty()) {
        return;
    }
    // The saved time never goes back a little: a clock set back and forward again pays only the
    // time after the latest save (ClockRule::Saved).
    database.played().dateTime = ClockRule::Saved(database.played().dateTime, app().clock());
    std::string text;
    std::string quoted;
    DatabaseJson::Write(database, text, quoted, kept_);
    PlayerPrefsHelper::SetString(configuration->general.dataName, std::move(text), std::move(quoted));
}

}  // namespace game
