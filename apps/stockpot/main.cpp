// stockpot: the game in a window, or one picture of it drawn off-screen.
//
//   stockpot [--save STORE.json] [--first-frame] [--check]
//   stockpot --screenshot FILE.png [--frames N] [--size WxH] [--save STORE.json] [--tap X,Y]... [--check]

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/AppFaceMgr.h"
#include "bridge/LocalStore.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/sdl/SdlBackend.h"
#include "game/data/Configuration.h"
#include "game/presentation/Rating.h"
#include "game/presentation/SoundClips.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenCheck.h"
#include "shell/net/HttpDataManager.h"
#include "shell/net/ServerAddress.h"
#include "shell/ui/Portico_Loading.h"
#include "shell/ui/screens/UIRateUs.h"

namespace {

constexpr int kDefaultScreenshotFrames = 120;
// At another size than the scene's, the last frames are drawn as a window draws them.
constexpr int kDrawnScreenshotFrames = 60;

constexpr const char* kUsage =
    R"(usage: stockpot [--save STORE.json]  play in a window; with --save, from and to a store's
                                      written-out text in STORE.json instead of the player's
                                      own saved data
       stockpot [--save STORE.json] --first-frame
                                      for start-up timing (bench/power): open the window,
                                      draw and present the first frame, print
                                      "first-frame NS" (the wall clock, nanoseconds since
                                      1970) and quit at once, saving nothing
       stockpot --screenshot FILE.png [--frames N] [--save STORE.json] [--tap X,Y]... [--shell]
                                      draw the game off-screen (no display needed): start
                                      from a store's written-out text (default: a fresh game),
                                      tap at virtual pixels (%d x %d) at even intervals,
                                      run N frames (default 120) and write the picture;
                                      --shell starts at the shell's loading screen instead;
                                      --size WxH draws a picture of W x H pixels, the scene
                                      kept at its aspect as in a window, its last 60 frames
                                      each drawn where it changed, as a window draws them
       --check                        the screen check: texts, buttons and pictures a player
                                      must read that something covers, texts that do not fit
                                      their box or are under 4.5:1 contrast. In a window, F9
                                      prints what is on screen to stderr; with --screenshot,
                                      the last frame's findings go to stderr and the picture
                                      shows their boxes (red) and every checked text (green)

The game server is the setting STOCKPOT_SERVER, else "server" in portico.json in the data
folder; without one the game plays offline.
)";

