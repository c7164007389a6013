// The game and the shell against the real server: progress that goes from one device to another
// through a quit, gems granted while the game runs or before it starts, and a server that stops.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "bridge/AppFaceMgr.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Button.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/presentation/SettingPopup.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenCheck.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/net/ServerAddress.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIKeepChoice.h"
#include "store/PlayerPerfsDataMgr.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace bridge {
namespace {

// Register, LogIn and Grant all name this one account, which is how a second device finds what the
// first uploaded.
constexpr const char* kEmail = "chef@example.com";
constexpr const char* kPassword = "Chef-password-31";

// One run of the game program on one device's data folder.
struct GameRun {
    GameRun(const std::string& folder, const std::string& url)
        : prefs(std::move(engine::Preferences::Open(folder).store)), credentials(folder) {
        // The store text is read from and written back to the same key, so a later run on the same
        // folder starts from what this one saved.
        link = std::make_unique<StoreLink>(
            prefs->GetString("portico.store"),
            [this](const std::string& text) { return prefs->SetString("portico.store", text); });
        app.SetClock(clock);
        AppFaceMgr& face = AppFaceMgr::Instance();
        face.urlHost = url;
        face.Setup(*link, *prefs, credentials);
        bool configured = false;
        // Init answers through a callback, so the constructor steps the app until the flag is set,
        // for at most the 15 seconds Until allows.
        face.Init([&] { configured = true; });
        Until([&] { return configured; });
    }
    ~GameRun() {
        // AppFaceMgr is a singleton that was given this run's link, prefs and credentials. The
        // destructor body runs before the members are destroyed, so it is detached while they
        // still exist, and the next run can set it up anew.
        AppFaceMgr::Instance().Detach();
        shell::HttpDataManager::UrlHost.clear();
    }
    // The condition is tested first, so one that already holds steps nothing. The deadline is in
    // real time, not that of the ManualClock, because the server is another process; the 2 ms
    // sleep gives it room to answer and limits the default wait to about 7500 steps. False means
    // the time ran out.
    bool Until(const std::function<bool()>& done, double seconds = 15.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // True means that no request is outstanding, not that the requests succeeded.
    bool Settled() {
        return Until([] { return shell::HttpDataManager::instance().Pending() == 0; });
    }
    void EnterGame(const game::Configuration& config) {
        game::GameScene::Build(app, config);
        app.Step();
    }
    // Quits as the program does: the quit notice saves, and the upload gets its moment.
    void Quit() {
        app.SendQuit();
        // Without this wait the run could end with the upload still on its way. The result is not
        // looked at, so a quit with the server stopped also comes to its end.
        Settled();
    }
    // A reference into the running game's data: tests set the amount through it as well as read
    // it.
    std::int32_t& Diamonds() { return game::DataManager::Instance().database.diamond; }

    // Members are built in this order, and link needs prefs already open to read its text.
    std::unique_ptr<engine::Preferences> prefs;
    engine::CredentialStore credentials;
    std::unique_ptr<StoreLink> link;
    engine::App app;
    engine::ManualClock clock;
};

class ShellGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is one for the whole process, so TearDown switches it on again. Set
        // SHELL_GAME_LOG to see its output while a test runs.
        engine::Log::Instance().SetEnabled(std::getenv("SHELL_GAME_LOG") != nullptr);
        std::string error;
        config = *game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        server = std::make_unique<testsupport::ServerProcess>(testsupport::ServerOptions{});
        // The port is asked of the running server, so the address can be put together only after
        // the process was made.
        url = "http://" + server->Host() + ":" + std::to_string(server->Port());
    }
    void TearDown() override { engine::Log::Instance().SetEnabled(true); }

    bool Register(GameRun& run) {
        // Empty until one of the two callbacks answers. The && chain reads the value only once
        // Until has seen it set, and then lets requests that follow the registration finish.
        std::optional<bool> ok;
        shell::PlayerDataModel::GetInstance().UserRegister(
            kEmail, kPassword, [&] { ok = true; }, [&](const std::string&) { ok = false; });
        return run.Until([&] { return ok.has_value(); }) && *ok && run.Settled();
    }
    // Suits a device without a game of its own. Where the account's game and the device's differ,
    // the answer waits for the player's choice, so that test makes the call itself.
    bool LogIn(GameRun& run) {
        std::optional<bool> ok;
        shell::PlayerDataModel::GetInstance().UserLogin(
            kEmail, kPassword, [&] { ok = true; }, [&](int, const std::string&) { ok = false; });
        return run.Until([&] { return ok.has_value(); }) && *ok && run.Settled();
    }
    // Runs the server program's own grant command on the live server's database, so the game
    // learns of the gems only by asking. The function returns void because ASSERT_EQ needs it; a
    // failure leaves Grant but not the calling test.
    void Grant(int gems) {
        std::string output;
        ASSERT_EQ(testsupport::ServerProcess::RunCommand({"grant", "--db", server->Database(), "--email",
                                                          kEmail, "--gems", std::to_string(gems)},
                                                         &output),
                  0)
            << output;
    }
    bool QueryTopUps(GameRun& run) {
        // With no interval between shop queries, two calls in a row both reach the server, which
        // the check for a repeated top-up depends on.
        shell::PlayerDataModel::GetInstance().SetShopInfoInterval(0.0);
        AppFaceMgr::Instance().GetShopInfo();
        return run.Settled();
    }

