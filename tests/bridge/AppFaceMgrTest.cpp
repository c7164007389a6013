// Bought gems and coins on their way from the shell to the game's diamonds and cash: paid at once
// while the game scene runs, kept in the store (and on disk) until it runs, and paid once.

#include "bridge/AppFaceMgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bridge/BridgeConstants.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/chain/GameManager.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/DatabaseJson.h"
#include "game/presentation/Notification.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/GameScene.h"
#include "shell/model/AppFace.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UICommonTips.h"
#include "store/PlayerPerfsDataMgr.h"

namespace bridge {
namespace {

constexpr const char* kKey = "portico.store";

class AppFaceMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Instance().SetEnabled(false);
        std::string error;
        config = *game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        prefs = std::move(engine::Preferences::Open(dir).store);
        ASSERT_NE(prefs, nullptr);
        credentials = std::make_unique<engine::CredentialStore>(dir);
        Start();
    }
    void TearDown() override {
        Stop();
        prefs.reset();
        std::filesystem::remove_all(dir);
        engine::Log::Instance().SetEnabled(true);
    }

    // A start of the program: the store read from disk, the bridge set up, the shell's model
    // bound to the store (no server).
    void Start() {
        link = std::make_unique<StoreLink>(
            prefs->GetString(kKey), [this](const std::string& text) { return prefs->SetString(kKey, text); });
        app = std::make_unique<engine::App>();
        app->SetClock(clock);
        AppFaceMgr& face = AppFaceMgr::Instance();
        face.Setup(*link, *prefs, *credentials);
        face.Init({});
        app->Step();
    }
    void Stop() {
        AppFaceMgr::Instance().Detach();
        app.reset();
        link.reset();
    }
    void EnterGame() {
        scene = game::GameScene::Build(*app, config);
        app->Step();
    }
    std::int32_t StoredDiamonds() {
        shell::PlayerPerfsDataMgr store;
        store.LoadFromJson(prefs->GetString(kKey));
        const auto db =
            game::DatabaseJson::Read(store.dataModel->GetString(config.general.dataName, ""), config, "")
                .database;
        return db ? db->diamond : -1;
    }
    std::int32_t& Diamonds() const { return game::DataManager::Instance().database.diamond; }
    double Cash() const { return game::DataManager::Instance().database.cash; }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stockpot-appface-" + std::to_string(getpid()));
    game::Configuration config;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::CredentialStore> credentials;
    std::unique_ptr<StoreLink> link;
    std::unique_ptr<engine::App> app;
    engine::ManualClock clock;
    game::GameScene scene;
};

// The game asks its shell link whether the last save reached the disk; under the shell that link
// is the bridge, which must answer for the local copy it writes through.
TEST_F(AppFaceMgrTest, ASaveThatMissesTheDiskIsToldThroughTheBridge) {
    Stop();
    link = std::make_unique<StoreLink>("", [](const std::string&, std::string& error) {
        error = "the disk is full";
        return false;
    });
    app = std::make_unique<engine::App>();
    app->SetClock(clock);
    AppFaceMgr& face = AppFaceMgr::Instance();
    face.Setup(*link, *prefs, *credentials);
    face.Init({});
    app->Step();
    EnterGame();
    face.SaveData();
    EXPECT_EQ(face.SaveError(), "the disk is full");
    EXPECT_EQ(face.SaveError(), link->SaveError());
}

TEST_F(AppFaceMgrTest, GemsAndCoinsWhileTheGameRunsArePaidAtOnceAndTold) {
    EnterGame();
    const std::int32_t before = Diamonds();
    const double cash = Cash();
    AppFaceMgr& face = AppFaceMgr::Instance();
    face.TopUpCoinAndGem(100, 0);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(Cash(), cash + 100);
    EXPECT_EQ(scene.notification->warning->text(), "+100 cash");
    face.TopUpCoinAndGem(0, 5);
    EXPECT_EQ(Diamonds(), before + 5);
    EXPECT_EQ(scene.notification->warning->text(), "+5 diamonds");
    face.TopUpCoinAndGem(-3, -3);  // never a debit
    EXPECT_EQ(Diamonds(), before + 5);
    EXPECT_EQ(Cash(), cash + 100);
    EXPECT_EQ(face.PendingGems(), 0);
    EXPECT_EQ(face.PendingCoins(), 0);
    face.OnValueChangedEvent();  // nothing pending: nothing happens
    EXPECT_EQ(Diamonds(), before + 5);
    EXPECT_EQ(face.GetGem(), before + 5);
    EXPECT_EQ(face.GetCoin(), static_cast<std::int32_t>(cash + 100));
}

