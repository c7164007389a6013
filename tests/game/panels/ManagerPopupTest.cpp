/*
 * Drives the manager panel of a running game scene through button presses and checks what the
 * player sees against the saved game behind it. A test calls Start with its cash and finished
 * tutorial steps, opens a station's panel, then hires, assigns or sells, and compares entries,
 * texts and sprites with the profiles in the database. The helpers read the live scene, so Start
 * has to come before them. Shown entries are matched to managers by the address of their profile,
 * not by copied values.
 */
#include "game/panels/ManagerPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/InstantAdverts.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainFixture.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/chain/TransporterController.h"
#include "game/data/DataManager.h"
#include "game/managers/ManagerController.h"
#include "game/panels/ManagerItem.h"
#include "game/panels/ManagerPanelConstants.h"
#include "game/panels/SellManagerPopup.h"
#include "game/presentation/Notification.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameScene.h"
#include "game/scene/Sprites.h"

namespace game {
namespace {

// The real game scene with two floors and plenty of cash, its panel pressed through its buttons.
class ManagerPanelTest : public test::ChainScene {
  protected:
    ManagerPanelTest() : ChainScene(11) { test::InstantAdverts(config); }

    // Saves the prepared database and only then starts the scene, so that the game begins with
    // this cash and these finished steps. The default list counts steps 1 to 6 as done, which
    // keeps the hire hint away; a test about hints passes a shorter list.
    void Start(double cash = 1e9, std::vector<std::int32_t> tutorial = {1, 2, 3, 4, 5, 6}) {
        Database d = WithFloors(2);
        d.cash = cash;
        d.tutorialCompleted = std::move(tutorial);
        Save(d);
        // Qualified, because the Start of this class hides the base one and a plain call would
        // call itself.
        ChainScene::Start();
    }

    // Fetched anew at each call, because a test may unload one scene and start another, which
    // would leave a stored reference behind.
    Database& db() { return scene.dataManager->database; }
    Restaurant& played() { return db().played(); }
    ManagerPopup& popup() { return *scene.managerPopup; }
    engine::Object& panel() { return *popup().targetPopup; }

    // Floors count from 0 here, while the panel's title counts from 1: OpenFloor(1) opens "Floor 2
    // managers".
    bool OpenFloor(std::size_t i) { return Press(floor(i).object(), buttons::kManager); }
    bool OpenElevator() { return Press(scene.elevator->object(), buttons::kManager); }
    bool Hire() { return Press(panel(), buttons::kHire); }
    bool HireSpecial() { return Press(panel(), buttons::kHireSpecial); }
    bool Close() { return Press(panel(), buttons::kClose); }

    // The profiles shown in an area, top first.
    static std::vector<ManagerProfile*> Shown(const engine::Object& area) {
        std::vector<ManagerProfile*> shown;
        for (std::size_t i = 0; i < area.ChildCount(); ++i) {
            const engine::Object& child = area.Child(i);
            // Entries not in use stay in the area as inactive children, so they are left out. An
            // active child has to carry a ManagerItem, because its profile is read straight from
            // it.
            if (child.activeSelf()) {
                shown.push_back(child.GetComponent<ManagerItem>()->profile);
            }
        }
        return shown;
    }
    std::vector<ManagerProfile*> Assigned() { return Shown(*popup().assignContent); }
    std::vector<ManagerProfile*> Roster() { return Shown(*popup().unassignContent); }
    engine::Object& Entry(const engine::Object& area, std::size_t index) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < area.ChildCount(); ++i) {
            // The counter moves only on active children, since && does not evaluate its right side
            // for inactive ones. With children inactive, active, active, index 1 gives the third
            // child.
            if (area.Child(i).activeSelf() && n++ == index) {
                return area.Child(i);
            }
        }
        // This records the failure without leaving the test. A reference must still be returned,
        // so the first child is handed back.
        ADD_FAILURE() << "no entry " << index;
        return area.Child(0);
    }
    // The price of the next kitchen hire when `hired` were made before it: 500 for 0, 1250 for 1
    // and 3125 for 2, each 2.5 times the one before.
    double KitchenPrice(int hired) const {
        return GameProcess::Instance().GetManagerPrice(hired, Location::Kitchen);
    }
};

