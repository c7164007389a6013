// Two devices on one account, in a real window against the real server: device B has played a
// game of its own onto the account; device A, with another game, logs in and is shown both
// games' figures side by side, keeps its own, brings B's back from "Earlier saved games", logs
// out and signs up a second account, which starts a new game. A picture of every step is kept
// beside the build (account-screens/).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/AppFaceMgr.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/Database.h"
#include "game/data/DatabaseJson.h"
#include "game/presentation/SettingPopup.h"
#include "game/scene/GameScene.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIAccount.h"
#include "shell/ui/screens/UIEarlierSaves.h"
#include "shell/ui/screens/UIKeepChoice.h"
#include "shell/ui/screens/UIMain.h"
#include "shell/ui/screens/UINewAccountChoice.h"
#include "store/PlayerPerfsDataMgr.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "window/ShellWindow.h"
#include "window/WindowFixture.h"

namespace {

constexpr const char* kEmail = "two-devices@example.com";
constexpr const char* kSecondEmail = "second-account@example.com";
constexpr const char* kPassword = "Two-devices-2468";

using stockpot::test::ShellWindow;
using stockpot::test::WindowDriver;
using stockpot::test::WindowFixture;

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

class AccountWindowTest : public WindowFixture {
  protected:
    AccountWindowTest() : WindowFixture({}, "account-screens") {}
};

TEST_F(AccountWindowTest, KeepOneGameBringTheOtherBackLogOutAndSignUpAnew) {
    testsupport::ServerProcess server{testsupport::ServerOptions{}};
    const std::string url = "http://" + server.Host() + ":" + std::to_string(server.Port());
    testsupport::TempDir dataB("stockpot-window-b");
    RegisterDeviceB(url, dataB.Path(), StoreWithGame(config, 4.2e6, 4, 310));

    // Device A: a game of its own, played as a guest.
    ShellWindow window(url, config, "stockpot-window-a", shots, StoreWithGame(config, 1500.0, 2, 12));
    ASSERT_NE(window.prefs, nullptr);
    engine::App& app = window.app;
    bridge::AppFaceMgr& face = window.face;
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
    WindowDriver& driver = window.driver;

    shell::UIMgr* ui = nullptr;
    // Moves the real pointer onto a shown screen's widget and clicks there.
    auto click = [&](shell::UIBase& screen, std::string_view name) {
        ASSERT_TRUE(screen.IsShow()) << name;
        engine::Object* o = screen.view()->FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        driver.Click(*o);
    };
    auto text = [](shell::UIBase& screen, std::string_view name) {
        engine::Object* o = screen.view()->FindDescendant(name);
        engine::ui::Text* t = o != nullptr ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t != nullptr ? t->text() : std::string("(none)");
    };
    auto cash = [] {
        return game::DataManager::Exists() ? game::DataManager::Instance().database.cash : -1.0;
    };

    driver.Frames(5);
    ui = &shell::UIMgr::instance();
    ASSERT_TRUE(driver.Until([&] { return ui->IsOpen<shell::UIMain>(); }));
    auto& main = ui->GetUI<shell::UIMain>();
    click(main, "play");  // no account here yet: the account screen first
    auto& account = ui->GetUI<shell::UIAccount>();
    ASSERT_TRUE(account.IsShow());
    click(account, "email");
    driver.Type(kEmail);
    click(account, "password");
    driver.Type(kPassword);
    click(account, "agreeTerms");
    click(account, "agreePrivacy");
    driver.Shot("1-account");
    click(account, "login");

    // Both games, side by side.
    auto& keep = ui->GetUI<shell::UIKeepChoice>();
    ASSERT_TRUE(driver.Until([&] { return keep.IsShow(); })) << "the two games differ: the player is asked";
    driver.Frames(5);
    driver.Shot("2-keep-which");
    EXPECT_EQ(text(keep, "localFigure0"), "Cash 1.50K");
    EXPECT_EQ(text(keep, "localFigure2"), "Floors 2");
    EXPECT_EQ(text(keep, "serverFigure0"), "Cash 4.20M");
    EXPECT_EQ(text(keep, "serverFigure1"), "Diamonds 310");
    EXPECT_EQ(text(keep, "serverFigure3"), "Top kitchen level 35");
    EXPECT_EQ(text(keep, "serverFigure5"), "Played 2027-01-03 18:30");
    click(keep, "local");
    ASSERT_TRUE(driver.Until([&] { return game::DataManager::Exists() && !account.IsShow(); }))
        << "in the game";
    driver.Frames(30);
    EXPECT_EQ(cash(), 1500.0);
    driver.Shot("3-kept-this-device");

    // Device B's game comes back from the earlier saved games.
    face.OpenUIAccount({});
    ASSERT_TRUE(account.IsShow());
    driver.Frames(5);
    click(account, "earlier");
    auto& earlier = ui->GetUI<shell::UIEarlierSaves>();
    ASSERT_TRUE(driver.Until([&] { return earlier.IsShow() && !earlier.loading; }));
    driver.Frames(5);
    driver.Shot("4-earlier-saved-games");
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
    engine::Object* bring = row->FindDescendant("bringBack");
    ASSERT_NE(bring, nullptr);
    driver.Press(*bring);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(driver.Until([&] { return cash() == 4.2e6; }, 2400))
        << "the game starts again on device B's game";
    ASSERT_TRUE(driver.Until([&] { return !earlier.loading; }));
    driver.Frames(30);
    driver.Shot("5-brought-back");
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
    driver.Frames(10);
    EXPECT_TRUE(settings->logOutButton->activeInHierarchy());
    driver.Shot("6-settings-log-out");
    settings->Show(false);
    face.OpenUIAccount({});
    driver.Frames(5);

    // Log out on the account screen: the game plays on as a guest.
    click(account, "logout");
    EXPECT_FALSE(shell::PlayerDataModel::GetInstance().IsLogin());
    EXPECT_EQ(text(account, "who"), "Playing as a guest");
    driver.Shot("7-logged-out");
    EXPECT_EQ(cash(), 4.2e6);

    // A second account: asked what it plays, a new game by default.
    account.emailInput->text.clear();
    click(account, "email");
    driver.Type(kSecondEmail);
    click(account, "password");
    driver.Type(kPassword);
    click(account, "signup");
    auto& choice = ui->GetUI<shell::UINewAccountChoice>();
    ASSERT_TRUE(choice.IsShow()) << "the game here is an account's";
    driver.Shot("8-new-account-question");
    click(choice, "fresh");
    ASSERT_TRUE(driver.Until(
        [&] { return shell::PlayerDataModel::GetInstance().IsLoggedIn() && !account.IsShow(); }));
    ASSERT_TRUE(driver.Until([&] { return cash() >= 0.0 && cash() < 4.2e6; }, 2400)) << "a new game";
    driver.Frames(30);
    driver.Shot("9-new-account-new-game");
    EXPECT_EQ(cash(), config.general.startCash);
    EXPECT_EQ(shell::PlayerDataModel::GetInstance().Email(), kSecondEmail);
    app.SendQuit();
}

}  // namespace
