/*
 * Checks how saves travel from the running game through a StoreLink to a persist function, and
 * what the player is told when that function fails. Session builds a complete game scene on such a
 * link; the tests press its buttons, step the app's time and then read the record back with
 * Stored(), which parses the text in Preferences and so sees nothing that was merely changed in
 * memory. The persist function is the point where a test can make saving fail and count the
 * attempts. The last tests use a StoreLink without a scene.
 */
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
#include "engine/ui/Text.h"
#include "game/chain/BarrierController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/DatabaseJson.h"
#include "game/panels/KitchenPopup.h"
#include "game/presentation/Notification.h"
#include "game/presentation/StatusMarks.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameScene.h"
#include "store/PlayerPerfsDataMgr.h"

namespace bridge {
namespace {

// Session reads and writes this key and Stored() reads it, so all three must agree on it.
constexpr const char* kKey = "portico.store";

// One run of the game program: the store kept in Preferences through a StoreLink.
struct Session {
    engine::Preferences& prefs;
    StoreLink link;
    engine::App app;
    engine::ManualClock clock;
    game::GameScene scene;

    // The usual session writes to Preferences and gives no reason on failure; tests that need a
    // failing or counted save pass their own function to the constructor below.
    Session(engine::Preferences& p, const game::Configuration& config)
        : Session(p, config,
                  [&p](const std::string& text, std::string&) { return p.SetString(kKey, text); }) {}
    // The scene is not handed the link, so the link has to exist, with the stored text read in,
    // before Build runs.
    Session(engine::Preferences& p, const game::Configuration& config, StoreLink::Persist persist)
        : prefs(p), link(p.GetString(kKey), std::move(persist)) {
        app.SetClock(clock);
        scene = game::GameScene::Build(app, config);
        app.Step();
    }
    // The toast's text while it is shown, else empty.
    std::string Toast() const {
        // Hiding the popup leaves the label's text in place, so the popup's own state decides
        // whether there is a toast.
        const game::Notification& n = *scene.notification;
        return n.warningPopup->activeSelf() ? n.warning->text() : std::string();
    }
    // Clears the view, so that a toast seen afterwards must be a newly shown one.
    void HideToast() { engine::SetShown(scene.notification->warningPopup, false); }
    // Searches the whole scene unless given an object to search under, which picks the right
    // button where several panels could use the same name. A failed ASSERT ends Press but not the
    // test that called it.
    void Press(std::string_view name, engine::Object* under = nullptr) {
        engine::Object* o = (under != nullptr ? under : scene.root)->FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Click()) << name;
    }
};

class StoreLinkTest : public ::testing::Test {
  protected:
    // The process id keeps test programs that run at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stockpot-link-" + std::to_string(getpid()));
    std::unique_ptr<engine::Preferences> prefs;
    game::Configuration config;

    void SetUp() override {
        engine::Log::Instance().SetEnabled(false);
        std::string error;
        config = *game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        prefs = std::move(engine::Preferences::Open(dir).store);
        ASSERT_NE(prefs, nullptr);
    }
    void TearDown() override {
        // Preferences are closed before their folder is deleted.
        prefs.reset();
        std::filesystem::remove_all(dir);
        engine::Log::Instance().SetEnabled(true);
    }