TEST_F(ManagerPanelTest, HiringIntoAnEmptySlotSeatsTheManagerAndStartsTheCooks) {
    Start(10000.0);
    ASSERT_TRUE(OpenFloor(1));
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_TRUE(Assigned().empty());
    EXPECT_EQ(popup().managerPriceText->text(), "500");
    EXPECT_EQ(popup().hireManagerButton->sprite, sprites::kButtonGreen);

    ASSERT_TRUE(Hire());
    ASSERT_EQ(played().profile.size(), 1u);
    ManagerProfile& hired = played().profile[0];
    EXPECT_TRUE(hired.assign);
    EXPECT_EQ(hired.location, Location::Kitchen);
    EXPECT_EQ(hired.kitchenFloor, 1);
    EXPECT_EQ(hired.price, 500.0);
    EXPECT_EQ(played().kitchenRecruitment, 1);
    EXPECT_EQ(db().cash, 9500.0);
    ManagerController& slot = *floor(1).managerController;
    EXPECT_TRUE(slot.hasManager);
    // The slot points at the element of the saved list itself, so a change made through the slot
    // is a change to the saved game.
    EXPECT_EQ(slot.managerProfile, &hired);
    EXPECT_FALSE(floor(0).managerController->hasManager);
    EXPECT_EQ(Assigned(), std::vector<ManagerProfile*>{&hired});
    EXPECT_TRUE(Roster().empty());

    // The entry tells who the manager is and what the skill does.
    const GameProcess& rules = GameProcess::Instance();
    const ManagerItem& entry = *Entry(*popup().assignContent, 0).GetComponent<ManagerItem>();
    EXPECT_TRUE(entry.assignedLayout->activeSelf());
    EXPECT_FALSE(entry.unassignLayout->activeSelf());
    EXPECT_EQ(entry.experienceText->text(), ManagerItem::ExperienceName(hired.experience));
    EXPECT_EQ(entry.experienceText->color, rules.GetManagerTextColor(hired.experience));
    EXPECT_EQ(entry.avatarImage->sprite, rules.GetManagerAvatarSprite(hired.experience));
    EXPECT_EQ(entry.skillImage->sprite, rules.GetManagerSkillSprite(hired.skill, true));
    EXPECT_EQ(entry.durationText->text(),
              "Lasts " + GameUtilities::DateTime::Convert(
                             rules.GetManagerSkillDuration(hired.experience, hired.skill)));
    // The test does not fix which skill the hire brings, so the expected wording is chosen from
    // the profile. A strength of 30 would read "-30% upgrade cost" for the cost skill, a strength
    // of 2 "x2 walking speed" for the walking one.
    const std::string strength =
        std::to_string(rules.GetManagerSkillEffective(hired.experience, hired.skill));
    EXPECT_EQ(entry.effectiveText->text(),
              hired.skill == ManagerSkill::UpgradeCost    ? "-" + strength + "% upgrade cost"
              : hired.skill == ManagerSkill::WalkingSpeed ? "x" + strength + " walking speed"
                                                          : "x" + strength + " cooking speed");
    // One step of the app runs between the hire and this check, giving the cooks an update in
    // which to leave their idle state.
    app.Step();
    for (const TransporterController* cook : floor(1).transporterController) {
        EXPECT_FALSE(cook->isIdle);
    }
    // The charge redrew the next price at once.
    EXPECT_EQ(popup().managerPriceText->text(), GameUtilities::Currencies::Convert(KitchenPrice(1)));
}