// Outside the game scene the shell shows the saved game's balance with what is bought and not
// yet paid; the coins arrive as cash when the game starts, told once, when they arrived.
TEST_F(AppFaceMgrTest, CoinsBeforeTheGameAreToldCountInTheBalanceAndArriveAsCash) {
    AppFaceMgr& face = AppFaceMgr::Instance();
    face.configuration = &config;
    EnterGame();
    Diamonds() = 40;
    game::DataManager::Instance().database.cash = 1000;
    game::DataManager::Instance().SaveNow();
    Stop();

    Start();
    face.configuration = &config;
    EXPECT_EQ(face.GetGem(), 40);
    EXPECT_EQ(face.GetCoin(), 1000);
    face.TopUpCoinAndGem(5000, 3);
    EXPECT_EQ(face.PendingCoins(), 5000);
    EXPECT_TRUE(shell::UIMgr::instance().IsOpen<shell::UICommonTips>());
    EXPECT_EQ(shell::UIMgr::instance().GetUI<shell::UICommonTips>().message,
              "+3 diamonds and +" + game::GameUtilities::Currencies::Convert(5000) + " cash");
    EXPECT_EQ(face.GetGem(), 43);
    EXPECT_EQ(face.GetCoin(), 6000);
    EXPECT_EQ(face.CashText(), game::GameUtilities::Currencies::Convert(6000));

    EnterGame();
    EXPECT_EQ(Diamonds(), 43);
    EXPECT_EQ(Cash(), 6000);
    EXPECT_EQ(face.PendingCoins(), 0);
    EXPECT_EQ(face.GetCoin(), 6000);
}

TEST_F(AppFaceMgrTest, GemsBeforeTheGameAddUpAndArePaidOnceWhenItStarts) {
    AppFaceMgr& face = AppFaceMgr::Instance();
    face.TopUpCoinAndGem(0, 5);
    face.TopUpCoinAndGem(0, 7);  // a second top-up adds to the first
    EXPECT_EQ(face.PendingGems(), 12);
    EnterGame();  // the game manager's start pays what is pending
    const std::int32_t paid = Diamonds();
    EXPECT_EQ(face.PendingGems(), 0);
    EXPECT_EQ(StoredDiamonds(), paid);  // written out with the cleared entry
    face.OnValueChangedEvent();
    EXPECT_EQ(Diamonds(), paid);
}

TEST_F(AppFaceMgrTest, GemsKeptBeforeAQuitArriveAtTheNextStart) {
    AppFaceMgr& face = AppFaceMgr::Instance();
    EnterGame();
    const std::int32_t start = Diamonds();
    Stop();

    Start();  // on the main screen: the top-up is written out, then the player quits
    face.TopUpCoinAndGem(0, 5);
    shell::PlayerDataModel::GetInstance().SaveData();
    Stop();

    Start();
    EnterGame();
    EXPECT_EQ(Diamonds(), start + 5);
    EXPECT_EQ(StoredDiamonds(), start + 5);
    Stop();
    Start();
    EnterGame();
    EXPECT_EQ(Diamonds(), start + 5);  // and never again
}

TEST_F(AppFaceMgrTest, TheGamesSaveRequestsReachTheShellAndItsLocalCopy) {
    EnterGame();
    EXPECT_EQ(game::ShellLink::Current(), &AppFaceMgr::Instance());
    game::DataManager::Instance().database.diamond = 321;
    game::ShellLink::RequestSave();
    EXPECT_EQ(StoredDiamonds(), 321);
}

}  // namespace
}  // namespace bridge
