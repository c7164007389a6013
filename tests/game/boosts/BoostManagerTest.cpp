/*
 * Tests how income boosts combine, run out and are shown. Factors of timed items are summed, an ad
 * boost multiplies the sum and an owned pack multiplies it again; the outcome is read from the
 * manager, the saved record and the widgets. One fixture builds just the boost widgets and lets a
 * test prepare the record before Initialize, the other builds the whole game scene from a saved
 * game. Stepping the app runs the countdown, while advancing the manual clock stands for time
 * away, which is taken off at Initialize or on a resume.
 */
#include "game/boosts/BoostManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/InstantAdverts.h"
#include "game/boosts/BoostController.h"
#include "game/boosts/BoostsConstants.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/Database.h"
#include "game/data/DatabaseJson.h"
#include "game/scene/BoostBuilder.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameScene.h"
#include "game/scene/Sprites.h"
#include "store/PlayerPrefsHelper.h"

namespace game {
namespace {

using std::chrono::seconds;

// An ad adds 300 s up to a cap of 1000 s and doubles the income; the boost pack triples it.
Configuration SmallTuning() {
    Configuration c;
    c.boost.boostIncomeDuration = 300;
    c.boost.boostIncomeEffective = 2;
    c.boost.boostIncomeMaxDuration = 1000;
    c.boost.onlineBoostEffective = 3;
    c.boost.offlineBoostEffective = 4;
    return c;
}

// Sets up a boost manager without the rest of the game scene. The constructor binds the database
// but does not call Initialize, so a test can first fill in the record or check what happens
// before the manager knows it.
class BoostTest : public ::testing::Test {
  protected:
    BoostTest() {
        app.SetClock(clock);
        engine::Scene& scene = app.CreateScene("game");
        app.SetActiveScene(scene);
        engine::Object& screen = scene.CreateObject("screen");
        hud = &screen.CreateChild("hud");
        engine::Object& overlay = screen.CreateChild("overlay");
        boosts = &BoostBuilder::Build(*hud, overlay, config);
        db.restaurant.push_back(Restaurant(config, clock.NowText()));
        boosts->database = &db;
    }

    // A reference into the live record, so tests can write to it. Such a write does not pass
    // through the manager: a call that recomputes or redraws has to follow before totals and texts
    // are checked.
    BoostData& Saved() { return db.played().boost; }
    bool Shown(const engine::Object* o) const { return o->activeInHierarchy() || o->activeSelf(); }
    // Slots are switched on and off rather than created, so the number shown is the number of
    // active ones.
    int ShownSlots() const {
        int n = 0;
        for (const engine::Object* slot : boosts->boostItem) {
            n += slot->activeSelf() ? 1 : 0;
        }
        return n;
    }
    const std::string& SlotIcon(std::size_t i) const {
        return boosts->boostItem[i]->Find(boosts::kSlotIconName)->GetComponent<engine::ui::Picture>()->sprite;
    }
    // The badge is the object around the factor's text, so the parent is the one to look at.
    bool Badge() const { return boosts->mainScreenEffective->object().Parent()->activeSelf(); }
    // A fresh item with its whole time still to run: the same number fills both time fields. The
    // factor comes first here, while Boost holds it between the two times.
    static Boost Item(std::int32_t effective, std::int32_t duration) {
        return Boost{duration, effective, duration};
    }