TEST_F(ManagerPanelTest, EveryHireRaisesThePriceAndAnOccupiedSlotSendsNewcomersToTheRoster) {
    Start(1e6);
    ASSERT_TRUE(OpenFloor(0));
    double cash = db().cash;
    // Follows the cash by hand: 1000000 - 500 - 1250 - 3125 leaves 995125. KitchenPrice gets the
    // number of hires made before this one, so n = 0 asks for the first price.
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(Hire());
        cash -= KitchenPrice(n);
        EXPECT_EQ(db().cash, cash) << n;
        EXPECT_EQ(played().profile[static_cast<std::size_t>(n)].price, KitchenPrice(n));
    }
    ManagerProfile& first = played().profile[0];
    ManagerProfile& second = played().profile[1];
    ManagerProfile& third = played().profile[2];
    EXPECT_EQ(Assigned(), std::vector<ManagerProfile*>{&first});
    EXPECT_EQ(Roster(), (std::vector<ManagerProfile*>{&third, &second}));
    EXPECT_FALSE(second.assign);

    // A special hire costs nothing, is never a junior, and still counts as a hire.
    for (int n = 0; n < 25; ++n) {
        // The test does not fix the experience either, so a single hire that is no junior would
        // say little; 25 in a row say more.
        ASSERT_TRUE(HireSpecial());
        const ManagerProfile& special = played().profile.back();
        EXPECT_NE(special.experience, Experience::Junior);
        EXPECT_EQ(special.price, managers::kNoPrice);
        EXPECT_FALSE(special.assign);
    }
    EXPECT_EQ(db().cash, cash);
    // 3 paid hires plus 25 special ones, so the next price is the one for 28.
    EXPECT_EQ(played().kitchenRecruitment, 28);
    EXPECT_EQ(Roster().front(), &played().profile.back());

    // The price after a special hire shows at the next opening of the panel.
    ASSERT_TRUE(Close());
    // The floors share one count: the hires were made on floor 0, yet the panel of floor 1 shows
    // the price after 28 of them.
    ASSERT_TRUE(OpenFloor(1));
    EXPECT_EQ(popup().managerPriceText->text(), GameUtilities::Currencies::Convert(KitchenPrice(28)));
    // Another kind of station counts its own hires.
    ASSERT_TRUE(Close());
    ASSERT_TRUE(OpenElevator());
    EXPECT_EQ(
        popup().managerPriceText->text(),
        GameUtilities::Currencies::Convert(GameProcess::Instance().GetManagerPrice(0, Location::Elevator)));
    // Waiting managers are listed by kind of station, so the 27 kitchen managers on the roster do
    // not appear at the elevator.
    EXPECT_TRUE(Roster().empty());
}

TEST_F(ManagerPanelTest, TooLittleCashHiresNobodyAndTheStepIsNotDone) {
    // One short of the first price of 500, and with step 5 still open so that the opening below
    // can finish it.
    Start(499.0, {1, 2, 3, 4});
    ASSERT_TRUE(OpenFloor(0));  // T5: the panel step
    EXPECT_TRUE(popup().tutorial_6->activeSelf());
    EXPECT_EQ(popup().hireManagerButton->sprite, sprites::kButtonGrey);
    // The hint says what is missing and points at nothing the player cannot pay.
    EXPECT_EQ(popup().tutorial_6Text->text(), "$1 more to hire");
    EXPECT_FALSE(popup().tutorial_6Arrow->activeSelf());
    // The grey button still takes the press, so Press succeeds. The hire behind it refuses and
    // leaves list, cash, count and step as they were.
    ASSERT_TRUE(Hire());
    EXPECT_TRUE(played().profile.empty());
    EXPECT_EQ(db().cash, 499.0);
    EXPECT_EQ(played().kitchenRecruitment, 0);
    EXPECT_FALSE(GameManager::IsDoneTutorial(managers::kTutorialHire));
    EXPECT_TRUE(popup().tutorial_6->activeSelf());

    // Cash that arrives while the panel is open turns the button green, and the hint points at it.
    scene.gameManager->SetCash(1.0);
    // SetCash added its argument, so the cash is now 499 + 1 = 500. That equals the price, so
    // having exactly enough must do.
    EXPECT_EQ(popup().hireManagerButton->sprite, sprites::kButtonGreen);
    EXPECT_EQ(popup().tutorial_6Text->text(), strings::kManagerHintHire);
    EXPECT_TRUE(popup().tutorial_6Arrow->activeSelf());
    ASSERT_TRUE(Hire());
    EXPECT_EQ(played().profile.size(), 1u);
    EXPECT_TRUE(GameManager::IsDoneTutorial(managers::kTutorialHire));
    EXPECT_FALSE(popup().tutorial_6->activeSelf());
    EXPECT_FALSE(popup().hireSpecialButton->activeSelf());
}

