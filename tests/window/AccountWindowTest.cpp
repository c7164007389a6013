// Two devices on one account, in a real window against the real server: device B has played a
// game of its own onto the account; device A, with another game, logs in and is shown both
// games' figures side by side, keeps its own, brings B's back from "Earlier saved games", logs
// out and signs up a second account, which starts a new game. A picture of every step is kept
// beside the build (account-screens/).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/AppFaceMgr.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/Database.h"
#include "game/data/DatabaseJson.h"
#include "game/presentation/SettingPopup.h"
#include "game/presentation/SoundClips.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/ui/Portico_Loading.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIAccount.h"
#include "shell/ui/screens/UIEarlierSaves.h"
#include "shell/ui/screens/UIKeepChoice.h"
#include "shell/ui/screens/UIMain.h"
#include "shell/ui/screens/UINewAccountChoice.h"
#include "store/PlayerPerfsDataMgr.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "window/XServer.h"

namespace {

constexpr const char* kEmail = "two-devices@example.com";
constexpr const char* kSecondEmail = "second-account@example.com";
constexpr const char* kPassword = "Two-devices-2468";

using stockpot::test::Have;
using stockpot::test::XServer;

// A store text holding a whole game record with `cash`, `floors` kitchen floors and `diamonds`.
std::string StoreWithGame(const game::Configuration& config, double cash, int floors, int diamonds) {
    game::Database database(config, "2027-01-03T18:30:00+00:00");
    database.cash = cash;
    database.diamond = diamonds;
    for (int i = 0; i < floors; ++i) {
        database.played().kitchen.push_back({5 + 10 * i, i, 0.0});
    }
    return nlohmann::json{{config.general.dataName, game::DatabaseJson::Write(database)}}.dump();
}

// Device B plays its game onto the account, without a window: registration uploads it.
void RegisterDeviceB(const std::string& url, const std::string& folder, const std::string& storeText) {
    auto prefs = std::move(engine::Preferences::Open(folder).store);
    engine::CredentialStore credentials(folder);
    shell::PlayerPerfsDataMgr store;
    store.LoadFromJson(storeText);
    engine::App app;
    shell::HttpDataManager::UrlHost = url;
    shell::PlayerDataModel& model = shell::PlayerDataModel::GetInstance();
    model.Attach(prefs.get(), &credentials);
    model.Reset();
    model.Init(store);
    std::optional<bool> ok;
    model.UserRegister(
        kEmail, kPassword, [&] { ok = true; }, [&](const std::string&) { ok = false; });
    for (int i = 0; i < 5000 && (!ok || shell::HttpDataManager::instance().Pending() > 0); ++i) {
        app.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ok.value_or(false)) << "device B registered with its game";
    model.Reset();
    model.Attach(nullptr, nullptr);
}

class AccountWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Have("Xvfb") || !Have("xdotool")) {
            GTEST_SKIP() << "needs Xvfb and xdotool";
        }
        ASSERT_TRUE(x.Start());
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::Instance().SetSink([](engine::Log::Level, std::string_view) {});
        std::string error;
        config = *game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        shots = std::filesystem::path(STOCKPOT_BINARY_DIR) / "account-screens";
        std::filesystem::create_directories(shots);
    }
    void TearDown() override { engine::Log::Instance().SetSink({}); }

    XServer x;
    game::Configuration config;
    std::filesystem::path shots;
};

