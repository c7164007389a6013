// stockpot-web: the game and Portico in the browser. The page (site/index.html, site/page.js)
// holds the one-tab lock, mounts the browser's storage at /data and starts reading it in, then
// starts this program, which plays the shell and the game from the animation frames.

#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/AppFaceMgr.h"
#include "bridge/LocalStore.h"
#include "bridge/SaveImport.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/web/WebLoop.h"
#include "engine/web/WebStorage.h"
#include "game/data/Configuration.h"
#include "game/presentation/Rating.h"
#include "game/presentation/SoundClips.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/ui/Portico_Loading.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/screens/UILoading.h"
#include "shell/ui/screens/UIRateUs.h"

namespace {

// The player's data folder inside the browser's storage.
constexpr const char* kDataFolder = "/data/stockpot";
// How often the saved data is looked at for a change to write through to IndexedDB: the game
// saves within half a second of a purchase, so a change reaches IndexedDB within a second.
constexpr double kFlushCheckSeconds = 0.25;
// What changed outside the game's own record (the shell's account, settings) is written through
// at least this often, and always when the page is hidden.
constexpr double kFlushAnywaySeconds = 10.0;

// Tells the page that the game cannot start, in the page's own words box.
void ShowFailure(const std::string& message) {
    std::fprintf(stderr, "stockpot: %s\n", message.c_str());
    EM_ASM(
        {
            if (Module.stockpotFailed)
                Module.stockpotFailed(UTF8ToString($0));
        },
        message.c_str());
}

// The page's origin: the shell talks to the server that served the page.
std::string PageOrigin() {
    char origin[512] = {};
    EM_ASM({ stringToUTF8(window.location.origin || "", $0, $1); }, origin, static_cast<int>(sizeof origin));
    const std::string text = origin;
    return text == "null" ? std::string() : text;
}

// The canvas's size in device pixels: the page's CSS fits it to the viewport less the safe
// areas, and the game draws at the device's pixel ratio there, so that it is crisp.
int CanvasPixels(bool height) {
    return EM_ASM_INT(
        {
            const r = Module.canvas.getBoundingClientRect();
            return Math.round(($0 ? r.height : r.width) * (window.devicePixelRatio || 1));
        },
        height ? 1 : 0);
}

// Everything that lives as long as the page: the browser calls back into it frame by frame
// after main has returned.
struct Game {
    std::optional<game::Configuration> config;
    std::unique_ptr<bridge::LocalStore> store;
    std::unique_ptr<engine::CredentialStore> credentials;
    engine::App app;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    std::unique_ptr<engine::web::WebLoop> loop;
    std::string flushedText;
    std::string storageError;  // the browser's refusal, as told to the player
    double nextCheck = 0.0;
    double nextFlush = 0.0;
    bool firstFrameShown = false;
    // Uploads waiting for the browser's storage to hold what they carry.
    std::vector<std::function<void()>> keptSends;
    engine::Object* splash = nullptr;  // the first frame's picture, until the shell starts
};

void Flush(Game& g) {
    g.flushedText = g.store->link().lastText();
    g.nextFlush = emscripten_get_now() / 1000.0 + kFlushAnywaySeconds;
    engine::web::WebStorage::Flush();
}

void AfterFrame(Game& g) {
    // Every write to the browser's storage begun when they were queued has ended.
    if (!g.keptSends.empty() && engine::web::WebStorage::Pending() == 0) {
        auto sends = std::move(g.keptSends);
        g.keptSends.clear();
        for (auto& send : sends) {
            send();
        }
    }
    const double now = emscripten_get_now() / 1000.0;
    if (now < g.nextCheck) {
        return;
    }
    g.nextCheck = now + kFlushCheckSeconds;
    if (g.store->link().lastText() != g.flushedText || now >= g.nextFlush) {
        Flush(g);
    }
    // Storage the browser refuses is told as a save that failed on the desktop, until a write
    // reaches it again.
    const std::string error = engine::web::WebStorage::Error();
    bridge::StoreLink& link = g.store->link();
    if (!error.empty() && link.SaveError().empty()) {
        link.SetSaveError(error);
        g.storageError = error;
    } else if (error.empty() && !g.storageError.empty()) {
        if (link.SaveError() == g.storageError) {
            link.SetSaveError({});
        }
        g.storageError.clear();
    }
}

// The rest of the start, once the first frame is on the canvas: the store read, the shell set up
// and started, the game's configuration read and checked, and the sound. When the store or the
// configuration is refused the page says why and the frames stop.
void AfterFirstFrame(Game& g) {
    engine::Destroy(*g.splash);
    g.splash = nullptr;
    auto fail = [&g](const std::string& message) {
        g.loop->Stop();
        if (g.store != nullptr) {
            bridge::AppFaceMgr::Instance().Detach();
        }
        ShowFailure(message);
    };
    ::mkdir(kDataFolder, 0700);
    bridge::LocalStore::OpenResult opened = bridge::LocalStore::OpenFolder(kDataFolder);
    if (!opened.store) {
        fail(opened.error);
        return;
    }
    g.store = std::move(opened.store);
    g.credentials = std::make_unique<engine::CredentialStore>(kDataFolder);
    engine::web::WebStorage::AskToPersist();

    const std::string origin = PageOrigin();
    bridge::AppFaceMgr::Initialize();
    bridge::AppFaceMgr& face = bridge::AppFaceMgr::Instance();
    face.urlHost = origin;
    face.userPrivacyUrl = origin;
    face.Setup(g.store->link(), g.store->prefs(), *g.credentials);
    shell::HttpDataManager::UrlHost = origin;
    // An upload goes once the browser's storage holds the game it carries: a page closed in
    // between must not leave the server with a game this device has lost (the next start would
    // ask which one to keep, between two that look the same).
    shell::PlayerDataModel::GetInstance().whenKept = [&g](std::function<void()> send) {
        g.keptSends.push_back(std::move(send));
        Flush(g);
    };

    std::string error;
    const std::string configPath = engine::Platform::AssetPath("configuration.json").string();
    g.config = game::ConfigurationCheck::Load(configPath, error);
    if (!g.config) {
        fail("cannot start: " + error);
        return;
    }
    const game::Configuration& config = *g.config;
    // The shell reads the saved game's balance through it, and opens the same store page as the
    // game's rate prompt.
    face.configuration = &config;
    shell::UIRateUs::storeUrl = game::Rating::StoreUrl(config);
    g.app.RegisterScene(game::GameScene::kName,
                        [&config](engine::App& a) { game::GameScene::Build(a, config); });
    // The shell starts in this frame: the loading screen (or the main screen, for a player signed
    // in) takes the splash's place.
    auto& loading =
        g.app.ActiveScene()->CreateObject("Portico_Loading").AddComponent<shell::Portico_Loading>();
    loading.nextSceneName = game::GameScene::kName;
    loading.isTourist = origin.empty();
    g.backend->OpenSound();
    EM_ASM({
        if (Module.stockpotStarted)
            Module.stockpotStarted();
    });
}

// The first frame shows the loading screen's picture alone, before the store, the shell and the
// game's configuration: in the browser a function's first call also compiles it, so the less
// code runs before the first frame, the sooner the player sees the game. AfterFirstFrame does
// the rest in the next animation frame.
int Start(Game& g) {
    engine::Scene& first = g.app.CreateScene("start");
    g.app.SetActiveScene(first);
    g.splash = &shell::ShellKit::Node(first.root(), "splash",
                                      {game::layout::kScreenWidth / 2, game::layout::kScreenHeight / 2},
                                      {game::layout::kScreenWidth, game::layout::kScreenHeight});
    shell::UILoading::BuildSplash(*g.splash);

    g.backend = std::make_unique<engine::sdl::SdlBackend>(
        g.app, engine::sdl::SdlBackend::Content{static_cast<int>(game::layout::kScreenWidth),
                                                static_cast<int>(game::layout::kScreenHeight),
                                                game::SoundClips::Table()});
    engine::sdl::SdlBackend::WindowOptions window;
    window.width = CanvasPixels(false);
    window.height = CanvasPixels(true);
    window.devicePixels = true;
    window.sound = false;  // opened after the first frame
    std::string error;
    if (!g.backend->OpenWindow(window, error)) {
        ShowFailure("cannot draw the game: " + error);
        return 1;
    }
    g.loop = std::make_unique<engine::web::WebLoop>(*g.backend, g.app);
    g.loop->beforeFrame = [&g] {
        if (g.splash == nullptr || !g.firstFrameShown) {
            return;
        }
        switch (engine::web::WebStorage::ReadIn()) {
            case engine::web::WebStorage::Reading::Pending:
                return;  // the splash stays until the saved data is in
            case engine::web::WebStorage::Reading::Refused:
                // Nothing is written: the player's saved game stays in the browser's storage as it is.
                g.loop->Stop();
                ShowFailure(
                    "the browser did not let the game read its saved data; nothing was changed. "
                    "Reload the page to try again");
                return;
            case engine::web::WebStorage::Reading::Done:
                AfterFirstFrame(g);
                return;
        }
    };
    g.loop->afterFrame = [&g] {
        g.firstFrameShown = true;
        if (g.store != nullptr) {
            AfterFrame(g);
        }
    };
    g.loop->onHidden = [&g] {
        if (g.store != nullptr) {
            Flush(g);
        }
    };
    g.loop->onQuit = [&g] {
        if (g.store != nullptr) {
            bridge::AppFaceMgr::Instance().Detach();
            Flush(g);
        }
    };
    g.loop->Start();
    return 0;
}

// The last shown object of this name in the tree (later siblings are drawn over earlier ones).
const engine::Object* LastShown(const engine::Object& object, std::string_view name) {
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
        const engine::Object& child = object.Child(i);
        if (!child.activeInHierarchy()) {
            continue;
        }
        if (const engine::Object* found = LastShown(child, name)) {
            return found;
        }
        if (child.name() == name) {
            return &child;
        }
    }
    return nullptr;
}