struct Options {
    std::string screenshot;
    std::string savePath;
    int frames = kDefaultScreenshotFrames;
    int width = 0;  // of the picture; 0: the scene's size
    int height = 0;
    std::vector<engine::Vector2> taps;
    bool shell = false;
    bool firstFrame = false;
    bool check = false;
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
        if (arg == "--shell") {
            o.shell = true;
        } else if (arg == "--check") {
            o.check = true;
        } else if (arg == "--first-frame") {
            o.firstFrame = true;
        } else if (arg == "--screenshot" || arg == "--save" || arg == "--frames" || arg == "--tap" ||
                   arg == "--size") {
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
            } else if (arg == "--size") {
                int w = 0;
                int h = 0;
                char x = 0;
                std::istringstream in(*v);
                if (!(in >> w >> x >> h) || x != 'x' || in.peek() != EOF || w < 1 || h < 1 || w > 8192 ||
                    h > 8192) {
                    error = "--size takes WxH, each from 1 to 8192 pixels, not '" + *v + "'";
                    return false;
                }
                o.width = w;
                o.height = h;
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
    if (o.screenshot.empty() && (!o.taps.empty() || o.frames != kDefaultScreenshotFrames || o.width != 0)) {
        error = "--frames, --size and --tap go with --screenshot";
        return false;
    }
    if (o.firstFrame && !o.screenshot.empty()) {
        error = "--first-frame opens a window; --screenshot draws off-screen: one or the other";
        return false;
    }
    return true;
}

// The first scene: the shell's start object naming the game scene. Without a server the shell
// runs in its tourist mode, so that play needs no account.
void BuildFirstScene(engine::App& app, const game::Configuration& config) {
    app.RegisterScene(game::GameScene::kName,
                      [&config](engine::App& a) { game::GameScene::Build(a, config); });
    engine::Scene& first = app.CreateScene("start");
    app.SetActiveScene(first);
    auto& loading = first.CreateObject("Portico_Loading").AddComponent<shell::Portico_Loading>();
    loading.nextSceneName = game::GameScene::kName;
    loading.isTourist = shell::HttpDataManager::UrlHost.empty();
}

// Runs the screen check over the active scene and prints what it finds to stderr.
game::ScreenCheck::Report CheckScreen(const engine::App& app) {
    game::ScreenCheck::Report report;
    if (app.ActiveScene() != nullptr) {
        report = game::ScreenCheck::Inspect(app.ActiveScene()->root());
    }
    for (const game::ScreenCheck::Finding& f : report.findings) {
        std::fprintf(stderr, "check: %s\n", game::ScreenCheck::Describe(f).c_str());
    }
    std::fprintf(stderr, "check: %zu findings over %zu texts\n", report.findings.size(), report.texts.size());
    return report;
}

// Draws the check's boxes over the picture: every checked text thin and green, every finding
// thick and red.
void DrawCheck(SDL_Renderer& renderer, const game::ScreenCheck::Report& report) {
    auto frame = [&](const game::ScreenCheck::Rect& r, int thickness) {
        for (int i = 0; i < thickness; ++i) {
            const auto d = static_cast<float>(i);
            const SDL_FRect box{r.x0 - d, r.y0 - d, r.x1 - r.x0 + 2 * d, r.y1 - r.y0 + 2 * d};
            SDL_RenderDrawRectF(&renderer, &box);
        }
    };
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer, 40, 200, 60, 220);
    for (const game::ScreenCheck::Rect& r : report.texts) {
        frame(r, 1);
    }
    SDL_SetRenderDrawColor(&renderer, 230, 30, 30, 255);
    for (const game::ScreenCheck::Finding& f : report.findings) {
        frame(f.box, 3);
    }
}

// Points the bridge at the server of the settings and hands it the stores.
void SetUpShell(bridge::StoreLink& link, engine::Preferences& prefs, engine::CredentialStore& credentials,
                const std::filesystem::path& dataDir, const game::Configuration& config) {
    const shell::ServerAddress::Result server = shell::ServerAddress::Resolve(dataDir);
    if (!server.error.empty()) {
        engine::Log::Instance().Warning("the game server setting is refused, playing offline: " +
                                        server.error);
    }
    bridge::AppFaceMgr::Initialize();
    bridge::AppFaceMgr& face = bridge::AppFaceMgr::Instance();
    face.urlHost = server.url;
    face.userPrivacyUrl = server.url;
    face.Setup(link, prefs, credentials);
    face.configuration = &config;
    shell::HttpDataManager::UrlHost = server.url;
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
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::CredentialStore> credentials;
    if (o.shell) {
        // The shell's screens, over a data folder of their own: the player's account is not used.
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("stockpot-screenshot-" + std::to_string(::getpid()));
        prefs = std::move(engine::Preferences::Open(dir).store);
        if (!prefs) {
            return Fail("cannot make a data folder for the shell's screens");
        }
        credentials = std::make_unique<engine::CredentialStore>(dir);
        SetUpShell(link, *prefs, *credentials, {}, config);
        BuildFirstScene(app, config);
    } else {
        game::GameScene::Build(app, config);
    }
    engine::sdl::SdlBackend backend(app, GameContent());
    std::function<void(SDL_Renderer&)> overlay;
    if (o.check) {
        overlay = [&app](SDL_Renderer& renderer) { DrawCheck(renderer, CheckScreen(app)); };
    }
    const int drawn = o.width != 0 ? std::min(o.frames, kDrawnScreenshotFrames) : 0;
    const bool ok = backend.OpenOffscreen(error, o.width, o.height) &&
                    backend.RunOffscreen(o.frames, o.taps, o.screenshot, error, overlay, drawn);
    if (o.shell) {
        bridge::AppFaceMgr::Instance().Detach();
        std::error_code ignored;
        std::filesystem::remove_all(prefs->FilePath().parent_path(), ignored);
    }
    if (!ok) {
        return Fail(error);
    }
    return 0;
}

