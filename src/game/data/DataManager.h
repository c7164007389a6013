#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/data/Database.h"

namespace game {

struct Configuration;

// Owns the saved game while the game scene runs: loads it (or makes a fresh one) when the
// scene is created, and writes it into the key-value store when the app is paused or quits
// (then asking the shell to write the store to durable storage) and whenever the shell asks.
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
        enum class Outcome { Fresh, Loaded, Recovered };
        Outcome outcome = Outcome::Fresh;
        std::string error;     // why the stored text could not be read (Recovered)
        std::string asideKey;  // where that text was kept (Recovered)
    };
    const LoadReport& loadReport() const { return loadReport_; }

    // Writes the record now; the shell calls this when it writes its store out.
    void SaveData() { SaveDatabase(); }

    // Loads the saved game from the store as the game does at start. A stored text that
    // cannot be read is kept aside under a second key, one line is logged, and a fresh record
    // takes its place.
    static Database LoadFromStore(const Configuration& config, const std::string& now, LoadReport& report);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void LoadDatabase();
    void SaveDatabase();
    void SaveAndPersist();

    LoadReport loadReport_;
};

}  // namespace game
