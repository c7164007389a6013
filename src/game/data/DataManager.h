#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/data/Database.h"
#include "game/data/DatabaseJson.h"

namespace engine {
class Clock;
}

namespace game {

struct Configuration;

// Owns the saved game while the game scene runs: loads it (or makes a fresh one) when the
// scene is created, and writes it into the key-value store, then asks the shell to write the
// store to durable storage: when the app is paused or quits, whenever the shell asks, and
// shortly after every change of cash or diamonds (every purchase, hire, sale, unlock and
// diamond payment goes through one), so that a crash loses at most the last half second of
// purchases (and the last seconds of a running chain's earnings).
// A write that does not reach storage is retried until one does.
class DataManager : public engine::Singleton<DataManager> {
  public:
    Database database;
    const Configuration* configuration = nullptr;

    // Raised when the app is paused or quits, just before the record is written: whatever still
    // owes the player something on its way (coins in flight, earnings on an open panel) pays it
    // into the record now, so that a quit never loses it.
    engine::Event<> onSettle;

    // What the last load found.
    struct LoadReport {
        enum class Outcome { Fresh, Loaded, Repaired, Recovered };
        Outcome outcome = Outcome::Fresh;
        std::string error;                 // why the stored text could not be read (Recovered)
        std::string asideKey;              // where that text was kept (Recovered)
        std::vector<std::string> repairs;  // what was repaired to load it (Repaired)
    };
    const LoadReport& loadReport() const { return loadReport_; }

    // Writes the record into the store now, without asking for the store to be kept.
    void SaveData() { SaveDatabase(); }
    // Writes the record into the store and asks the shell, once, to keep the store (on disk,
    // and on the server for a player with an account). Panels call this as they close.
    void SaveNow() { SaveAndPersist(false); }

    // Something worth keeping changed: the record is written out within `delay` seconds of
    // game time (sooner when an earlier change asks for it).
    void MarkChanged(double delay);
    // Marks a change on the scene's data manager, when there is one.
    static void Changed(double delay) {
        if (Exists()) {
            Instance().MarkChanged(delay);
        }
    }

    // The player's settings on the scene's data manager; the defaults while there is none.
    static GameSetting Setting() { return Exists() ? Instance().database.gameSetting : GameSetting{}; }

    // Why the last write-out did not reach storage; empty while saving works.
    const std::string& saveError() const { return saveError_; }
    // The saved time of the last write-out that reached storage (the loaded record's own
    // until one does); empty for a fresh game before its first.
    const std::string& lastSavedAt() const { return lastSavedAt_; }
    // Raised when saving starts failing (with the reason) and when it works again (empty).
    engine::Event<const std::string&> onSaveStatus;

    // Loads the saved game from the store as the game does at start. A stored text that
    // cannot be read even with repairs is kept aside under a time-stamped key, one line is
    // logged, and a fresh record takes its place; repairs are logged one line each.
    static Database LoadFromStore(const Configuration& config, const engine::Clock& clock,
                                  LoadReport& report);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void LoadDatabase();
    void SaveDatabase();
    // `settle`: let whatever is on its way pay into the record first (pause and quit).
    void SaveAndPersist(bool settle = true);
    void SetSaveError(std::string error);
    // Leaves Update out of the frames until the next save or retry is due.
    void WakeWhenDue();

    LoadReport loadReport_;
    DatabaseJson::Kept kept_;  // the record's texts at the last save
    bool pending_ = false;     // a change has not reached storage yet
    double dueAt_ = 0.0;       // game time by which the changes not yet written are written
    double retryAt_ = 0.0;     // game time of the next attempt while saving fails
    std::string saveError_;
    std::string lastSavedAt_;
};

}  // namespace game
