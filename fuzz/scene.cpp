// The game scene on a loaded record: a saved game that loads (repaired or not) plays a few
// frames, is paused and quit without harm, and what the game then writes loads again with
// nothing to repair.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzCheck.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/ManualClock.h"
#include "game/data/Configuration.h"
#include "game/data/DatabaseJson.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/GameScene.h"

namespace {

const game::Configuration& Config() {
    static const game::Configuration config = [] {
        std::string error;
        std::optional<game::Configuration> c =
            game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        fuzz::Check(c.has_value(), "the shipped configuration loads", error);
        return *c;
    }();
    return config;
}

constexpr int kFrames = 30;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const game::Configuration& config = Config();
    const std::string record = fuzz::Text(data, size);
    // Only records that load reach the scene; the others are the saved-record target's.
    if (!game::DatabaseJson::Read(record, config, "").database) {
        return 0;
    }
    std::string written;
    {
        bridge::StoreLink link("", [&written](const std::string& text, std::string&) {
            written = text;
            return true;
        });
        link.store().dataModel->SetString(config.general.dataName, record);
        engine::ManualClock clock;
        engine::App app;
        app.SetClock(clock);
        game::GameScene::Build(app, config);
        // Taps at the stations and the buttons of the chain's first screen.
        for (int f = 0; f < kFrames; ++f) {
            if (f % 5 == 0) {
                app.Tap(
                    {static_cast<float>(120 + (f * 97) % 480), static_cast<float>(300 + (f * 131) % 900)});
            }
            app.Step();
        }
        app.SendPause(true);
        app.SendQuit();
        const std::string saved = link.store().dataModel->GetString(config.general.dataName, "");
        const game::DatabaseJson::ReadResult back = game::DatabaseJson::Read(saved, config, "");
        fuzz::Check(back.database.has_value(), "what the game writes loads", back.error + "\n" + saved);
        fuzz::Check(back.repairs.empty(), "what the game writes needs no repair",
                    (back.repairs.empty() ? std::string() : back.repairs[0]) + "\n" + saved);
    }
    fuzz::Check(!written.empty(), "quitting writes the store out");
    return 0;
}