// A hire from anywhere ends both manager steps: no hint stays to ask for what was done.
TEST_F(ManagerPanelTest, AnyHireEndsTheManagerStepsAndTheirHints) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> done;
        bool elevatorPanel;
        bool special;
    };
    // In the first case the opening step is already done and a special hire has to finish the
    // other. In the second neither is done, and a hire at the elevator must finish both, though
    // the hint stands at a floor.
    const std::vector<Case> cases = {
        {"the free hire on the floor's panel", {1, 2, 3, 4, 5}, false, true},
        {"a hire on the elevator's panel", {1, 2, 3, 4}, true, false},
    };
    for (const Case& c : cases) {
        Start(1e9, c.done);
        ASSERT_TRUE(c.elevatorPanel ? OpenElevator() : OpenFloor(0)) << c.name;
        ASSERT_TRUE(c.special ? HireSpecial() : Hire()) << c.name;
        EXPECT_TRUE(GameManager::IsDoneTutorial(managers::kTutorialOpenPanel)) << c.name;
        EXPECT_TRUE(GameManager::IsDoneTutorial(managers::kTutorialHire)) << c.name;
        EXPECT_FALSE(popup().tutorial_6->activeSelf()) << c.name;
        EXPECT_FALSE(floor(0).tutorial_5->activeSelf()) << c.name;
        // A later sale does not bring the floor's hint back.
        ASSERT_TRUE(Close());
        scene.restaurant->SetCash(10.0);
        EXPECT_FALSE(floor(0).tutorial_5->activeSelf()) << c.name;
        // The next case starts a scene of its own, so the used one has to go first.
        app.UnloadScene(*scene.scene);
    }
}

TEST_F(ManagerPanelTest, TheRosterListsTheSameManagersNewestFirstAfterReopening) {
    Start();
    ASSERT_TRUE(OpenFloor(0));
    for (int n = 0; n < 4; ++n) {
        ASSERT_TRUE(Hire());
    }
    const std::vector<ManagerProfile*> before = Roster();
    // Four hires on one floor: the first is seated and three wait.
    ASSERT_EQ(before.size(), 3u);
    // Kept to tell later whether reopening reuses the entries or makes more.
    const std::size_t entries = popup().profileItem.size();
    ASSERT_TRUE(Close());
    // Four hires and one closing have led to a single save.
    EXPECT_EQ(link.saves, 1);
    EXPECT_TRUE(Assigned().empty());
    EXPECT_TRUE(Roster().empty());
    EXPECT_EQ(popup().kitchen, nullptr);

    // The roster of a kitchen holds every floor's waiting managers; entries are reused.
    ASSERT_TRUE(OpenFloor(1));
    // Addresses are compared, so this holds only if the same profiles come back in the same order.
    // They were hired on floor 0, yet floor 1 lists them beside its own empty slot.
    EXPECT_EQ(Roster(), before);
    EXPECT_TRUE(Assigned().empty());
    EXPECT_EQ(popup().profileItem.size(), entries);
    EXPECT_EQ(popup().rosterScroll->offset(), managers::kRosterScrollStart);
}