Game* theGame = nullptr;  // for the page's checks below

}  // namespace

// For the browser test, which taps the real buttons as a player does: where the shown object
// `path` is on the page (its centre, in CSS pixels from the page's top left corner, into xy[0],
// xy[1]); 0 when none is shown.
// The path is a name, or names separated by '/', each looked for inside the one before
// ("kitchen/tap").
extern "C" EMSCRIPTEN_KEEPALIVE int stockpot_web_locate(const char* path, float* xy) {
    if (theGame == nullptr || theGame->backend == nullptr || theGame->backend->window() == nullptr) {
        return 0;
    }
    auto find = [](const engine::Object& root, std::string_view names) {
        const engine::Object* at = &root;
        while (at != nullptr && !names.empty()) {
            const std::size_t slash = names.find('/');
            at = LastShown(*at, names.substr(0, slash));
            names = slash == std::string_view::npos ? std::string_view() : names.substr(slash + 1);
        }
        return at;
    };
    const auto& scenes = theGame->app.Scenes();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        if (const engine::Object* o = find((*it)->root(), path); o != nullptr && o != &(*it)->root()) {
            const engine::Vector2 p = o->transform().Position();
            int wx = 0;
            int wy = 0;
            SDL_RenderLogicalToWindow(SDL_GetRenderer(theGame->backend->window()), p.x, p.y, &wx, &wy);
            const auto ratio = static_cast<float>(EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; }));
            const auto left =
                static_cast<float>(EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; }));
            const auto top =
                static_cast<float>(EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; }));
            xy[0] = left + static_cast<float>(wx) / ratio;
            xy[1] = top + static_cast<float>(wy) / ratio;
            return 1;
        }
    }
    return 0;
}

