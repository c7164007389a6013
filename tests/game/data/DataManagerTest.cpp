/*
 * Drives a DataManager through an app with a hand-turned clock and checks what is in the
 * preferences store after each load, save, pause, quit and delayed write. The fixture points the
 * preferences helper at its own store and collects the log lines, so a test can put a text under
 * the key "game", start a scene, and read back the record, the load report and the log. Loading
 * happens while Start() runs, so a stored text must be in place before that call.
 */
#include "game/data/DataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/platform/AsideCopies.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/DatabaseJson.h"
#include "store/PlayerPerfsDataMgr.h"
#include "store/PlayerPrefsHelper.h"

namespace game {
namespace {

using namespace std::chrono;
using shell::PlayerPrefsHelper;

// Members are destroyed in reverse order, so the app goes first, while the configuration and the
// clock it works with still exist. Keep app last when adding members.
class DataManagerTest : public ::testing::Test {
  protected:
    DataManagerTest() {
        config.general.dataName = "game";
        config.general.startCash = 40;
        config.kitchen.barrierStep = 5;
        app.SetClock(clock);
        PlayerPrefsHelper::InitMgr(store.dataModel.get());
        previousSink = engine::Log::Instance().SetSink(
            [this](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
    }
    // The log sink captures this fixture and the helper points into its store. Both settings
    // outlive a single test, so they are undone here, before the members go away.
    ~DataManagerTest() override {
        engine::Log::Instance().SetSink(previousSink);
        PlayerPrefsHelper::InitMgr(nullptr);
    }

    // Makes the game scene's data manager, as the scene build does.
    DataManager& Start() {
        // The batch stays open until the return, so configuration is set before the manager loads.
        // The tests read loadReport() straight after this call, without stepping the app.
        engine::App::CreationBatch batch(app);
        DataManager& dm = app.CreateScene("game").CreateObject("data").AddComponent<DataManager>();
        dm.configuration = &config;
        return dm;
    }
    std::string Stored() const { return PlayerPrefsHelper::GetString("game", ""); }

    Configuration config;
    // 21:00 UTC with an offset of one hour: records carry the local form 22:00:00+01:00, while the
    // keys of set-aside copies carry UTC, 20261229T210000Z.
    engine::ManualClock clock{sys_days{2026y / 12 / 29} + 21h, hours{1}};
    shell::PlayerPerfsDataMgr store;
    std::vector<std::string> logged;
    engine::Log::Sink previousSink;
    engine::App app;
};

TEST_F(DataManagerTest, FirstRunStoresAFreshRecordAndReadsItBack) {
    DataManager& dm = Start();
    EXPECT_EQ(dm.loadReport().outcome, DataManager::LoadReport::Outcome::Fresh);
    EXPECT_EQ(dm.database.cash, 40.0);
    EXPECT_EQ(dm.database.played().dateTime, "2026-12-29T22:00:00+01:00");
    EXPECT_EQ(Stored(), DatabaseJson::Write(dm.database));
}

TEST_F(DataManagerTest, PauseAndQuitWriteResumeDoesNot) {
    DataManager& dm = Start();
    dm.database.cash = 99;
    clock.Advance(minutes{5});
    // The value false is the resume side: the record in memory already holds 99, yet the stored
    // text must stay at 40.
    app.SendPause(false);
    EXPECT_EQ(DatabaseJson::Read(Stored(), config, "").database->cash, 40.0);
    app.SendPause(true);
    const Database saved = *DatabaseJson::Read(Stored(), config, "").database;
    EXPECT_EQ(saved.cash, 99.0);
    EXPECT_EQ(saved.played().dateTime, "2026-12-29T22:05:00+01:00");
    dm.database.cash = 100;
    app.SendQuit();
    EXPECT_EQ(DatabaseJson::Read(Stored(), config, "").database->cash, 100.0);
}

TEST_F(DataManagerTest, AChangeIsWrittenAfterItsDelayAndAPurchaseHurriesEarnings) {
    DataManager& dm = Start();
    app.Step();
    const auto storedCash = [&] { return DatabaseJson::Read(Stored(), config, "").database->cash; };
    dm.database.cash = 50;
    dm.MarkChanged(kEarningsSaveDelay);
    // Stops one second short of the delay. The next step of 1.1 seconds ends 0.1 past it, when the
    // write is due.
    app.StepSeconds(kEarningsSaveDelay - 1);
    EXPECT_EQ(storedCash(), 40.0);
    app.StepSeconds(1.1);
    EXPECT_EQ(storedCash(), 50.0);

    dm.database.cash = 60;
    dm.MarkChanged(kEarningsSaveDelay);
    app.StepSeconds(2);
    dm.database.cash = 70;
    dm.MarkChanged(kSaveDelay);  // a purchase takes the earnings before it along
    app.StepSeconds(kSaveDelay + 0.05);
    EXPECT_EQ(storedCash(), 70.0);
    dm.database.cash = 80;
    app.StepSeconds(2 * kEarningsSaveDelay);
    EXPECT_EQ(storedCash(), 70.0);  // nothing marked, nothing written
}

TEST_F(DataManagerTest, ALaterSceneLoadsWhatWasSaved) {
    DataManager& first = Start();
    first.database.diamond = 12;
    first.database.tutorialCompleted = {1, 1};
    first.SaveData();
    // Copied after SaveData() and before the unload, because first refers to a component of the
    // scene that is about to go.
    const Database saved = first.database;
    app.UnloadScene(*app.FindScene("game"));
    DataManager& second = Start();
    EXPECT_EQ(second.loadReport().outcome, DataManager::LoadReport::Outcome::Loaded);
    EXPECT_EQ(second.database, saved);
}

TEST_F(DataManagerTest, AnUnreadableSaveIsKeptAsideAndTheGameStartsFresh) {
    PlayerPrefsHelper::SetString("game", R"({"cash": "oops"})");
    DataManager& dm = Start();
    EXPECT_EQ(dm.loadReport().outcome, DataManager::LoadReport::Outcome::Recovered);
    EXPECT_EQ(dm.loadReport().asideKey, "game.damaged-20261229T210000Z");
    EXPECT_EQ(PlayerPrefsHelper::GetString(dm.loadReport().asideKey, ""), R"({"cash": "oops"})");
    EXPECT_EQ(dm.database.cash, 40.0);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cash: expected a number"), std::string::npos) << logged[0];
    EXPECT_TRUE(DatabaseJson::Read(Stored(), config, "").database.has_value());

    // Later broken texts do not push the first one out: each is kept under its own time, up to
    // a bound, after which the newest copy takes the place of the previous newest.
    std::vector<std::string> kept = {dm.loadReport().asideKey};
    // Each round breaks the key again, because the start before it stored a fresh record there.
    // The clock moves by i % 2 seconds: round 1 gets 210001Z, round 2 falls in the same second and
    // gets the suffix -002, round 3 gets 210002Z.
    for (int i = 1; i < 12; ++i) {
        app.UnloadScene(*app.FindScene("game"));
        clock.Advance(seconds{i % 2});  // some within the same second
        PlayerPrefsHelper::SetString("game", "not json " + std::to_string(i));
        kept.push_back(Start().loadReport().asideKey);
    }
    EXPECT_EQ(kept[2], "game.damaged-20261229T210001Z-002");
    const std::vector<std::string> left = PlayerPrefsHelper::KeysStartingWith("game.damaged-");
    ASSERT_EQ(left.size(), engine::AsideCopies::kKept);
    // The older copies outlast the bound: the first and number 6 are still there, while number 8
    // was the newest for a while and gave way to a later one.
    EXPECT_EQ(PlayerPrefsHelper::GetString(kept[0], ""), R"({"cash": "oops"})");
    EXPECT_EQ(PlayerPrefsHelper::GetString(left.back(), ""), "not json 11");
    EXPECT_EQ(PlayerPrefsHelper::GetString(kept[6], ""), "not json 6");
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(kept[8]));
}

TEST_F(DataManagerTest, ADamagedEntryIsRepairedAndLoggedAndTheRestLoads) {
    PlayerPrefsHelper::SetString("game",
                                 R"({"cash": 75, "diamond": 3000000000, "tutorialCompleted": [1, "x"]})");
    DataManager& dm = Start();
    EXPECT_EQ(dm.loadReport().outcome, DataManager::LoadReport::Outcome::Repaired);
    // One repair clamps diamond to the largest 32-bit value and one drops the "x" from
    // tutorialCompleted, and each gives a log line. A repaired load makes no set-aside copy.
    EXPECT_EQ(dm.loadReport().repairs.size(), 2u);
    EXPECT_EQ(dm.database.cash, 75.0);
    EXPECT_EQ(dm.database.diamond, 2147483647);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("repaired: diamond: 3000000000 is above"), std::string::npos) << logged[0];
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("game.damaged-20261229T210000Z"));
}

}  // namespace
}  // namespace game