TEST_F(ManagerPanelTest, AssigningToAnOccupiedSlotSendsThePresentManagerBackWithAFullCooldown) {
    Start();
    ASSERT_TRUE(OpenFloor(0));
    ASSERT_TRUE(Hire());
    ASSERT_TRUE(Hire());
    ManagerProfile& present = played().profile[0];
    ManagerProfile& newcomer = played().profile[1];
    ManagerController& slot = *floor(0).managerController;

    // The present manager's skill runs, from its entry.
    ASSERT_TRUE(Press(Entry(*popup().assignContent, 0), buttons::kActivate));
    EXPECT_EQ(present.state, ManagerState::Boosting);
    EXPECT_EQ(Entry(*popup().assignContent, 0).GetComponent<ManagerItem>()->skillImage->sprite,
              GameProcess::Instance().GetManagerSkillSprite(present.skill, false));
    // The swap comes two seconds after the skill was started, and the cooldown checked below is
    // still the full one, with nothing taken off for that time.
    app.StepSeconds(2);

    ASSERT_TRUE(Press(Entry(*popup().unassignContent, 0), buttons::kAssign));
    EXPECT_EQ(slot.managerProfile, &newcomer);
    EXPECT_TRUE(newcomer.assign);
    EXPECT_EQ(newcomer.kitchenFloor, 0);
    EXPECT_FALSE(present.assign);
    EXPECT_EQ(present.state, ManagerState::Cooldown);
    EXPECT_EQ(present.remainingTime,
              GameProcess::Instance().GetManagerSkillCooldown(present.experience, present.skill));
    EXPECT_EQ(Assigned(), std::vector<ManagerProfile*>{&newcomer});
    EXPECT_EQ(Roster(), std::vector<ManagerProfile*>{&present});
    const BoostController& boost = *floor(0).boostController;
    // These are the values without a boost: nothing off the upgrade cost and both factors at 1.
    // The skill's effect must go when its manager leaves, or the floor would keep a boost from
    // someone no longer seated.
    EXPECT_EQ(boost.upgradeCostReduced, 0);
    EXPECT_EQ(boost.walkingSpeedBoost, 1.0f);
    EXPECT_EQ(boost.cookingSpeedBoost, 1.0f);

    // Unassigning empties the slot and the manager waits on the roster.
    ASSERT_TRUE(Press(Entry(*popup().assignContent, 0), buttons::kUnassign));
    EXPECT_FALSE(slot.hasManager);
    EXPECT_FALSE(newcomer.assign);
    EXPECT_TRUE(Assigned().empty());
    EXPECT_EQ(Roster(), (std::vector<ManagerProfile*>{&newcomer, &present}));
}

TEST_F(ManagerPanelTest, SellingRefundsHalfOrAllOfThePriceAndForgetsTheManager) {
    Start(1e6);
    ASSERT_TRUE(OpenFloor(0));
    ASSERT_TRUE(Hire());  // seated: 500
    ASSERT_TRUE(Hire());  // roster: 1250
    ASSERT_TRUE(Hire());  // roster: 3125
    ManagerProfile* seated = &played().profile[0];
    // Read after the three hires, so the sums below count the refunds alone.
    const double cash = db().cash;

    // A seated manager has no sell button, and is not for sale by any other way either.
    EXPECT_FALSE(Press(Entry(*popup().assignContent, 0), buttons::kSell));
    // Both calls go past the missing button, and the sale window must stay closed after them.
    Entry(*popup().assignContent, 0).GetComponent<ManagerItem>()->Sell();
    popup().SellConfirm(*seated, Entry(*popup().assignContent, 0));
    EXPECT_FALSE(popup().sellManager->popup->activeSelf());

    // The newest (3125) first: half of it, rounded half to even.
    ASSERT_TRUE(Press(Entry(*popup().unassignContent, 0), buttons::kSell));
    engine::Object& sale = *popup().sellManager->popup;
    EXPECT_TRUE(sale.activeSelf());
    EXPECT_EQ(popup().sellManager->price->text(), GameUtilities::Currencies::Convert(3125.0));
    // Each answer names the cash it pays.
    EXPECT_EQ(popup().sellManager->halfLabel->text(),
              "Sell for $" + GameUtilities::Currencies::Convert(1562.0));
    EXPECT_EQ(popup().sellManager->fullLabel->text(), "Ad: $" + GameUtilities::Currencies::Convert(3125.0));
    ASSERT_TRUE(Press(sale, buttons::kSellHalf));
    EXPECT_FALSE(sale.activeSelf());
    EXPECT_EQ(db().cash, cash + 1562.0);
    EXPECT_EQ(played().profile.size(), 2u);
    EXPECT_EQ(Notification::instance->warning->text(),
              "Manager sold for " + GameUtilities::Currencies::Convert(1562.0) + "!");
    // Guards the entry asked for next: index 0 exists only while a manager is waiting.
    ASSERT_EQ(Roster().size(), 1u);

    ASSERT_TRUE(Press(Entry(*popup().unassignContent, 0), buttons::kSell));
    ASSERT_TRUE(Press(sale, buttons::kSellFull));
    // The advert answer pays the whole 1250, so the two sales together bring 2812.
    EXPECT_EQ(db().cash, cash + 1562.0 + 1250.0);
    EXPECT_EQ(played().profile.size(), 1u);
    // The slot holds this address, so selling managers hired later must not move the seated one.
    EXPECT_EQ(&played().profile[0], seated);
    EXPECT_TRUE(Roster().empty());
    EXPECT_EQ(Notification::instance->warning->text(), "Manager sold for 1.25K!");
    // Selling does not lower the price of the next hire.
    EXPECT_EQ(played().kitchenRecruitment, 3);

    // A sale closed without a choice sells nothing; a second press of a used sale does nothing.
    ASSERT_TRUE(Hire());
    ASSERT_TRUE(Press(Entry(*popup().unassignContent, 0), buttons::kSell));
    ASSERT_TRUE(Press(sale, buttons::kClose));
    // Called directly, since the window is closed. Closing has to drop the pending manager,
    // otherwise this late call would still sell it and leave one profile instead of two.
    popup().sellManager->Sell(true);
    EXPECT_EQ(played().profile.size(), 2u);
}