TEST_F(AccountWindowTest, KeepOneGameBringTheOtherBackLogOutAndSignUpAnew) {
    testsupport::ServerProcess server{testsupport::ServerOptions{}};
    const std::string url = "http://" + server.Host() + ":" + std::to_string(server.Port());
    testsupport::TempDir dataA("stockpot-window-a");
    testsupport::TempDir dataB("stockpot-window-b");
    RegisterDeviceB(url, dataB.Path(), StoreWithGame(config, 4.2e6, 4, 310));

    // Device A: a game of its own, played as a guest.
    auto prefs = std::move(engine::Preferences::Open(dataA.Path()).store);
    ASSERT_NE(prefs, nullptr);
    engine::CredentialStore credentials(dataA.Path());
    bridge::StoreLink link(StoreWithGame(config, 1500.0, 2, 12),
                           [&](const std::string& text) { return prefs->SetString("portico.store", text); });
    bridge::AppFaceMgr::Initialize();
    bridge::AppFaceMgr& face = bridge::AppFaceMgr::Instance();
    face.urlHost = url;
    face.Setup(link, *prefs, credentials);

    engine::App app;
    app.RegisterScene(game::GameScene::kName, [this](engine::App& a) { game::GameScene::Build(a, config); });
    engine::Scene& first = app.CreateScene("start");
    app.SetActiveScene(first);
    auto& start = first.CreateObject("Portico_Loading").AddComponent<shell::Portico_Loading>();
    start.nextSceneName = game::GameScene::kName;
    engine::sdl::SdlBackend backend(
        app, {static_cast<int>(game::layout::kScreenWidth), static_cast<int>(game::layout::kScreenHeight),
              game::SoundClips::Table()});
    std::string error;
    ASSERT_TRUE(backend.OpenWindow({}, error)) << error;

    auto frames = [&](int n) {
        for (int i = 0; i < n && backend.Running(); ++i) {
            backend.PumpEvents();
            backend.Frame(1.0 / 60.0);
            SDL_Delay(1);
        }
    };
    auto until = [&](const std::function<bool()>& done, int limit = 1200) {
        for (int i = 0; i < limit && !done(); ++i) {
            frames(1);
        }
        return done();
    };
    auto shot = [&](const std::string& name) {
        SDL_Renderer* renderer = SDL_GetRenderer(backend.window());
        backend.renderer()->Draw(app);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                       surface->pitch),
                  0);
        EXPECT_EQ(IMG_SavePNG(surface, (shots / (name + ".png")).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        SDL_RenderPresent(renderer);
    };
    shell::UIMgr* ui = nullptr;
    // Moves the real pointer onto a shown screen's widget and clicks there.
    auto click = [&](shell::UIBase& screen, std::string_view name) {
        ASSERT_TRUE(screen.IsShow()) << name;
        engine::Object* o = screen.view()->FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        const engine::Vector2 p = o->transform().Position();
        int wx = 0, wy = 0, left = 0, top = 0;
        SDL_RenderLogicalToWindow(SDL_GetRenderer(backend.window()), p.x, p.y, &wx, &wy);
        SDL_GetWindowPosition(backend.window(), &left, &top);
        const std::string command = "xdotool mousemove --sync " + std::to_string(left + wx) + " " +
                                    std::to_string(top + wy) + " click 1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        SDL_Delay(50);
        frames(10);
    };
    auto type = [&](const std::string& text) {
        ASSERT_EQ(std::system(("xdotool type --delay 20 '" + text + "'").c_str()), 0);
        SDL_Delay(50);
        frames(10);
    };
    auto text = [](shell::UIBase& screen, std::string_view name) {
        engine::Object* o = screen.view()->FindDescendant(name);
        engine::ui::Text* t = o != nullptr ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t != nullptr ? t->text() : std::string("(none)");
    };
    auto cash = [] {
        return game::DataManager::Exists() ? game::DataManager::Instance().database.cash : -1.0;
    };

    frames(5);
    ui = &shell::UIMgr::instance();
    ASSERT_TRUE(until([&] { return ui->IsOpen<shell::UIMain>(); }));
    auto& main = ui->GetUI<shell::UIMain>();
    click(main, "play");  // no account here yet: the account screen first
    auto& account = ui->GetUI<shell::UIAccount>();
    ASSERT_TRUE(account.IsShow());
    click(account, "email");
    type(kEmail);
    click(account, "password");
    type(kPassword);
    click(account, "agreeTerms");
    click(account, "agreePrivacy");
    shot("1-account");
    click(account, "login");

    // Both games, side by side.
    auto& keep = ui->GetUI<shell::UIKeepChoice>();
    ASSERT_TRUE(until([&] { return keep.IsShow(); })) << "the two games differ: the player is asked";
    frames(5);
    shot("2-keep-which");
    EXPECT_EQ(text(keep, "localFigure0"), "Cash 1.50K");
    EXPECT_EQ(text(keep, "localFigure2"), "Floors 2");
    EXPECT_EQ(text(keep, "serverFigure0"), "Cash 4.20M");
    EXPECT_EQ(text(keep, "serverFigure1"), "Diamonds 310");
    EXPECT_EQ(text(keep, "serverFigure3"), "Top kitchen level 35");
    EXPECT_EQ(text(keep, "serverFigure5"), "Played 2027-01-03 18:30");
    click(keep, "local");
    ASSERT_TRUE(until([&] { return game::DataManager::Exists() && !account.IsShow(); })) << "in the game";
    frames(30);
    EXPECT_EQ(cash(), 1500.0);
    shot("3-kept-this-device");

    // Device B's game comes back from the earlier saved games.
    face.OpenUIAccount({});
    ASSERT_TRUE(account.IsShow());
    frames(5);
    click(account, "earlier");
    auto& earlier = ui->GetUI<shell::UIEarlierSaves>();
    ASSERT_TRUE(until([&] { return earlier.IsShow() && !earlier.loading; }));
    frames(5);
    shot("4-earlier-saved-games");
    std::optional<std::size_t> rowOfB;
    for (std::size_t i = 0; i < earlier.saves.size() && i < shell::layout::earlier::kRowsPerPage; ++i) {
        if (earlier.saves[i].summary.cash == 4.2e6 && earlier.saves[i].onServer) {
            rowOfB = i;
            break;
        }
    }
    ASSERT_TRUE(rowOfB) << "the account's upload from device B is listed";
    engine::Object* row = earlier.view()->FindDescendant("row" + std::to_string(*rowOfB));
    ASSERT_NE(row, nullptr);
    {
        engine::Object* bring = row->FindDescendant("bringBack");
        ASSERT_NE(bring, nullptr);
        const engine::Vector2 p = bring->transform().Position();
        int wx = 0, wy = 0, left = 0, top = 0;
        SDL_RenderLogicalToWindow(SDL_GetRenderer(backend.window()), p.x, p.y, &wx, &wy);
        SDL_GetWindowPosition(backend.window(), &left, &top);
        ASSERT_EQ(std::system(("xdotool mousemove --sync " + std::to_string(left + wx) + " " +
                               std::to_string(top + wy) + " click 1")
                                  .c_str()),
                  0);
        SDL_Delay(50);
    }
    ASSERT_TRUE(until([&] { return cash() == 4.2e6; }, 2400)) << "the game starts again on device B's game";
    ASSERT_TRUE(until([&] { return !earlier.loading; }));
    frames(30);
    shot("5-brought-back");
    // The game it replaced is kept on this device.
    const auto backups = shell::PlayerDataModel::GetInstance().Backups().List();
    ASSERT_FALSE(backups.empty());
    EXPECT_EQ(shell::SaveSummary::FromStoreText(backups.front().text).cash, 1500.0);
    click(earlier, "close");
    click(account, "close");
    // The game's settings offer the log-out too.
    auto* settings = app.ActiveScene()->FindObjectOfType<game::SettingPopup>();
    ASSERT_NE(settings, nullptr);
    settings->Show(true);
    frames(10);
    EXPECT_TRUE(settings->logOutButton->activeInHierarchy());
    shot("6-settings-log-out");
    settings->Show(false);
    face.OpenUIAccount({});
    frames(5);

    // Log out on the account screen: the game plays on as a guest.
    click(account, "logout");
    EXPECT_FALSE(shell::PlayerDataModel::GetInstance().IsLogin());
    EXPECT_EQ(text(account, "who"), "Playing as a guest");
    shot("7-logged-out");
    EXPECT_EQ(cash(), 4.2e6);

    // A second account: asked what it plays, a new game by default.
    account.emailInput->text.clear();
    click(account, "email");
    type(kSecondEmail);
    click(account, "password");
    type(kPassword);
    click(account, "signup");
    auto& choice = ui->GetUI<shell::UINewAccountChoice>();
    ASSERT_TRUE(choice.IsShow()) << "the game here is an account's";
    shot("8-new-account-question");
    click(choice, "fresh");
    ASSERT_TRUE(
        until([&] { return shell::PlayerDataModel::GetInstance().IsLoggedIn() && !account.IsShow(); }));
    ASSERT_TRUE(until([&] { return cash() >= 0.0 && cash() < 4.2e6; }, 2400)) << "a new game";
    frames(30);
    shot("9-new-account-new-game");
    EXPECT_EQ(cash(), config.general.startCash);
    EXPECT_EQ(shell::PlayerDataModel::GetInstance().Email(), kSecondEmail);
    app.SendQuit();
    face.Detach();
}

}  // namespace
