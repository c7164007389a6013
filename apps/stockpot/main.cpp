// stockpot: the game. Until the window exists it runs the game headless, keeping the saved
// game in the durable preference store exactly as the window will.

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "shell/store/PlayerPerfsDataMgr.h"
#include "shell/store/PlayerPrefsHelper.h"

namespace {

// The preference entry that holds the store's written-out text.
constexpr const char* kStoreKey = "portico.store";
constexpr double kHeadlessSeconds = 5.0;

}  // namespace

int main() {
    engine::Log& log = engine::Log::Instance();
    std::string error;
    const std::string configPath = engine::Platform::AssetPath("configuration.json");
    const std::optional<game::Configuration> config = game::Configuration::Load(configPath, error);
    if (!config) {
        std::fprintf(stderr, "stockpot: cannot start: %s\n", error.c_str());
        return 1;
    }
    engine::Preferences::OpenResult prefs = engine::Preferences::Open();
    if (!prefs.ok()) {
        std::fprintf(stderr, "stockpot: cannot open the saved data: %s\n", prefs.error.c_str());
        return 1;
    }
    if (!prefs.warning.empty()) {
        log.Warning(prefs.warning);
    }

    shell::PlayerPerfsDataMgr store;
    store.LoadFromJson(prefs.store->GetString(kStoreKey));
    store.SetSaveLocalAction([&](const std::string& text) {
        if (!prefs.store->SetString(kStoreKey, text)) {
            log.Error("the saved game could not be written: " + prefs.store->LastError());
        }
    });
    shell::PlayerPrefsHelper::InitMgr(store.dataModel.get());

    std::printf("stockpot: the window is not built yet; running the game headless for %.0f seconds\n",
                kHeadlessSeconds);
    engine::App app;
    engine::Scene& scene = app.CreateScene("game");
    game::DataManager* data = nullptr;
    {
        engine::App::CreationBatch batch(app);
        data = &scene.CreateObject("DataManager").AddComponent<game::DataManager>();
        data->configuration = &*config;
    }
    app.StepSeconds(kHeadlessSeconds);
    app.SendQuit();
    store.SaveData2Json();

    const game::Restaurant& played = data->database.played();
    std::printf("stockpot: cash %.0f, diamonds %d, kitchen floors %zu; saved in %s\n", data->database.cash,
                data->database.diamond, played.kitchen.size(), prefs.store->FilePath().c_str());
    shell::PlayerPrefsHelper::InitMgr(nullptr);
    return 0;
}