// Shows the first frame and prints when it is on screen, for start-up timing (bench/power).
int ReportFirstFrame(engine::sdl::SdlBackend& backend, engine::App& app) {
    backend.PumpEvents();
    backend.Frame(app.FrameTime());
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first-frame %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    return 0;
}

// Runs the game in a window until it is closed; the store link saves as the game asks. With
// `firstFrame`, only until the first frame is on screen, and nothing is saved.
// With `check`, F9 runs the screen check over what the window shows.
void OfferCheck(engine::sdl::SdlBackend& backend, const engine::App& app, bool check) {
    if (check) {
        backend.onKey = [&app](SDL_Keycode key) {
            if (key == SDLK_F9) {
                CheckScreen(app);
            }
        };
    }
}

int RunWindow(const game::Configuration& config, const bridge::StoreLink& link, bool firstFrame, bool check) {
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
        return ReportFirstFrame(backend, app);
    }
    OfferCheck(backend, app, check);
    backend.Run();  // returns after the quit notice, when the game has saved
    if (!link.lastText().empty() && !link.lastPersisted()) {
        return Fail("the game could not be saved at the end: " + link.SaveError());
    }
    return 0;
}

// Runs the shell and the game in a window until it is closed (with `firstFrame`, as above).
int RunShell(const game::Configuration& config, bridge::StoreLink& link, bool firstFrame, bool check) {
    engine::App app;
    BuildFirstScene(app, config);
    engine::sdl::SdlBackend backend(app, GameContent());
    std::string error;
    if (!backend.OpenWindow({}, error)) {
        return Fail(
            "cannot open a window (" + error +
            "); on a machine without a display, `stockpot --screenshot FILE.png` draws the game off-screen");
    }
    if (firstFrame) {
        const int status = ReportFirstFrame(backend, app);
        bridge::AppFaceMgr::Instance().Detach();
        return status;
    }
    OfferCheck(backend, app, check);
    backend.Run();  // returns after the quit notice, when the game has saved
    // The quit's upload gets a moment to finish; the local copy is written already.
    for (int frame = 0;
         frame < 300 && shell::HttpDataManager::Exists() && shell::HttpDataManager::instance().Pending() > 0;
         ++frame) {
        app.Step();
        SDL_Delay(10);
    }
    bridge::AppFaceMgr::Instance().Detach();
    if (!link.lastText().empty() && !link.lastPersisted()) {
        return Fail("the game could not be saved at the end: " + link.SaveError());
    }
    return 0;
}

// Plays the shell and the game from and to the player's own store in the data folder, or the
// game alone from and to a store file of the player's choosing.
int Play(const game::Configuration& config, const std::string& savePath, bool firstFrame, bool check) {
    if (!savePath.empty()) {
        bridge::LocalStore::OpenResult opened = bridge::LocalStore::OpenFile(savePath);
        if (!opened.store) {
            return Fail(opened.error);
        }
        return RunWindow(config, opened.store->link(), firstFrame, check);
    }
    const engine::DataDirectory::Result directory = engine::DataDirectory::Path();
    if (!directory.ok()) {
        return Fail("cannot open the saved data: " + directory.error);
    }
    bridge::LocalStore::OpenResult opened = bridge::LocalStore::OpenFolder(directory.path);
    if (!opened.store) {
        return Fail(opened.error);
    }
    engine::CredentialStore credentials(directory.path);
    SetUpShell(opened.store->link(), opened.store->prefs(), credentials, directory.path, config);
    return RunShell(config, opened.store->link(), firstFrame, check);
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
    // The shell's rate prompt opens the same store page as the game's.
    shell::UIRateUs::storeUrl = game::Rating::StoreUrl(*config);
    if (!options.screenshot.empty()) {
        return Screenshot(options, *config);
    }
    return Play(*config, options.savePath, options.firstFrame, options.check);
}
