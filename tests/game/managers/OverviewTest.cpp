/*
 * Opens the overview popup in a running scene and checks its rows against the stations they
 * describe. Start saves a prepared database and then starts the scene, and from there the tests
 * work through the same buttons a player would press. Rows are read from the live managers and
 * levels when the popup opens, and closing it discards them, so tests change the chain before
 * opening or between two openings.
 */
#include "game/managers/OverviewPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/chain/ChainFixture.h"
#include "game/data/ManagerProfile.h"
#include "game/managers/ManagerController.h"
#include "game/managers/OverviewItem.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/Sprites.h"

namespace game {
namespace {

// The real scene with three floors, the overview opened through its top-bar button.
class OverviewTest : public test::ChainScene {
  protected:
    // Builds an assigned Senior for a station, with a skill picked to suit it: cooking for a
    // floor, load for the elevator and the restaurant. The floor index starts at 0 and matters for
    // kitchens only. Start fills in lastActive later.
    static ManagerProfile Seated(Location where, ManagerState state, std::int32_t floor = 0) {
        ManagerProfile p;
        p.assign = true;
        p.location = where;
        p.kitchenFloor = floor;
        p.state = state;
        p.experience = Experience::Senior;
        p.skill = where == Location::Kitchen ? ManagerSkill::CookingSpeed : ManagerSkill::LoadExpansion;
        return p;
    }

    // The database has to be complete before it is saved, because the scene starts from that save.
    // Raising the third floor to level 4 gives one row a title that differs from the other
    // kitchens.
    void Start(const std::vector<ManagerProfile>& profiles) {
        Database d = WithFloors(3);
        d.played().kitchen[2].level = 4;
        for (const ManagerProfile& p : profiles) {
            d.played().profile.push_back(p);
        }
        // A cooldown begins now, so it is still running when the scene starts.
        for (ManagerProfile& p : d.played().profile) {
            p.lastActive = clock.NowText();
        }
        Save(d);
        // This method hides the inherited one of the same name, so the base class must be named in
        // the call.
        ChainScene::Start();
    }

    OverviewPopup& overview() { return *scene.overviewPopup; }
    bool Open() { return Press(*scene.hud, buttons::kOverview); }
    bool ActivateAll() { return Press(*overview().overviewPopup, buttons::kActivateAll); }
    const std::string& ButtonPicture() { return overview().activateButton->sprite; }
    static const std::string& Text(const engine::ui::Text* t) { return t->text(); }
};

TEST_F(OverviewTest, RowsStandElevatorRestaurantThenFloorsAndShowOnlyTitlesWithoutManagers) {
    Start({});
    ASSERT_TRUE(Open());
    EXPECT_TRUE(overview().overviewPopup->activeInHierarchy());

    const std::vector<OverviewItem*>& rows = overview().overviewItem;
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::string> titles = {"Elevator Lv. 1", "Restaurant Lv. 1", "Kitchen Lv. 1",
                                             "Kitchen Lv. 1", "Kitchen Lv. 4"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(rows[i]->title), titles[i]);  // two floors at one level share a title
        EXPECT_FALSE(rows[i]->assignLayout->activeSelf());
        EXPECT_TRUE(rows[i]->unassignLayout->activeSelf());
        EXPECT_EQ(Text(rows[i]->performance), "");
        // Rows 0 and 1 are the elevator and the restaurant, which have no floor number. The
        // kitchens begin at row 2.
        EXPECT_EQ(rows[i]->floorBadge->activeSelf(), i >= 2);
    }
    // Row 4 is the kitchen with index 2, and the badge counts from 1, so it reads 3.
    EXPECT_EQ(Text(rows[4]->floorText), "3");
    EXPECT_EQ(ButtonPicture(), sprites::kButtonGrey);

    // Only the floors add to the total.
    double total = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        total += floor(i).kitchenProperties.totalExtraction;
    }
    EXPECT_EQ(Text(overview().totalExtractionText), GameUtilities::Currencies::Convert(total) + "/s");
    // Beside it, what the restaurant sells: the top bar's figure, under its own caption.
    EXPECT_EQ(Text(overview().salesText), Text(manager().idleCashText));
    EXPECT_EQ(Text(overview().salesCaption), strings::kOverviewSales);
}