    // The configuration and the clock stand before the app so that they are built first and
    // destroyed after it; the app is given the clock and the boost widgets are built from the
    // configuration.
    Configuration config = SmallTuning();
    engine::ManualClock clock;
    engine::App app;
    Database db;
    engine::Object* hud = nullptr;
    BoostManager* boosts = nullptr;
};

TEST_F(BoostTest, WithoutBoostsEveryFactorIsNeutral) {
    boosts->Initialize();
    EXPECT_EQ(boosts->totalEffective, boosts::kNeutralFactor);
    EXPECT_EQ(boosts->totalRemaining, 0);
    EXPECT_FALSE(boosts->boosting);
    EXPECT_FALSE(boosts->enablePanel->activeSelf());
    EXPECT_TRUE(boosts->disablePanel->activeSelf());
    EXPECT_FALSE(Badge());
    EXPECT_FALSE(boosts->boostVFX->activeSelf());
    EXPECT_EQ(boosts->mainScreenRemaining->text(), "Boost");
    EXPECT_EQ(ShownSlots(), 0);
    // The offer is made even with nothing running: one ad of 300 s reads as 5m.
    EXPECT_EQ(boosts->boostDescription->text(), "Watch an ad to earn x2 income for 5m");
}

TEST_F(BoostTest, AStationsFactorsReturnToTheirBase) {
    BoostController controller;
    controller.walkingSpeedBoost = 2.0f;
    controller.cookingSpeedBoost = 3.0f;
    controller.loadingSpeedBoost = 4.0f;
    controller.loadExpansionBoost = 5.0f;
    controller.movementSpeedBoost = 6.0f;
    controller.upgradeCostReduced = 30;
    controller.Refresh();
    for (float f : {controller.walkingSpeedBoost, controller.cookingSpeedBoost, controller.loadingSpeedBoost,
                    controller.loadExpansionBoost, controller.movementSpeedBoost}) {
        EXPECT_EQ(f, boosts::kBaseFactor);
    }
    // The cost reduction is an amount taken off, not a factor, so its resting value is 0.
    EXPECT_EQ(controller.upgradeCostReduced, 0);
}

TEST_F(BoostTest, ItemFactorsAddUpAndEqualFactorsShareASlot) {
    boosts->Initialize();
    boosts->AddBoostItem(Item(2, 100));
    boosts->AddBoostItem(Item(3, 50));
    // Item factors are added, not multiplied: 2 + 3 = 5.
    EXPECT_EQ(boosts->totalEffective, 5);
    EXPECT_TRUE(Badge());
    EXPECT_EQ(boosts->mainScreenEffective->text(), "x5");
    EXPECT_EQ(boosts->inventoryEffective->text(), "x5 income");
    EXPECT_TRUE(boosts->enablePanel->activeSelf());
    EXPECT_FALSE(boosts->disablePanel->activeSelf());
    ASSERT_EQ(ShownSlots(), 2);
    EXPECT_TRUE(boosts->itemsHeading->activeSelf());  // the heading stands over items only
    EXPECT_EQ(SlotIcon(0), sprites::kBoostItemX2);
    EXPECT_EQ(SlotIcon(1), sprites::kBoostItemX3);

    boosts->AddBoostItem(Item(2, 30));
    EXPECT_EQ(Saved().boosts.size(), 2u);
    // The second x2 item joins the first instead of taking a slot: 100 + 30 = 130 s remain. The
    // duration stays at 100, so the remaining time may exceed it.
    EXPECT_EQ(Saved().boosts[0].remaining, 130);
    EXPECT_EQ(Saved().boosts[0].duration, 100);
    EXPECT_EQ(ShownSlots(), 2);

    // A factor without a picture leaves its slot's icon empty.
    boosts->AddBoostItem(Item(7, 500));
    EXPECT_EQ(boosts->totalEffective, 12);
    EXPECT_EQ(SlotIcon(2), "");

    // The ad boost multiplies the sum.
    boosts->WatchAdBoost();
    // The items sum to 2 + 3 + 7 = 12, and the ad's factor 2 makes 24.
    EXPECT_EQ(boosts->totalEffective, 24);
    EXPECT_TRUE(boosts->boostVFX->activeSelf());
    EXPECT_TRUE(boosts->boostBorder->object().activeSelf());
}

TEST_F(BoostTest, ABoostItemWithoutTimeIsNotKept) {
    boosts->Initialize();
    boosts->AddBoostItem(Item(5, 0));
    // A negative time is turned away just like the zero above, so neither item reaches the record
    // or the total.
    boosts->AddBoostItem(Boost{10, 5, -3});
    EXPECT_TRUE(Saved().boosts.empty());
    EXPECT_EQ(boosts->totalEffective, 1);
}

TEST_F(BoostTest, TheAdBoostIsCappedAndThePanelShowsWhatOneMoreAdAdds) {
    boosts->Initialize();
    // Looks the button up from the screen, the HUD's parent, because the panel lies in the overlay
    // beside the HUD.
    const auto watch = [&] {
        return hud->Parent()->FindDescendant(buttons::kWatchAd)->GetComponent<engine::ui::Button>();
    };
    // The panel is closed: its ad button opens with it.
    EXPECT_FALSE(watch()->Click());
    ASSERT_TRUE(hud->FindDescendant(buttons::kBoost)->GetComponent<engine::ui::Button>()->Click());
    EXPECT_TRUE(boosts->targetPopup->activeSelf());

    ASSERT_TRUE(watch()->Click());
    EXPECT_EQ(Saved().boostRemaining, 300);
    EXPECT_EQ(boosts->totalEffective, 2);
    EXPECT_FLOAT_EQ(boosts->currentBoostFill->fillAmount, 0.3f);
    // The bars are shares of the 1000 s cap: 300 s are running now, and one more ad would make
    // 600.
    EXPECT_FLOAT_EQ(boosts->nextBoostFill->fillAmount, 0.6f);
    EXPECT_EQ(boosts->boostBarText->text(), "Ad boost: 5m left, +5m with the next ad");  // the bar in words

    Saved().boostRemaining = 850;
    ASSERT_TRUE(watch()->Click());
    // 850 + 300 would be 1150, so the cap cuts it to 1000 and the next ad has 0 s left to offer.
    EXPECT_EQ(Saved().boostRemaining, 1000);
    EXPECT_EQ(boosts->boostDescription->text(), "Watch an ad to earn x2 income for 0s");
    EXPECT_FLOAT_EQ(boosts->nextBoostFill->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(boosts->currentBoostFill->fillAmount, 1.0f);

    // Near the cap the panel offers only what is left below it.
    Saved().boostRemaining = 880;
    boosts->AdBoostPopupDisplay();
    // The cap leaves 1000 - 880 = 120 s, less than the ad's full 300, so both texts offer 2m.
    EXPECT_EQ(boosts->boostDescription->text(), "Watch an ad to earn x2 income for 2m");
    EXPECT_EQ(boosts->boostBarText->text(), "Ad boost: 14m40s left, +2m with the next ad");
}

TEST_F(BoostTest, TheCountdownEndsTheEarliestBoostFirstAndGoesOnWithTheRest) {
    boosts->Initialize();
    Saved().boostRemaining = 300;
    // Adding the item also picks up the ad time written just above: 3 from the item times 2 from
    // the ad gives 6.
    boosts->AddBoostItem(Item(3, 1000));
    EXPECT_TRUE(boosts->boosting);
    EXPECT_EQ(boosts->totalEffective, 6);
    // The label runs one second ahead of the record, which still holds 300 s here.
    EXPECT_EQ(boosts->mainScreenRemaining->text(), "4m59s");

    app.StepSeconds(299);
    EXPECT_EQ(Saved().boostRemaining, 1);
    // The last second still counts in full; the ad's factor goes when its time reaches 0.
    EXPECT_EQ(boosts->totalEffective, 6);
    app.StepSeconds(1);
    EXPECT_EQ(Saved().boostRemaining, 0);
    EXPECT_EQ(boosts->totalEffective, 3);
    EXPECT_FALSE(boosts->boostVFX->activeSelf());
    EXPECT_TRUE(boosts->boosting);
    // Both boosts ran down side by side, so the item has lost the same 300 s. The countdown goes
    // on for the 700 it has left.
    EXPECT_EQ(Saved().boosts[0].remaining, 700);

    app.StepSeconds(700);
    EXPECT_TRUE(Saved().boosts.empty());
    EXPECT_EQ(boosts->totalEffective, 1);
    EXPECT_EQ(boosts->totalRemaining, 0);
    EXPECT_FALSE(boosts->boosting);
    EXPECT_TRUE(boosts->disablePanel->activeSelf());
    EXPECT_EQ(boosts->mainScreenRemaining->text(), "Boost");

    // A later boost starts the countdown again.
    boosts->WatchAdBoost();
    EXPECT_TRUE(boosts->boosting);
    app.StepSeconds(300);
    EXPECT_EQ(Saved().boostRemaining, 0);
    EXPECT_FALSE(boosts->boosting);
}

TEST_F(BoostTest, TheTimeShownFollowsASecondAdWithoutItemBoosts) {
    boosts->Initialize();
    boosts->WatchAdBoost();
    app.StepSeconds(100);
    boosts->WatchAdBoost();                            // 200 s were left; now 500
    EXPECT_FALSE(boosts->itemsHeading->activeSelf());  // no item, no heading over empty slots
    EXPECT_EQ(Saved().boostRemaining, 500);
    EXPECT_EQ(boosts->totalRemaining, 500);
    // The countdown runs to the ad boost's real end, not to the end of the first ad.
    app.StepSeconds(300);
    // The first ad alone would have ended 200 s after the second was watched. With 500 s on the
    // record, 200 remain at this point, and the label again shows one second less.
    EXPECT_TRUE(boosts->boosting);
    EXPECT_EQ(boosts->totalEffective, 2);
    EXPECT_EQ(boosts->mainScreenRemaining->text(), "3m19s");
    app.StepSeconds(200);
    EXPECT_EQ(Saved().boostRemaining, 0);
    EXPECT_EQ(boosts->totalEffective, 1);
    EXPECT_FALSE(boosts->boosting);
}

TEST_F(BoostTest, TimeAwayIsTakenOffEveryBoost) {
    struct Case {
        const char* name;
        std::int32_t away;  // negative: the device clock was set back
        std::int32_t ad;
        std::size_t items;
        std::int32_t firstItem;
    };
    // The record starts with 300 s of ad and items of 500 and 1500 s. After 400 s away the ad
    // stops at 0 rather than going negative, and the items keep 100 and 1100. After 5000 s both
    // items are used up and removed. Negative time away counts as none.
    const Case cases[] = {
        {"shorter than every boost", 100, 200, 2, 400},
        {"longer than the ad boost", 400, 0, 2, 100},
        {"longer than every boost", 5000, 0, 0, 0},
        {"clock set back", -3600, 300, 2, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saved() = BoostData{};
        Saved().boostRemaining = 300;
        Saved().boosts.push_back(Item(2, 500));
        Saved().boosts.push_back(Item(3, 1500));
        // The stamp must be taken before the clock moves, since the time away is the difference
        // between the two when Initialize runs.
        db.played().dateTime = clock.NowText();
        clock.Advance(seconds{c.away});
        boosts->Initialize();
        EXPECT_EQ(Saved().boostRemaining, c.ad);
        ASSERT_EQ(Saved().boosts.size(), c.items);
        if (c.items > 0) {
            EXPECT_EQ(Saved().boosts[0].remaining, c.firstItem);
        }
    }
}

TEST_F(BoostTest, ResumingTakesOffTheTimeInTheBackground) {
    // Before the boosts know their record, a resume does nothing.
    app.SendPause(false);
    EXPECT_EQ(boosts->boostData, nullptr);

    boosts->Initialize();
    boosts->WatchAdBoost();
    app.SendPause(true);
    db.played().dateTime = clock.NowText();  // what the pause's save writes
    clock.Advance(seconds{120});
    app.SendPause(false);
    // 300 - 120 = 180 s.
    EXPECT_EQ(Saved().boostRemaining, 180);
    EXPECT_EQ(boosts->totalEffective, 2);

    // Resuming with the clock set back before the last save adds nothing.
    clock.Advance(seconds{-7200});
    app.SendPause(false);
    // The record still carries the stamp from the pause, and the clock now stands before it. The
    // negative difference must not lengthen the boost.
    EXPECT_EQ(Saved().boostRemaining, 180);
}

TEST_F(BoostTest, TheBoostPackMultipliesForGood) {
    boosts->Initialize();
    db.nonConsume.push_back(std::string(boosts::kBoostPackId));
    // The pack's id was put straight into the list of purchases, so the total has to be recomputed
    // by hand.
    boosts->TotalEffectiveCompute();
    EXPECT_EQ(boosts->totalEffective, 3);
    EXPECT_TRUE(boosts->enablePanel->activeSelf());
    EXPECT_FALSE(boosts->disablePanel->activeSelf());
    EXPECT_TRUE(Badge());
    EXPECT_EQ(boosts->inventoryRemaining->text(), "Forever");
    // A pack has no end, so it shows as boosting income but starts no countdown.
    EXPECT_FALSE(boosts->boosting);

    boosts->AddBoostItem(Item(2, 10));
    boosts->WatchAdBoost();
    // The pack multiplies last: item sum 2, times 2 for the ad, times 3 for the pack, is 12.
    EXPECT_EQ(boosts->totalEffective, 2 * 2 * 3);

    // Some other pack is not the boost pack.
    db.nonConsume = {"pack.offline"};
    boosts->TotalEffectiveCompute();
    EXPECT_EQ(boosts->totalEffective, 2 * 2);
}

// The first manager keeps the static instance. A second one does not replace it, and its object is
// gone from the scene after one Step.
TEST_F(BoostTest, ASecondBoostManagerGivesWay) {
    EXPECT_EQ(BoostManager::instance, boosts);
    engine::Object& other = app.ActiveScene()->CreateObject("other");
    other.AddComponent<BoostManager>();
    EXPECT_EQ(BoostManager::instance, boosts);
    app.Step();
    EXPECT_EQ(app.ActiveScene()->Find("other"), nullptr);
    EXPECT_EQ(BoostManager::instance, boosts);
}

// The real scene: the boosts resume from the saved game at start and across a trip to the
// background, and the top bar's button opens the panel whose ad button grants the ad boost.
class BoostSceneTest : public test::GameFixture {
  protected:
    // The adverts are changed after the base has loaded the configuration and before a test builds
    // the scene from it. With no duration they pay at once, so the ad button's reward can be
    // checked right after the press.
    BoostSceneTest() : GameFixture(3) { test::InstantAdverts(config); }

    // False when the object is missing, has no button or the button refuses the click, so one
    // assertion covers all three.
    static bool Press(engine::Object& root, std::string_view name) {
        engine::Object* o = root.FindDescendant(name);
        return o != nullptr && o->GetComponent<engine::ui::Button>() != nullptr &&
               o->GetComponent<engine::ui::Button>()->Click();
    }
};

TEST_F(BoostSceneTest, BoostsResumeFromTheSavedGameAndTheAdButtonAddsTheAdBoost) {
    Database saved(config, clock.NowText());
    saved.played().boost.boostRemaining = 600;
    saved.played().boost.boosts.push_back(Boost{1000, 2, 1000});
    // The save has to be in the preferences, under the configured name, before the scene is built.
    // It is stamped with the time before the clock advances, so the 100 s count as time away.
    shell::PlayerPrefsHelper::SetString(config.general.dataName, DatabaseJson::Write(saved));
    clock.Advance(seconds{100});

    GameScene scene = GameScene::Build(app, config);
    app.Step();
    BoostManager& boosts = *scene.boostManager;
    BoostData& data = scene.dataManager->database.played().boost;
    // The manager works on the data manager's own record, not a copy, so `data` shows each later
    // change.
    EXPECT_EQ(boosts.boostData, &data);
    EXPECT_EQ(data.boostRemaining, 500);
    EXPECT_EQ(data.boosts[0].remaining, 900);
    // The item's 2 times the ad's configured factor; the text "x4" below holds only while that
    // factor is 2.
    EXPECT_EQ(boosts.totalEffective, 2 * config.boost.boostIncomeEffective);
    EXPECT_EQ(boosts.mainScreenEffective->text(), "x4");
    EXPECT_TRUE(boosts.mainScreenEffective->object().Parent()->activeInHierarchy());

    ASSERT_TRUE(Press(*scene.hud, buttons::kBoost));
    EXPECT_TRUE(boosts.targetPopup->activeInHierarchy());
    ASSERT_TRUE(Press(*boosts.targetPopup, buttons::kWatchAd));
    EXPECT_EQ(data.boostRemaining, 500 + config.boost.boostIncomeDuration);
    ASSERT_TRUE(Press(*boosts.targetPopup, buttons::kClose));
    EXPECT_FALSE(boosts.targetPopup->activeInHierarchy());

    // The pause's save stamps the record; the time until the resume comes off every boost.
    const std::int32_t before = data.boostRemaining;
    app.SendPause(true);
    clock.Advance(seconds{60});
    app.SendPause(false);
    EXPECT_EQ(data.boostRemaining, before - 60);
}

}  // namespace
}  // namespace game
