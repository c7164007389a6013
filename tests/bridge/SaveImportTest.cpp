// A saved game carried between devices as the store's text: exported from a running game,
// refused when broken (the game in place untouched), and put in place with the game it
// replaces kept aside.

#include "bridge/SaveImport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bridge/AppFaceMgr.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/GameScene.h"
#include "shell/model/PlayerDataModel.h"

namespace bridge {
namespace {

constexpr const char* kKey = "portico.store";

// Runs a real game scene on a store kept in a temporary folder, so an import is checked in the
// running record, in the stored text and in the list of backups.
class SaveImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Instance().SetEnabled(false);
        std::string error;
        config = *game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        prefs = std::move(engine::Preferences::Open(dir).store);
        ASSERT_NE(prefs, nullptr);
        credentials = std::make_unique<engine::CredentialStore>(dir);
        // The link writes through prefs by way of this fixture, so prefs has to outlive the link;
        // TearDown resets them in that order.
        link = std::make_unique<StoreLink>(
            prefs->GetString(kKey), [this](const std::string& text) { return prefs->SetString(kKey, text); });
        app = std::make_unique<engine::App>();
        app->SetClock(clock);
        // Registered by name so that the app can build the scene again after an import; the first
        // scene is built directly at the end of SetUp.
        app->RegisterScene(game::GameScene::kName,
                           [this](engine::App& a) { game::GameScene::Build(a, config); });
        AppFaceMgr& face = AppFaceMgr::Instance();
        face.Setup(*link, *prefs, *credentials);
        face.Init({});
        app->Step();
        game::GameScene::Build(*app, config);
        app->Step();
    }
    // The bridge was set up with references to the link and prefs, so it is detached before they
    // are destroyed. The folder goes last, once nothing here writes to it.
    void TearDown() override {
        AppFaceMgr::Instance().Detach();
        app.reset();
        link.reset();
        prefs.reset();
        std::filesystem::remove_all(dir);
        engine::Log::Instance().SetEnabled(true);
    }
    // Looked up anew on each call, because an import starts the scene again and a kept reference
    // could point into a record that is gone.
    game::Database& Record() const { return game::DataManager::Instance().database; }
    // The record goes in as a string value, not as nested JSON, so dump escapes its quotes. Even a
    // broken record such as {"cash": therefore sits in a sound store text, and only the check of
    // the record itself can refuse it.
    std::string StoreWith(const std::string& record) const {
        return nlohmann::json{{config.general.dataName, record}}.dump();
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stockpot-save-import-" + std::to_string(getpid()));
    game::Configuration config;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::CredentialStore> credentials;
    std::unique_ptr<StoreLink> link;
    std::unique_ptr<engine::App> app;
    engine::ManualClock clock;
};

TEST_F(SaveImportTest, AnExportedGameComesBackWithItsFiguresAndTheReplacedOneIsKeptAside) {
    Record().cash = 123456;
    Record().diamond = 321;
    // The figures were set only in the running record, so the export has to take them from there
    // and not from an earlier save.
    const std::string exported = SaveImport::Export(*link);
    EXPECT_EQ(SaveImport::Check(exported, config), "");

    // Figures unlike the exported ones show both that the import replaced the running game and, by
    // the 8 diamonds, which game was set aside.
    Record().cash = 7;
    Record().diamond = 8;
    EXPECT_EQ(SaveImport::Import(exported, config), "");
    app->StepFrames(3);  // the game scene starts again on the imported store
    ASSERT_TRUE(game::DataManager::Exists());
    EXPECT_EQ(Record().cash, 123456);
    EXPECT_EQ(Record().diamond, 321);
    // On disk too, and the game it replaced (as it stood, unsaved changes included) kept aside.
    EXPECT_NE(prefs->GetString(kKey).find("123456"), std::string::npos);
    const auto backups = shell::PlayerDataModel::GetInstance().Backups().List();
    ASSERT_FALSE(backups.empty());
    // The front entry is the game just replaced. Its text is a whole store, with the record as a
    // string inside it, so the quotes around diamond carry backslashes.
    EXPECT_NE(backups.front().text.find("\\\"diamond\\\":8"), std::string::npos) << backups.front().text;
}

TEST_F(SaveImportTest, ABrokenFileIsRefusedAndTheGameInPlaceIsUntouched) {
    Record().cash = 4242;
    SaveImport::Export(*link);
    const std::string before = prefs->GetString(kKey);
    // Counted before the refused imports, so that the comparison at the end shows none of them set
    // a game aside.
    const std::size_t backups = shell::PlayerDataModel::GetInstance().Backups().List().size();
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "not a saved game"},
        {"not JSON", "{\"portico", "not a saved game"},
        {"not an object", "[1,2]", "not a saved game"},
        {"a value not a string", "{\"a\":1}", "not a saved game"},
        {"no saved game", "{\"other\":\"x\"}", "no saved game"},
        {"a record that is not JSON", StoreWith("{\"cash\":"), "damaged"},
        {"a record without its floors", StoreWith("{\"cash\":\"lots\",\"kitchen\":7}"), "damaged"},
    };
    // The first four texts are no store at all, the fifth is a store without the game's entry, and
    // the last two have the entry but a record that does not hold up.
    for (const auto& c : cases) {
        const std::string error = SaveImport::Import(c.text, config);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // A restart takes effect only as the app steps, so these frames would bring out one that a
        // refused import had wrongly asked for.
        app->StepFrames(2);
        EXPECT_EQ(prefs->GetString(kKey), before) << c.what;
        EXPECT_EQ(Record().cash, 4242) << c.what;
    }
    EXPECT_EQ(shell::PlayerDataModel::GetInstance().Backups().List().size(), backups);
}

}  // namespace
}  // namespace bridge
