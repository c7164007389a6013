#include "bridge/StoreLink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/chain/BarrierController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/DatabaseJson.h"
#include "game/panels/KitchenPopup.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameScene.h"
#include "store/PlayerPerfsDataMgr.h"

namespace bridge {
namespace {

constexpr const char* kKey = "portico.store";

// One run of the game program: the store kept in Preferences through a StoreLink.
struct Session {
    engine::Preferences& prefs;
    StoreLink link;
    engine::App app;
    engine::ManualClock clock;
    game::GameScene scene;

    Session(engine::Preferences& p, const game::Configuration& config)
        : prefs(p),
          link(p.GetString(kKey), [&p](const std::string& text, std::string&) { return p.SetString(kKey, text); }) {
        app.SetClock(clock);
        scene = game::GameScene::Build(app, config);
        app.Step();
    }
    void Press(std::string_view name, engine::Object* under = nullptr) {
        engine::Object* o = (under != nullptr ? under : scene.root)->FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Click()) << name;
    }
};

class StoreLinkTest : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stockpot-link-" + std::to_string(getpid()));
    std::unique_ptr<engine::Preferences> prefs;
    game::Configuration config;

    void SetUp() override {
        engine::Log::Instance().SetEnabled(false);
        std::string error;
        config = *game::Configuration::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        prefs = std::move(engine::Preferences::Open(dir).store);
        ASSERT_NE(prefs, nullptr);
    }
    void TearDown() override {
        prefs.reset();
        std::filesystem::remove_all(dir);
        engine::Log::Instance().SetEnabled(true);
    }

    // The saved game as it stands in Preferences now.
    std::optional<game::Database> Stored() {
        shell::PlayerPerfsDataMgr store;
        if (!store.LoadFromJson(prefs->GetString(kKey))) {
            return std::nullopt;
        }
        return game::DatabaseJson::Read(store.dataModel->GetString(config.general.dataName, ""), config, "")
            .database;
    }
};

TEST_F(StoreLinkTest, PauseQuitAndPanelClosesReachPreferences) {
    {
        Session s(*prefs, config);
        s.Press(game::buttons::kUnlockCash);  // the first floor
        EXPECT_FALSE(Stored().has_value());   // nothing is written before a save
        s.app.SendPause(true);
        ASSERT_TRUE(Stored().has_value());
        EXPECT_EQ(Stored()->played().kitchen.size(), 1u);

        s.scene.gameManager->SetCash(1000);
        s.app.SendPause(false);  // resuming writes nothing
        EXPECT_EQ(Stored()->cash, 0.0);
        // Open the floor's level panel and close it again.
        s.Press(game::buttons::kLevel, &s.scene.gameManager->kitchenController[0]->object());
        s.Press(game::buttons::kClose, s.scene.kitchenPopup->popup);
        EXPECT_EQ(Stored()->cash, 1000.0);

        s.scene.gameManager->SetCash(5);
        s.app.SendQuit();
        EXPECT_EQ(Stored()->cash, 1005.0);
    }
    // The next run goes on from there.
    Session again(*prefs, config);
    EXPECT_EQ(again.scene.dataManager->database.cash, 1005.0);
    EXPECT_EQ(again.scene.gameManager->kitchenController.size(), 1u);
}

TEST_F(StoreLinkTest, AFailedWriteIsReportedAndTheStoreStillHoldsTheRecord) {
    StoreLink link("", [](const std::string&, std::string& error) {
        error = "the disk is full";
        return false;
    });
    link.store().dataModel->SetString("x", "y");
    link.SaveData();
    EXPECT_FALSE(link.lastPersisted());
    EXPECT_NE(link.lastText().find("\"x\":\"y\""), std::string::npos);
}

TEST_F(StoreLinkTest, ABrokenStoreTextIsNotReadIn) {
    StoreLink link("{not json", [](const std::string&, std::string&) { return true; });
    EXPECT_FALSE(link.readIn());
    StoreLink empty("", [](const std::string&, std::string&) { return true; });
    EXPECT_FALSE(empty.readIn());
}

}  // namespace
}  // namespace bridge