// The text of the game's last save, and whether it reached the store (for the browser test).
extern "C" EMSCRIPTEN_KEEPALIVE const char* stockpot_web_saved_text() {
    return theGame != nullptr && theGame->store != nullptr ? theGame->store->link().lastText().c_str() : "";
}

// The page's "Export saved game": the store's text as it stands, the running game's record
// written into it first. The same text as the desktop's data folder or `--save` file holds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stockpot_web_export_save() {
    static std::string text;
    text = theGame != nullptr && theGame->store != nullptr
               ? bridge::SaveImport::Export(theGame->store->link())
               : std::string();
    return text.c_str();
}

// The page's "Import saved game": empty when the text is in place (and on its way to the
// browser's storage), else why nothing changed. The text is checked as a save read from disk
// and the game it replaces is kept aside, as a restored earlier game is.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stockpot_web_import_save(const char* text) {
    static std::string error;
    if (theGame == nullptr || theGame->store == nullptr || !theGame->config) {
        error = "the game has not started yet";
        return error.c_str();
    }
    error = bridge::SaveImport::Import(text != nullptr ? text : "", *theGame->config);
    if (error.empty()) {
        Flush(*theGame);
    }
    return error.c_str();
}

int main() {
    // The page's canvas is the window; SDL's software renderer draws it, and the renderer is
    // named so that no graphics card is probed for (there are no child processes here).
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    setenv("STOCKPOT_ASSETS_DIR", "/assets", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The game outlives main: the browser runs its frames after main has returned.
    theGame = new Game();
    return Start(*theGame);
}