// Two managers are ready and one is cooling down. Activating them together must start the two,
// leave the third alone and turn the button grey, since nobody is ready any more.
TEST_F(OverviewTest, ActivateAllStartsTheReadyManagersOnlyAndOnce) {
    Start({Seated(Location::Elevator, ManagerState::Ready),
           Seated(Location::Kitchen, ManagerState::Cooldown, 1),
           Seated(Location::Kitchen, ManagerState::Ready, 2)});
    ManagerProfile& elevatorManager = *elevator().managerController->managerProfile;
    ManagerProfile& cooling = *floor(1).managerController->managerProfile;
    ManagerProfile& kitchenManager = *floor(2).managerController->managerProfile;
    ASSERT_EQ(cooling.state, ManagerState::Cooldown);

    ASSERT_TRUE(Open());
    const std::vector<OverviewItem*>& rows = overview().overviewItem;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[0]->assignLayout->activeSelf());
    EXPECT_FALSE(rows[1]->assignLayout->activeSelf());  // the restaurant has no manager
    EXPECT_EQ(Text(rows[0]->performance),
              GameUtilities::Currencies::Convert(elevator().elevatorProperties.transportation) + "/s");
    EXPECT_EQ(Text(rows[0]->experience), "Senior");
    EXPECT_EQ(ButtonPicture(), sprites::kButtonGreen);

    ASSERT_TRUE(ActivateAll());
    EXPECT_EQ(elevatorManager.state, ManagerState::Boosting);
    EXPECT_EQ(kitchenManager.state, ManagerState::Boosting);
    EXPECT_EQ(cooling.state, ManagerState::Cooldown);
    EXPECT_EQ(ButtonPicture(), sprites::kButtonGrey);
    // The row changes its skill picture while the popup stays open, without being rebuilt.
    EXPECT_EQ(rows[0]->skillImage->sprite,
              scene.gameProcess->GetManagerSkillSprite(elevatorManager.skill, false));

    // A second press finds nobody ready: the running boosts are not restarted.
    const std::int32_t full = elevatorManager.remainingTime;
    // The countdown must drop first. Right after activation a restarted boost would show the same
    // remaining time as one left alone, and the second press would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return elevatorManager.remainingTime < full; }, 2.0));
    const std::int32_t left = elevatorManager.remainingTime;
    ASSERT_TRUE(ActivateAll());
    EXPECT_EQ(elevatorManager.remainingTime, left);
    EXPECT_EQ(cooling.state, ManagerState::Cooldown);
}

TEST_F(OverviewTest, AManagerUnseatedDuringTheGameShowsAsAStationWithout) {
    Start({Seated(Location::Restaurant, ManagerState::Ready)});
    // The manager is taken off after the scene has started, so the saved list still had one
    // seated. The row must follow the station as it is now.
    restaurant().managerController->ManagerUnassign();
    ASSERT_TRUE(Open());
    OverviewItem& row = *overview().overviewItem.at(1);
    EXPECT_EQ(Text(row.title), "Restaurant Lv. 1");
    EXPECT_FALSE(row.assignLayout->activeSelf());
    EXPECT_EQ(ButtonPicture(), sprites::kButtonGrey);
    row.ManagerActivate();  // nothing to activate, nothing breaks
}

TEST_F(OverviewTest, ClosingRemovesTheRowsAndSavesAndTheNextOpeningBuildsThemAfresh) {
    Start({Seated(Location::Elevator, ManagerState::Ready)});
    ASSERT_TRUE(Open());
    // The count is taken after opening, so the comparison below covers the saving done by closing
    // and nothing earlier.
    const int saves = link.saves;
    ASSERT_TRUE(Press(*overview().overviewPopup, buttons::kClose));
    EXPECT_FALSE(overview().overviewPopup->activeInHierarchy());
    EXPECT_TRUE(overview().overviewItem.empty());
    EXPECT_EQ(link.saves, saves + 1);
    // The list of rows is empty as soon as the popup closes, but the row objects are checked only
    // after a step, which gives the scene time to remove them.
    app.Step();
    EXPECT_EQ(overview().overviewContent->ChildCount(), 0u);

    // The next opening reads the chain as it is now: a floor bought meanwhile has its row.
    manager().UnlockKitchen();
    ASSERT_TRUE(Open());
    // Elevator, restaurant and four floors make six. Rows left over from the first opening would
    // push the number of children above that.
    EXPECT_EQ(overview().overviewItem.size(), 6u);
    EXPECT_EQ(overview().overviewContent->ChildCount(), 6u);
}

}  // namespace
}  // namespace game
