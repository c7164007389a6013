// stockpot: the game in a window, or one picture of it drawn off-screen.
//
//   stockpot
//   stockpot --screenshot FILE.png [--frames N] [--save STORE.json] [--tap X,Y]...

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/LocalStore.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/SdlBackend.h"
#include "game/data/Configuration.h"
#include "game/scene/GameScene.h"

namespace {

constexpr int kDefaultScreenshotFrames = 120;

constexpr const char* kUsage =
    R"(usage: stockpot [--save STORE.json]  play in a window; with --save, from and to a store's
                                      written-out text in STORE.json instead of the player's
                                      own saved data
       stockpot --screenshot FILE.png [--frames N] [--save STORE.json] [--tap X,Y]...
                                      draw the game off-screen (no display needed): start
                                      from a store's written-out text (default: a fresh game),
                                      tap at virtual pixels (720 x 1280) at even intervals,
                                      run N frames (default 120) and write the picture
)";

struct Options {
    std::string screenshot;
    std::string savePath;
    int frames = kDefaultScreenshotFrames;
    std::vector<engine::Vector2> taps;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "stockpot: %s\n", message.c_str());
    return 1;
}

bool ParseTap(const std::string& text, engine::Vector2& tap) {
    float x = 0, y = 0;
    char comma = 0;
    std::istringstream in(text);
    if (!(in >> x >> comma >> y) || comma != ',' || in.peek() != EOF) {
        return false;
    }
    tap = {x, y};
    return true;
}

bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--screenshot" || arg == "--save" || arg == "--frames" || arg == "--tap") {
            const auto v = value();
            if (!v) {
                return false;
            }
            if (arg == "--screenshot") {
                o.screenshot = *v;
            } else if (arg == "--save") {
                o.savePath = *v;
            } else if (arg == "--frames") {
                char* end = nullptr;
                const long n = std::strtol(v->c_str(), &end, 10);
                if (*end != '\0' || n < 1 || n > 1'000'000) {
                    error = "--frames takes a whole number from 1 to 1000000";
                    return false;
                }
                o.frames = static_cast<int>(n);
            } else {
                engine::Vector2 tap;
                if (!ParseTap(*v, tap)) {
                    error = "--tap takes X,Y in virtual pixels, not '" + *v + "'";
                    return false;
                }
                o.taps.push_back(tap);
            }
        } else {
            error = "unknown argument " + arg + " (see --help)";
            return false;
        }
    }
    if (o.screenshot.empty() && (!o.taps.empty() || o.frames != kDefaultScreenshotFrames)) {
        error = "--frames and --tap go with --screenshot";
        return false;
    }
    return true;
}

// One picture of the game, drawn off-screen. The player's own saved data is not touched.
int Screenshot(const Options& o, const game::Configuration& config) {
    std::string store;
    std::string error;
    if (!o.savePath.empty() && !bridge::LocalStore::ReadStoreFile(o.savePath, store, error)) {
        return Fail(error);
    }
    bridge::StoreLink link(store, [](const std::string&, std::string&) { return true; });
    engine::App app;
    game::GameScene::Build(app, config);
    engine::sdl::SdlBackend backend(app);
    if (!backend.OpenOffscreen(error) || !backend.RunOffscreen(o.frames, o.taps, o.screenshot, error)) {
        return Fail(error);
    }
    return 0;
}

// Runs the game in a window until it is closed; the store link saves as the game asks.
int RunWindow(const game::Configuration& config, const bridge::StoreLink& link) {
    engine::App app;
    game::GameScene::Build(app, config);
    engine::sdl::SdlBackend backend(app);
    std::string error;
    if (!backend.OpenWindow({}, error)) {
        return Fail(
            "cannot open a window (" + error +
            "); on a machine without a display, `stockpot --screenshot FILE.png` draws the game off-screen");
    }
    backend.Run();  // returns after the quit notice, when the game has saved
    if (!link.lastText().empty() && !link.lastPersisted()) {
        return Fail("the game could not be saved at the end: " + link.SaveError());
    }
    return 0;
}

// Plays from and to the player's own store in the data folder, or a store file of their choosing.
int Play(const game::Configuration& config, const std::string& savePath) {
    bridge::LocalStore::OpenResult opened;
    if (savePath.empty()) {
        const engine::DataDirectory::Result directory = engine::DataDirectory::Path();
        if (!directory.ok()) {
            return Fail("cannot open the saved data: " + directory.error);
        }
        opened = bridge::LocalStore::OpenFolder(directory.path);
    } else {
        opened = bridge::LocalStore::OpenFile(savePath);
    }
    if (!opened.store) {
        return Fail(opened.error);
    }
    return RunWindow(config, opened.store->link());
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        return Fail(error);
    }
    const std::string configPath = engine::Platform::AssetPath("configuration.json").string();
    const std::optional<game::Configuration> config = game::Configuration::Load(configPath, error);
    if (!config) {
        return Fail("cannot start: " + error);
    }
    if (!options.screenshot.empty()) {
        return Screenshot(options, *config);
    }
    return Play(*config, options.savePath);
}
