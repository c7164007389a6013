// stockpot: the game in a window, or one picture of it drawn off-screen.
//
//   stockpot [--save STORE.json] [--first-frame]
//   stockpot --screenshot FILE.png [--frames N] [--save STORE.json] [--tap X,Y]...

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TextFile.h"
#include "engine/sdl/SdlBackend.h"
#include "game/data/Configuration.h"
#include "game/presentation/SoundClips.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"

namespace {

// The preference entry that holds the store's written-out text.
constexpr const char* kStoreKey = "portico.store";
constexpr int kDefaultScreenshotFrames = 120;

constexpr const char* kUsage =
    R"(usage: stockpot [--save STORE.json]  play in a window; with --save, from and to a store's
                                      written-out text in STORE.json instead of the player's
                                      own saved data
       stockpot [--save STORE.json] --first-frame
                                      for start-up timing (bench/power): open the window,
                                      draw and present the first frame, print
                                      "first-frame NS" (the wall clock, nanoseconds since
                                      1970) and quit at once, saving nothing
       stockpot --screenshot FILE.png [--frames N] [--save STORE.json] [--tap X,Y]...
                                      draw the game off-screen (no display needed): start
                                      from a store's written-out text (default: a fresh game),
                                      tap at virtual pixels (%d x %d) at even intervals,
                                      run N frames (default 120) and write the picture
)";

struct Options {
    std::string screenshot;
    std::string savePath;
    int frames = kDefaultScreenshotFrames;
    std::vector<engine::Vector2> taps;
    bool firstFrame = false;
};

// What the game brings to the window: its scene size and its sounds.
engine::sdl::SdlBackend::Content GameContent() {
    return {static_cast<int>(game::layout::kScreenWidth), static_cast<int>(game::layout::kScreenHeight),
            game::SoundClips::Table()};
}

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
        if (arg == "--first-frame") {
            o.firstFrame = true;
        } else if (arg == "--screenshot" || arg == "--save" || arg == "--frames" || arg == "--tap") {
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
    if (o.firstFrame && !o.screenshot.empty()) {
        error = "--first-frame opens a window; --screenshot draws off-screen: one or the other";
        return false;
    }
    return true;
}

// One picture of the game, drawn off-screen. The player's own saved data is not touched.
int Screenshot(const Options& o, const game::Configuration& config) {
    std::string store;
    if (!o.savePath.empty()) {
        const auto text = engine::TextFile::Read(o.savePath);
        if (!text) {
            return Fail(o.savePath + ": cannot be read");
        }
        store = *text;
    }
    bridge::StoreLink link(store, [](const std::string&) { return true; });
    if (!store.empty() && !link.readIn()) {
        return Fail(o.savePath + ": not a store text (a JSON object of string to string)");
    }
    engine::App app;
    game::GameScene::Build(app, config);
    engine::sdl::SdlBackend backend(app, GameContent());
    std::string error;
    if (!backend.OpenOffscreen(error) || !backend.RunOffscreen(o.frames, o.taps, o.screenshot, error)) {
        return Fail(error);
    }
    return 0;
}

// Runs the game in a window until it is closed; the store link saves as the game asks. With
// `firstFrame`, only until the first frame is on screen, and nothing is saved.
int RunWindow(const game::Configuration& config, const bridge::StoreLink& link, bool firstFrame) {
    engine::App app;
    game::GameScene::Build(app, config);
    // The game starts (builds its chain) before the window opens, in a frame that takes no time,
    // so that the window rasterises the first frame's pictures while it connects to the display.
    app.Step(0.0);
    engine::sdl::SdlBackend backend(app, GameContent());
    std::string error;
    if (!backend.OpenWindow({}, error)) {
        return Fail(
            "cannot open a window (" + error +
            "); on a machine without a display, `stockpot --screenshot FILE.png` draws the game off-screen");
    }
    if (firstFrame) {
        backend.PumpEvents();
        backend.Frame(app.FrameTime());
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf(
            "first-frame %lld\n",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        return 0;
    }
    backend.Run();  // returns after the quit notice, when the game has saved
    return link.lastPersisted() || link.lastText().empty() ? 0 : 1;
}

// Plays from and to a store text in a file of the player's choosing.
int PlayFile(const std::string& path, const game::Configuration& config, bool firstFrame) {
    const std::string text = engine::TextFile::Read(path).value_or("");
    bridge::StoreLink link(text, [&path](const std::string& written) {
        return engine::TextFile::WriteAtomically(path, written);
    });
    if (!text.empty() && !link.readIn()) {
        return Fail(path + ": not a store text (a JSON object of string to string); it is left as it is");
    }
    return RunWindow(config, link, firstFrame);
}

int Play(const game::Configuration& config, bool firstFrame) {
    engine::Preferences::OpenResult prefs = engine::Preferences::Open();
    if (!prefs.ok()) {
        return Fail("cannot open the saved data: " + prefs.error);
    }
    engine::Log& log = engine::Log::Instance();
    if (!prefs.warning.empty()) {
        log.Warning(prefs.warning);
    }
    engine::Preferences& store = *prefs.store;
    const std::string text = store.GetString(kStoreKey);
    bridge::StoreLink link(text, [&store, &log](const std::string& written) {
        if (store.SetString(kStoreKey, written)) {
            return true;
        }
        log.Error("the saved game could not be written: " + store.LastError());
        return false;
    });
    if (!text.empty() && !link.readIn()) {
        // Kept beside the store, so that a damaged text is never overwritten by a fresh game.
        const std::string aside = std::string(kStoreKey) + ".damaged";
        store.SetString(aside, text);
        log.Error("the saved data could not be read; it is kept as '" + aside + "' and a fresh game starts");
    }

    return RunWindow(config, link, firstFrame);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf(kUsage, static_cast<int>(game::layout::kScreenWidth),
                        static_cast<int>(game::layout::kScreenHeight));
            return 0;
        }
    }
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        return Fail(error);
    }
    const std::string configPath = engine::Platform::AssetPath("configuration.json").string();
    const std::optional<game::Configuration> config = game::ConfigurationCheck::Load(configPath, error);
    if (!config) {
        return Fail("cannot start: " + error);
    }
    if (!options.screenshot.empty()) {
        return Screenshot(options, *config);
    }
    return options.savePath.empty() ? Play(*config, options.firstFrame)
                                    : PlayFile(options.savePath, *config, options.firstFrame);
}