    game::Configuration config;
    std::unique_ptr<testsupport::ServerProcess> server;
    std::string url;
    // Each folder stands for one device: a new GameRun on the same folder is that device's next
    // start.
    testsupport::TempDir first{"stockpot-device-1"};
    testsupport::TempDir second{"stockpot-device-2"};
};

TEST_F(ShellGameTest, RegisterPlayQuitAndTheProgressIsThereOnAnotherDevice) {
    {
        // The block ends this run before the next begins, since both set up the same AppFaceMgr
        // singleton.
        GameRun run(first.Path(), url);
        ASSERT_TRUE(Register(run));
        run.EnterGame(config);
        run.Diamonds() = 4321;
        run.Quit();
    }
    GameRun run(second.Path(), url);
    ASSERT_TRUE(LogIn(run));
    run.EnterGame(config);
    EXPECT_EQ(run.Diamonds(), 4321);
}

TEST_F(ShellGameTest, OversizedSettingsAndCredentialFilesAreSetAsideAndTheGameStarts) {
    {
        GameRun run(first.Path(), url);
        ASSERT_TRUE(Register(run));
        run.EnterGame(config);
        run.Diamonds() = 77;
        run.Quit();
    }
    const std::filesystem::path dir = first.Path();
    // 4 << 20 is 4,194,304 bytes, all of them an opening brace, so the file is too large and also
    // not valid JSON.
    const std::string huge(std::size_t{4} << 20, '{');
    for (const char* name : {engine::CredentialStore::kFileName, shell::ServerAddress::kSettingsFile}) {
        ASSERT_TRUE(engine::TextFile::WriteAtomically((dir / name).string(), huge)) << name;
    }
    const shell::ServerAddress::Result address = shell::ServerAddress::Resolve(dir);
    // No address comes from the oversized file, and the error says what became of it. The run
    // below is not affected, as it is handed its url directly.
    EXPECT_EQ(address.url, "");
    EXPECT_NE(address.error.find("set aside"), std::string::npos) << address.error;

    GameRun run(first.Path(), url);
    run.EnterGame(config);
    EXPECT_EQ(run.Diamonds(), 77);  // the saved game is untouched
    // The password went aside with the credentials file, so the player has to log in again
    // although the game itself is kept.
    EXPECT_EQ(shell::PlayerDataModel::GetInstance().Passwd(), "");
    for (const char* name : {engine::CredentialStore::kFileName, shell::ServerAddress::kSettingsFile}) {
        // The copy set aside holds the full content, not a shortened one.
        EXPECT_EQ(engine::TextFile::Read((dir / name).string() + ".too-large"), huge) << name;
    }
}

TEST_F(ShellGameTest, GemsGrantedWhileTheGameRunsArriveOnceAndBeforeItRunsAtTheNextStart) {
    std::int32_t start = 0;
    {
        GameRun run(first.Path(), url);
        ASSERT_TRUE(Register(run));
        run.EnterGame(config);
        start = run.Diamonds();
        Grant(5);
        ASSERT_TRUE(QueryTopUps(run));
        EXPECT_EQ(run.Diamonds(), start + 5);
        ASSERT_TRUE(QueryTopUps(run));
        EXPECT_EQ(run.Diamonds(), start + 5);  // and never again
        run.Quit();
    }
    {
        GameRun run(first.Path(), url);  // on the main screen: the top-up arrives, then a quit
        Grant(5);
        ASSERT_TRUE(QueryTopUps(run));
        // No game scene has been built in this run, so the gems wait as pending. The run also ends
        // without Quit, so they must already be kept on the device for the next start to find
        // them.
        EXPECT_EQ(AppFaceMgr::Instance().PendingGems(), 5);
    }
    GameRun run(first.Path(), url);
    ASSERT_TRUE(QueryTopUps(run));  // the server has nothing new for this device
    run.EnterGame(config);
    // Five gems were saved with the first run's quit and five were pending, so entering the game
    // gives start + 10 and empties the pending count.
    EXPECT_EQ(run.Diamonds(), start + 10);
    EXPECT_EQ(AppFaceMgr::Instance().PendingGems(), 0);
}