    // The saved game as it stands in Preferences now.
    std::optional<game::Database> Stored() {
        // A fresh store parses the text, so the link's copy in memory plays no part. The result is
        // empty as long as no readable store text has been written.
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

        // SetCash adds to the cash: 1000 here and 5 further down make the 1005 expected at the
        // end.
        s.scene.gameManager->SetCash(1000);
        s.app.SendPause(false);  // resuming writes nothing
        EXPECT_EQ(Stored()->cash, 0.0);
        // Open the floor's level panel and close it again.
        s.Press(game::buttons::kLevel, &s.scene.gameManager->kitchenController[0]->object());
        // No time is stepped between the change and the check, so it is the closing of the panel
        // that saves, not the delayed write.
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

TEST_F(StoreLinkTest, APurchaseInAnOpenPanelReachesPreferencesWithinASecond) {
    Session s(*prefs, config);
    s.Press(game::buttons::kUnlockCash);  // the first floor
    // The write comes between 0.3 and 0.6 seconds after the change: absent at the first look,
    // there at the second.
    s.app.StepSeconds(0.3);
    EXPECT_FALSE(Stored().has_value());  // changes that come together are written together
    s.app.StepSeconds(0.3);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->played().kitchen.size(), 1u);

    // Enough cash to pay for both upgrades below.
    s.scene.gameManager->SetCash(1e6);
    s.Press(game::buttons::kLevel, &s.scene.gameManager->kitchenController[0]->object());
    s.Press(game::buttons::kUpgrade, s.scene.kitchenPopup->popup);
    s.Press(game::buttons::kUpgrade, s.scene.kitchenPopup->popup);
    ASSERT_TRUE(s.scene.kitchenPopup->popup->activeSelf());  // the panel stays open
    s.app.StepSeconds(1.0);
    const std::optional<game::Database> stored = Stored();
    ASSERT_TRUE(stored.has_value());
    // The floor starts at level 1, and the two presses of the upgrade button raise it to 3. Both
    // must be in the saved record although the panel was not closed.
    EXPECT_EQ(stored->played().kitchen[0].level, 3);
    EXPECT_EQ(stored->cash, s.scene.dataManager->database.cash);
}

TEST_F(StoreLinkTest, ASaveThatFailsIsToldOnceRetriedAndToldWhenItWorksAgain) {
    bool full = true;
    int attempts = 0;
    // Counts each call, failed or not, and fails for as long as full is set, so the test can
    // follow when the game tries again.
    Session s(*prefs, config, [&](const std::string& text, std::string& error) {
        ++attempts;
        if (full) {
            error = "the disk is full";
            return false;
        }
        return prefs->SetString(kKey, text);
    });
    s.scene.gameManager->SetCash(10);
    s.app.StepSeconds(0.6);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(s.Toast(), "Not saved: the disk is full. Retrying...");
    s.HideToast();
    s.scene.gameManager->SetCash(10);  // more changes do not write (or tell) again before the retry
    // The first attempt fell within the first 0.6 seconds. At 4.6 seconds there is still no second
    // one, at 6.1 there is, which fits a retry about every five seconds.
    s.app.StepSeconds(4.0);
    EXPECT_EQ(attempts, 1);
    s.app.StepSeconds(1.5);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(s.Toast(), "");  // a retry that fails for the same reason is not told again
    EXPECT_FALSE(Stored().has_value());

    full = false;
    // This brings the total to 11.6 seconds, past the third attempt, the first that can succeed.
    s.app.StepSeconds(5.5);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(s.Toast(), "Your game is saved again.");
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->cash, s.scene.dataManager->database.cash);
    s.app.StepSeconds(10);
    EXPECT_EQ(attempts, 3);  // nothing changed, nothing written
}

TEST_F(StoreLinkTest, WhileSavingFailsAStripStaysWithTheReasonAndTheLastGoodSave) {
    bool full = false;
    Session s(*prefs, config, [&](const std::string& text, std::string& error) {
        if (full) {
            error = "the disk is full";
            return false;
        }
        return prefs->SetString(kKey, text);
    });
    // The strip is part of the scene from the start and is found even while hidden, so one pointer
    // serves for the whole test.
    engine::Object* strip = s.scene.root->FindDescendant("saveStrip");
    ASSERT_NE(strip, nullptr);
    s.scene.gameManager->SetCash(10);
    s.app.StepSeconds(1.0);
    EXPECT_FALSE(strip->activeInHierarchy());
    const std::string lastGood = s.scene.dataManager->lastSavedAt();
    ASSERT_FALSE(lastGood.empty());

    full = true;
    // Moves the clock on so that the next good save gets a time stamp different from lastGood, as
    // the last check requires.
    s.clock.Advance(std::chrono::minutes(3));
    s.scene.gameManager->SetCash(10);
    s.app.StepSeconds(1.0);
    s.HideToast();
    s.app.StepSeconds(20.0);  // the toast is long gone; the strip is not
    ASSERT_TRUE(strip->activeInHierarchy());
    const std::string text = strip->FindDescendant("text")->GetComponent<engine::ui::Text>()->text();
    EXPECT_EQ(text, game::StatusMarks::SaveStripText("the disk is full", lastGood, s.clock.NowText()));
    EXPECT_NE(text.find("the disk is full"), std::string::npos);
    // Characters 11 to 15 of the time stamp are hours and minutes: "22:14" in
    // "2026-12-29T22:14:13+01:00".
    EXPECT_NE(text.find(lastGood.substr(11, 5)), std::string::npos) << text;
    EXPECT_EQ(s.scene.dataManager->lastSavedAt(), lastGood);  // failed saves do not count

    full = false;
    // Longer than the gap between retries, so a write succeeds without any new change to the game.
    s.app.StepSeconds(6.0);
    EXPECT_FALSE(strip->activeInHierarchy());
    EXPECT_NE(s.scene.dataManager->lastSavedAt(), lastGood);
}

// The text depends on the two time stamps alone. A save from the same date is given by its time,
// one from another date by date and time, and an empty stamp means there was no good save yet.
TEST(StatusMarksTest, TheStripSaysWhenTheLastGoodSaveWas) {
    const struct {
        const char* lastSaved;
        const char* now;
        const char* expected;
    } cases[] = {
        {"2026-12-29T22:14:13+01:00", "2026-12-29T23:40:00+01:00",
         "Not saved: the disk is full. Last saved at 22:14. Retrying."},
        {"2026-12-28T22:14:13+01:00", "2026-12-29T09:00:00+01:00",
         "Not saved: the disk is full. Last saved at 2026-12-28 22:14. Retrying."},
        {"", "2026-12-29T09:00:00+01:00",
         "Not saved: the disk is full. Nothing was saved since the game started. Retrying."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::StatusMarks::SaveStripText("the disk is full", c.lastSaved, c.now), c.expected);
    }
}

TEST_F(StoreLinkTest, StorageFoundUnwritableAtStartIsToldAtOnce) {
    StoreLink link("", [](const std::string&, std::string& error) {
        error = "save.json is read-only";
        return false;
    });
    // Set before the scene is built, so the first step already shows the toast, with no change to
    // the game and no wait for a failed write.
    link.SetSaveError("save.json is read-only");
    engine::App app;
    engine::ManualClock clock;
    app.SetClock(clock);
    game::GameScene scene = game::GameScene::Build(app, config);
    app.Step();
    EXPECT_TRUE(scene.notification->warningPopup->activeSelf());
    EXPECT_EQ(scene.notification->warning->text(), "Not saved: save.json is read-only. Retrying...");
}

TEST_F(StoreLinkTest, ARepairedOrSetAsideSaveIsToldOnceAtStart) {
    struct Case {
        std::string record;
        std::string notice;
    };
    // A negative amount can be repaired and the rest kept; a word where a number belongs makes the
    // record unreadable; an empty record is an ordinary first start and gives no notice.
    const Case cases[] = {
        {R"({"cash": 5, "diamond": -4})", "Your save was damaged and has been repaired. All else is kept."},
        {R"({"cash": "five"})", "Your save could not be read. It is kept aside; a new game starts."},
        {"", ""},
    };
    for (const Case& c : cases) {
        StoreLink link("", [](const std::string&, std::string&) { return true; });
        if (!c.record.empty()) {
            // Placed in the link's store before Build, so the game finds the record as its own
            // earlier save.
            link.store().dataModel->SetString(config.general.dataName, c.record);
        }
        engine::App app;
        engine::ManualClock clock;
        app.SetClock(clock);
        game::GameScene scene = game::GameScene::Build(app, config);
        app.Step();
        const bool shown = scene.notification->warningPopup->activeSelf();
        EXPECT_EQ(shown ? scene.notification->warning->text() : "", c.notice) << c.record;
        // The notice is hidden by hand, so if it shows again within the next two seconds, it was
        // told twice.
        engine::SetShown(scene.notification->warningPopup, false);
        app.StepSeconds(2);
        EXPECT_FALSE(scene.notification->warningPopup->activeSelf()) << c.record;
    }
}

TEST_F(StoreLinkTest, AFailedWriteIsReportedAndTheStoreStillHoldsTheRecord) {
    StoreLink link("", [](const std::string&, std::string& error) {
        error = "the disk is full";
        return false;
    });
    link.store().dataModel->SetString("x", "y");
    link.SaveData();
    EXPECT_FALSE(link.lastPersisted());
    // The failed write costs nothing in memory: the text that should have been stored is still
    // there to be written later.
    EXPECT_NE(link.lastText().find("\"x\":\"y\""), std::string::npos);
}

TEST_F(StoreLinkTest, ABrokenStoreTextIsNotReadIn) {
    StoreLink link("{not json", [](const std::string&, std::string&) { return true; });
    // Text that cannot be parsed and no text at all give the same answer, so readIn() is true only
    // when a store was really taken over.
    EXPECT_FALSE(link.readIn());
    StoreLink empty("", [](const std::string&, std::string&) { return true; });
    EXPECT_FALSE(empty.readIn());
}

}  // namespace
}  // namespace bridge