TEST_F(ManagerPanelTest, TheSlotsButtonsRunTheSkillAndTheHireNeedsAShownStation) {
    Start();
    // No station is shown: a hire does nothing, and the price falls back.
    popup().HireManagerApply(false);
    popup().HireManagerApply(true);
    EXPECT_TRUE(played().profile.empty());
    // With no station shown there is no hire count to take a price from, so the fallback is drawn.
    popup().OnCashChange(db().cash);
    EXPECT_EQ(popup().managerPriceText->text(), GameUtilities::Currencies::Convert(managers::kFallbackPrice));

    // A panel that has not taken the saved list yet takes it before it hires: the hire lands in
    // the saved game, not in a list of its own.
    popup().profile = nullptr;
    ASSERT_TRUE(OpenElevator());
    ASSERT_TRUE(Hire());
    EXPECT_EQ(popup().profile, &played().profile);
    ASSERT_EQ(played().profile.size(), 1u);
    ASSERT_TRUE(Close());
    // The panel is closed by now, so the skill is started from the station's own button and not
    // from an entry in the panel.
    ManagerController& slot = *scene.elevator->managerController;
    ASSERT_TRUE(slot.hasManager);
    EXPECT_EQ(slot.managerProfile->location, Location::Elevator);
    ASSERT_TRUE(Press(slot.object(), buttons::kActivate));
    EXPECT_EQ(slot.managerProfile->state, ManagerState::Boosting);
    // While the skill runs the button takes no press, so a boost cannot be started twice.
    EXPECT_FALSE(Press(slot.object(), buttons::kActivate));
}

// Each station's panel says whose managers it lists, and the hire step's hint shows on a
// floor's panel only, until the hire is done.
TEST_F(ManagerPanelTest, ThePanelNamesItsStationAndTheHireHintShowsOnAFloorsPanelOnly) {
    Start(1e9, {1, 2, 3, 4, 5});
    struct Case {
        const char* what;
        // Kept as a function because the opening has to happen inside the loop, after the case
        // before has closed its panel.
        std::function<bool()> open;
        const char* title;
        bool hint;
    };
    // A floor comes first and last, so the hint must come back after two panels that do not show
    // it.
    const std::vector<Case> cases = {
        {"floor 2", [this] { return OpenFloor(1); }, "Floor 2 managers", true},
        {"elevator", [this] { return OpenElevator(); }, "Elevator managers", false},
        {"restaurant", [this] { return Press(scene.restaurant->object(), buttons::kManager); },
         "Restaurant managers", false},
        {"floor 1", [this] { return OpenFloor(0); }, "Floor 1 managers", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.open());
        EXPECT_EQ(popup().titleText->text(), c.title);
        EXPECT_EQ(popup().tutorial_6->activeSelf(), c.hint);
        Close();
    }
    ASSERT_TRUE(OpenFloor(0));
    ASSERT_TRUE(Hire());
    EXPECT_FALSE(popup().tutorial_6->activeSelf());
    Close();
    // The hire was made on the first floor. The second floor's panel must drop the hint as well,
    // since the step is finished for the game and not per floor.
    ASSERT_TRUE(OpenFloor(1));
    EXPECT_FALSE(popup().tutorial_6->activeSelf());
}

}  // namespace
}  // namespace game