TEST_F(ShellGameTest, WithTheServerStoppedTheGamePlaysOnAndTheNextSaveUploads) {
    // Taken before the stop, so that the second server process opens the same database and knows
    // the account.
    const std::string database = server->Database();
    {
        GameRun run(first.Path(), url);
        ASSERT_TRUE(Register(run));
        run.EnterGame(config);
        server->Stop();
        run.Diamonds() = 777;
        run.Quit();  // saved here; the upload fails
    }
    testsupport::ServerOptions again;
    again.database = database;
    server = std::make_unique<testsupport::ServerProcess>(again);
    // The new process may listen on another port, so the old address cannot be reused.
    url = "http://" + server->Host() + ":" + std::to_string(server->Port());
    {
        // There is no LogIn here: the upload at this run's quit relies on the login the device
        // kept from the first run.
        GameRun run(first.Path(), url);
        run.EnterGame(config);
        EXPECT_EQ(run.Diamonds(), 777);  // nothing lost
        run.Quit();                      // this save uploads
    }
    // The second device has nothing but the server's copy, so 777 here proves that the upload
    // arrived.
    GameRun run(second.Path(), url);
    ASSERT_TRUE(LogIn(run));
    run.EnterGame(config);
    EXPECT_EQ(run.Diamonds(), 777);
}

}  // namespace
}  // namespace bridge

namespace bridge {
namespace {

TEST_F(ShellGameTest, ALogInFromInsideTheGameRestartsItOnTheServersCopy) {
    {
        GameRun run(first.Path(), url);
        ASSERT_TRUE(Register(run));
        run.EnterGame(config);
        run.Diamonds() = 1000;
        run.Quit();
    }
    GameRun run(second.Path(), url);
    // The log in restarts the game, and the app needs a registered way to build the scene again
    // from the test's configuration.
    run.app.RegisterScene(game::GameScene::kName,
                          [this](engine::App& a) { game::GameScene::Build(a, config); });
    run.EnterGame(config);
    run.Diamonds() = 3;  // a guest's game, not yet saved
    std::optional<bool> ok;
    shell::PlayerDataModel::GetInstance().UserLogin(
        kEmail, kPassword, [&] { ok = true; }, [&](int, const std::string&) { ok = false; });
    // The two games differ: the player is asked, and takes the account's.
    auto& choice = shell::UIMgr::instance().GetUI<shell::UIKeepChoice>();
    ASSERT_TRUE(run.Until([&] { return choice.IsShow(); }));
    // The answer to the log in stays out until a choice is made, which is why the click comes
    // before the wait for ok.
    ASSERT_TRUE(choice.view()->FindDescendant("server")->GetComponent<engine::ui::Button>()->Click());
    ASSERT_TRUE(run.Until([&] { return ok.has_value(); }));
    ASSERT_TRUE(*ok);
    run.Settled();
    // A few frames let the restarted scene take the place of the guest's game before its gems are
    // read.
    run.app.StepFrames(3);
    EXPECT_EQ(run.Diamonds(), 1000);  // the game runs on the account's saved game
    run.app.SendPause(true);
    // A second store reads the saved text on its own, so the check sees what the pause wrote to
    // Preferences and not what the link holds in memory.
    shell::PlayerPerfsDataMgr stored;
    stored.LoadFromJson(run.prefs->GetString("portico.store"));
    EXPECT_NE(stored.dataModel->GetString(config.general.dataName, "").find("1000"), std::string::npos);
    EXPECT_NE(run.prefs->GetString("portico.store.backup"), "");  // the guest's game, kept aside
}

TEST_F(ShellGameTest, TheSettingsLogOutAndTheGamePlaysOnAsAGuestOnItsSave) {
    GameRun run(first.Path(), url);
    ASSERT_TRUE(Register(run));
    run.EnterGame(config);
    run.Diamonds() = 77;
    auto* settings = run.app.ActiveScene()->FindObjectOfType<game::SettingPopup>();
    ASSERT_NE(settings, nullptr);
    settings->Show(true);
    ASSERT_TRUE(settings->logOutButton->activeInHierarchy()) << "a logged-in player is offered to log out";
    // The button, and the line that takes its place, fit the panel and cover nothing.
    auto check = [&] {
        for (const game::ScreenCheck::Finding& f : game::ScreenCheck::Run(run.app.ActiveScene()->root())) {
            ADD_FAILURE() << game::ScreenCheck::Describe(f);
        }
    };
    check();
    ASSERT_TRUE(settings->logOutButton->GetComponent<engine::ui::Button>()->Click());
    EXPECT_FALSE(shell::PlayerDataModel::GetInstance().IsLogin());
    EXPECT_FALSE(settings->logOutButton->activeInHierarchy());
    EXPECT_TRUE(settings->loggedOutLabel->activeInHierarchy());
    check();
    run.app.StepFrames(3);
    EXPECT_EQ(run.Diamonds(), 77);  // the same game plays on
    // Closing and opening again makes the popup decide anew what to show, now for a guest.
    settings->Show(false);
    settings->Show(true);
    EXPECT_FALSE(settings->logOutButton->activeInHierarchy()) << "a guest has nothing to log out of";
}

}  // namespace
}  // namespace bridge
