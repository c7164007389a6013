// The game in a real window against the real server, through a server that goes down and comes
// back and an account that signs in on a second device: one plain notice and then a mark while
// the server is away, no box and taps that land all the while; the mark gone once it is back;
// the session taken over told, and signing in again here reaching the question of which game to
// keep. A picture of every step is kept beside the build.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wire/Wire.h>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/chain/GameManager.h"
#include "game/data/DataManager.h"
#include "game/presentation/Notification.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenCheck.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/Base64.h"
#include "shell/net/HttpDataManager.h"
#include "shell/net/ServerMessages.h"
#include "shell/net/UrlEncoding.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIAccount.h"
#include "shell/ui/screens/UICommonTips.h"
#include "shell/ui/screens/UIKeepChoice.h"
#include "shell/ui/screens/UIMain.h"
#include "support/ServerProcess.h"
#include "window/ShellWindow.h"
#include "window/WindowFixture.h"

namespace {

constexpr const char* kEmail = "away@example.com";
constexpr const char* kPassword = "Away-pass-1357";

using stockpot::test::ShellWindow;
using stockpot::test::WindowDriver;
using stockpot::test::WindowFixture;

// Device B: a second client that logs in to the same account and uploads a game of its own.
bool SecondDeviceTakesOver(const testsupport::ServerProcess& server) {
    httplib::Client client(server.Host(), server.Port());
    const std::string type(wire::kFormContentType);
    auto login = client.Post(
        std::string(wire::kLogin.path),
        shell::UrlEncoding::Join(
            {{wire::kFieldEmail, kEmail}, {wire::kFieldPassword, kPassword}, {wire::kFieldDevice, "Other"}}),
        type.c_str());
    if (!login || login->status != wire::kHttpOk) {
        return false;
    }
    const nlohmann::json answer = nlohmann::json::parse(login->body, nullptr, false);
    const std::string userid = std::to_string(answer.value("userid", 0LL));
    const std::string token = answer.value("token", "");
    const std::string store = R"({"played on":"the second device"})";
    auto upload = client.Post(std::string(wire::kUpload.path),
                              shell::UrlEncoding::Join({{wire::kFieldUserId, userid},
                                                        {wire::kFieldToken, token},
                                                        {wire::kFieldJson, shell::Base64::Encode(store)}}),
                              type.c_str());
    return upload && upload->status == wire::kHttpOk;
}

class ServerDownWindowTest : public WindowFixture {
  protected:
    ServerDownWindowTest() : WindowFixture({}, "server-down-screens") {}
};

TEST_F(ServerDownWindowTest, PlaysOnOfflineIsToldOfASecondDeviceAndSignsInAgain) {
    auto server = std::make_unique<testsupport::ServerProcess>(testsupport::ServerOptions{});
    const std::string database = server->Database();
    auto address = [](const testsupport::ServerProcess& s) {
        return "http://" + s.Host() + ":" + std::to_string(s.Port());
    };
    ShellWindow window(address(*server), config, "stockpot-away-data", shots);
    ASSERT_NE(window.prefs, nullptr);
    bool diskFull = false;
    window.failSave = [&](std::string& why) {
        if (diskFull) {
            why = "the disk is full";
        }
        return diskFull;
    };
    engine::App& app = window.app;
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
    WindowDriver& driver = window.driver;
    driver.pauseEveryFrame = false;  // a minute of play goes by in frames: only waits pause

    shell::UIMgr* ui = nullptr;
    auto find = [&](std::string_view name) -> engine::Object* {
        if (ui != nullptr) {
            if (engine::Object* o = ui->object().FindDescendant(name);
                o != nullptr && o->activeInHierarchy()) {
                return o;
            }
        }
        engine::Scene* scene = app.ActiveScene();
        return scene != nullptr ? scene->root().FindDescendant(name) : nullptr;
    };
    // What must never happen while the server is away: a box over the game.
    bool boxShown = false;
    auto noBox = [&] {
        const game::Notification* n = game::Notification::instance;
        if ((n != nullptr && n->confirmPopup->activeInHierarchy()) ||
            (ui != nullptr && ui->IsOpen<shell::UICommonTips>())) {
            boxShown = true;
        }
    };
    driver.afterFrame = noBox;
    auto clickOn = [&](engine::Object* o) {
        ASSERT_NE(o, nullptr);
        driver.Click(*o);
    };
    auto click = [&](std::string_view name) {
        engine::Object* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        clickOn(o);
    };
    // What a player cannot read on the game screen as it stands.
    auto unreadable = [&] {
        std::string found;
        for (const auto& f : game::ScreenCheck::Run(app.ActiveScene()->root())) {
            found += game::ScreenCheck::Describe(f) + "\n";
        }
        return found;
    };
    auto markText = [&]() -> std::string {
        engine::Object* mark = find("serverMark");
        if (mark == nullptr || !mark->activeInHierarchy()) {
            return {};
        }
        return mark->FindDescendant("text")->GetComponent<engine::ui::Text>()->text();
    };

    // Register and play, as a player does.
    driver.Frames(5);
    ui = &shell::UIMgr::instance();
    ASSERT_TRUE(driver.Until([&] { return ui->IsOpen<shell::UIMain>(); }));
    click("play");
    ASSERT_TRUE(ui->IsOpen<shell::UIAccount>());
    click("email");
    driver.Type(kEmail);
    click("password");
    driver.Type(kPassword);
    click("agreeTerms");
    click("agreePrivacy");
    click("signup");
    ASSERT_TRUE(driver.Until([&] { return game::DataManager::Exists() && !ui->IsOpen<shell::UIAccount>(); }));
    driver.Frames(30);
    shell::PlayerDataModel& model = shell::PlayerDataModel::GetInstance();
    ASSERT_TRUE(model.IsLoggedIn());
    driver.Shot("1-online");

    // The server stops. A minute of play: earnings saved, the settings opened and closed by tap.
    server->Stop();
    std::string notice;
    int tapsLanded = 0;
    for (int second = 0; second < 60; ++second) {
        game::GameManager::Instance().SetCash(25.0);  // what the chain earns, saved within seconds
        if (second % 10 == 5) {
            click(game::buttons::kSettings);
            engine::Object* panel = find("settingPopup")->FindDescendant("panel");
            ASSERT_NE(panel, nullptr);
            if (panel->activeInHierarchy()) {
                ++tapsLanded;
                clickOn(panel->FindDescendant(game::buttons::kClose));
            }
        }
        driver.Frames(60);
        const game::Notification* n = game::Notification::instance;
        if (notice.empty() && n->warningPopup->activeInHierarchy()) {
            notice = n->warning->text();
            driver.Shot("2-offline-notice");
        }
    }
    EXPECT_EQ(notice, shell::ServerMessages::OfflineNotice());
    EXPECT_EQ(LogLines("server: offline"), 1) << "one notice for the whole time away";
    EXPECT_FALSE(boxShown) << "no box while the server is away";
    EXPECT_EQ(tapsLanded, 6) << "every tap reaches the game";
    EXPECT_EQ(markText(), shell::ServerMessages::OfflineMark());
    EXPECT_EQ(unreadable(), "");
    driver.Shot("3-offline-mark");

    // The server comes back (on a new port: the address follows it) and the mark goes.
    testsupport::ServerOptions again;
    again.database = database;
    server = std::make_unique<testsupport::ServerProcess>(again);
    shell::HttpDataManager::UrlHost = address(*server);
    ASSERT_TRUE(driver.Until([&] { return markText().empty(); }, 60 * 70))
        << "back within the longest back-off";
    EXPECT_FALSE(shell::HttpDataManager::instance().Offline());
    driver.Frames(30);
    driver.Shot("4-back-online");

    // Saves that fail meanwhile keep a strip on screen until one reaches the disk.
    engine::Object* strip = find("saveStrip");
    ASSERT_NE(strip, nullptr);
    diskFull = true;
    game::GameManager::Instance().SetCash(25.0);
    ASSERT_TRUE(driver.Until([&] { return strip->activeInHierarchy(); }, 120));
    driver.Frames(60 * 4);  // the toast that told it has gone; the strip has not
    EXPECT_TRUE(strip->activeInHierarchy());
    EXPECT_EQ(unreadable(), "");
    driver.Shot("5-save-failing");
    diskFull = false;
    ASSERT_TRUE(driver.Until([&] { return !strip->activeInHierarchy(); }, 60 * 10));

    // Device B signs in to the same account; A's next upload is refused and A is told.
    ASSERT_TRUE(SecondDeviceTakesOver(*server));
    game::GameManager::Instance().SetCash(25.0);
    ASSERT_TRUE(driver.Until([&] { return model.SessionTaken(); }, 60 * 15));
    ASSERT_TRUE(
        driver.Until([&] { return game::Notification::instance->confirmPopup->activeInHierarchy(); }));
    EXPECT_EQ(game::Notification::instance->confirm->text(), shell::ServerMessages::SignInAgainQuestion());
    driver.Frames(20);
    EXPECT_EQ(markText(), shell::ServerMessages::SessionMark());
    driver.Shot("6-session-taken");

    // A signs in again here and reaches the question of which game to keep.
    click(game::buttons::kYes);
    ASSERT_TRUE(driver.Until([&] { return ui->IsOpen<shell::UIAccount>(); }));
    auto& account = ui->GetUI<shell::UIAccount>();
    EXPECT_EQ(account.emailInput->text, kEmail);  // the account's e-mail is filled in
    click("password");
    driver.Type(kPassword);
    if (!account.agreeTerms) {
        click("agreeTerms");
    }
    if (!account.agreePrivacy) {
        click("agreePrivacy");
    }
    click("login");
    ASSERT_TRUE(driver.Until([&] { return ui->IsOpen<shell::UIKeepChoice>(); }, 60 * 20));
    driver.Frames(20);
    driver.Shot("7-keep-which");
    app.SendQuit();
}

}  // namespace
