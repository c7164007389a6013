/*
 * Runs the kitchen, elevator and restaurant upgrade panels through the same checks, pressing their
 * buttons and comparing what they draw with the station's data and the game's rules. Build makes
 * the scene, and Panels then wraps each popup and its station in a Panel, so a test body can loop
 * over the three without knowing their types. From there a test sets level and cash, opens the
 * panel from the station, picks a step, buys, and reads texts, sprites and figures. A test that
 * changes config has to do so before Build, and Panels needs the stations that Build has made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/data/DataConstants.h"
#include "game/data/DataManager.h"
#include "game/data/ElevatorData.h"
#include "game/data/KitchenData.h"
#include "game/data/RestaurantData.h"
#include "game/panels/ElevatorPopup.h"
#include "game/panels/KitchenPopup.h"
#include "game/panels/PanelsConstants.h"
#include "game/panels/RestaurantPopup.h"
#include "game/panels/UpgradePanel.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/rules/RulesConstants.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameScene.h"

namespace game {
namespace {

using Form = UpgradePanel::Form;
using engine::ui::Text;

// One upgrade panel and its station, seen the same way for all three, so each behaviour is
// checked on every panel.
struct Panel {
    std::string name;
    Location location = Location::Kitchen;
    // The pointers lead into the scene that Build made, so a Panel must not be used beyond it.
    engine::Object* popup = nullptr;
    Text* title = nullptr;
    Text* nextLevel = nullptr;
    engine::ui::Picture* currentLevelFill = nullptr;
    engine::ui::Picture* nextLevelFill = nullptr;
    Text* bonusDiamond = nullptr;
    Text* levelNumber = nullptr;
    Text* upgradePrice = nullptr;
    engine::ui::Picture* upgradeButton = nullptr;
    std::string enableSprite, disableSprite;
    // The marker that moves onto the chosen step. Its position is compared with that of an entry
    // in `selection`, which is indexed by constants such as panels::kStep10Index.
    engine::Object* handle = nullptr;
    std::vector<engine::Object*> selection;
    // Index i has to mean the same figure in `current`, `next`, `forms` and values(), because the
    // tests walk them side by side. The elevator has four rows, the other two panels have five.
    std::vector<Text*> current, next;
    std::vector<Form> forms;
    // Points into the station's live data, so a test sees the level change with a purchase and can
    // also write one through SetLevel.
    std::int32_t* level = nullptr;
    // Stays 0 for the elevator and the restaurant, which have no floor to give.
    std::int32_t floor = 0;
    engine::Object* station = nullptr;  // carries the level button
    Text* stationLevelText = nullptr;
    std::function<void()> applyLevel;             // the station takes on a level set by hand
    std::function<std::vector<double>()> values;  // the station's figures, in row order
};

// A template, because it needs nothing but members of these names, whatever the popup's type. What
// differs between the panels, their rows and their station, is filled in by Panels.
template <class Popup>
void Common(Panel& p, Popup& popup) {
    p.popup = popup.popup;
    p.title = popup.title;
    p.nextLevel = popup.nextLevel;
    p.currentLevelFill = popup.currentLevelFill;
    p.nextLevelFill = popup.nextLevelFill;
    p.bonusDiamond = popup.bonusDiamond;
    p.levelNumber = popup.levelNumber;
    p.upgradePrice = popup.upgradePrice;
    p.upgradeButton = popup.upgradeButton;
    p.enableSprite = popup.enableSprite;
    p.disableSprite = popup.disableSprite;
    p.handle = popup.handle;
    p.selection = popup.selection;
}

class UpgradePanelTest : public test::GameFixture {
  protected:
    UpgradePanelTest() : GameFixture(3) {}

    // Builds the game scene with `config`, starts it and opens the first kitchen floor.
    void Build() {
        scene = GameScene::Build(app, config);
        // The built scene runs one step before a floor is unlocked, and another before that floor
        // is fetched, since at(0) requires it to exist.
        app.Step();
        scene.gameManager->UnlockKitchen();
        app.Step();
        kitchen = scene.gameManager->kitchenController.at(0);
    }

    std::vector<Panel> Panels() {
        // Sized at once, because k, e and r below refer to elements, and growing the vector later
        // would leave them dangling.
        std::vector<Panel> panels(3);
        Panel& k = panels[0];
        KitchenPopup& kp = *scene.kitchenPopup;
        Common(k, kp);
        k.name = "kitchen";
        k.location = Location::Kitchen;
        k.current = {kp.currentTotal, kp.currentTransporter, kp.currentCapacity, kp.currentWorking,
                     kp.currentSpeed};
        k.next = {kp.nextTotal, kp.nextTransporter, kp.nextCapacity, kp.nextWorking, kp.nextSpeed};
        k.forms = {Form::PerSecond, Form::Integer, Form::Short, Form::PerSecond, Form::Speed};
        // A local pointer, so that the functions below capture the floor by value and do not
        // depend on locals that end with this method.
        KitchenController* floor = kitchen;
        k.level = &floor->kitchenData->level;
        k.floor = floor->kitchenData->floor;
        k.station = &floor->object();
        k.stationLevelText = floor->levelText;
        k.applyLevel = [floor] { floor->Upgrade(); };
        k.values = [floor] {
            const KitchenProperties& q = floor->kitchenProperties;
            // The order follows the rows in `current`, total first. The cast is needed because a
            // braced list of doubles refuses an integer variable.
            return std::vector<double>{q.totalExtraction, static_cast<double>(q.transporter),
                                       q.transporterCapacity, q.workingSpeed, q.walkingSpeed};
        };

        Panel& e = panels[1];
        ElevatorPopup& ep = *scene.elevatorPopup;
        Common(e, ep);
        e.name = "elevator";
        e.location = Location::Elevator;
        e.current = {ep.currentTotal, ep.currentLoad, ep.currentLoading, ep.currentSpeed};
        e.next = {ep.nextTotal, ep.nextLoad, ep.nextLoading, ep.nextSpeed};
        // There is no Integer row here, since the elevator has no count such as cooks or waiters.
        e.forms = {Form::PerSecond, Form::Short, Form::PerSecond, Form::Speed};
        ElevatorController* elevator = scene.elevator;
        e.level = &elevator->elevatorData->level;
        e.station = &elevator->object();
        e.stationLevelText = elevator->levelText;
        e.applyLevel = [elevator] { elevator->Upgrade(); };
        e.values = [elevator] {
            const ElevatorProperties& q = elevator->elevatorProperties;
            return std::vector<double>{q.transportation, q.load, q.loadingSpeed, q.movementSpeed};
        };

        Panel& r = panels[2];
        RestaurantPopup& rp = *scene.restaurantPopup;
        Common(r, rp);
        r.name = "restaurant";
        r.location = Location::Restaurant;
        r.current = {rp.currentTotal, rp.currentWaiter, rp.currentLoadPerWaiter, rp.currentLoading,
                     rp.currentSpeed};
        r.next = {rp.nextTotal, rp.nextWaiter, rp.nextLoadPerWaiter, rp.nextLoading, rp.nextSpeed};
        r.forms = {Form::PerSecond, Form::Integer, Form::Short, Form::PerSecond, Form::Speed};
        RestaurantController* restaurant = scene.restaurant;
        r.level = &restaurant->restaurantData->level;
        r.station = &restaurant->object();
        r.stationLevelText = restaurant->levelText;
        r.applyLevel = [restaurant] { restaurant->Upgrade(); };
        r.values = [restaurant] {
            const RestaurantProperties& q = restaurant->restaurantProperties;
            return std::vector<double>{q.transportation, static_cast<double>(q.waiter), q.loadPerWaiter,
                                       q.loadingSpeed, q.walkingSpeed};
        };
        return panels;
    }

    // Returns void because the ASSERT macros need it. A failed one leaves only this helper, and
    // the calling test goes on with its next line.
    static void Press(engine::Object& root, std::string_view name) {
        engine::Object* o = root.FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Click()) << name;
    }
    static void Open(const Panel& p) { Press(*p.station, buttons::kLevel); }
    // Writes the level straight into the data, without the panel. The call after it is needed
    // because the station's figures would otherwise still be those of the old level.
    static void SetLevel(const Panel& p, std::int32_t level) {
        *p.level = level;
        p.applyLevel();
    }

    Database& database() { return scene.dataManager->database; }
    const GameProcess& rules() const { return *scene.gameProcess; }
    // Brings the cash to the given amount. The game manager takes a change and not a total, so
    // with 30 in hand SetCash(100) passes 70. That change also redraws a panel that is shown.
    void SetCash(double cash) { scene.gameManager->SetCash(cash - database().cash); }
    // Counts from the level the station has now: asked before a purchase it gives the cost, asked
    // after it the next price.
    double Price(const Panel& p, std::int32_t steps) const {
        return rules().GetUpgradePrice(*p.level, steps, 0, p.location, p.floor);
    }
    // Goes through the whole list of played sounds, so a test compares with an earlier count
    // rather than with a fixed number.
    std::size_t Sounds(std::string_view clip) const {
        std::size_t n = 0;
        for (const auto& played : scene.soundManager->soundSource->played()) {
            n += played.clip == clip ? 1u : 0u;
        }
        return n;
    }

    GameScene scene;
    // The first floor, null until Build has unlocked it.
    KitchenController* kitchen = nullptr;
};

TEST_F(UpgradePanelTest, PanelsAreHiddenAtStartAndCloseWithTheirButton) {
    Build();
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(p.popup->activeSelf());
        Open(p);
        EXPECT_TRUE(p.popup->activeSelf());
        // The level is the last word of the title: rfind finds the last space and the text behind
        // it is compared, so a title ending in " 12" gives "12".
        EXPECT_EQ(p.title->text().substr(p.title->text().rfind(' ') + 1), std::to_string(*p.level));
        Press(*p.popup, buttons::kClose);
        EXPECT_FALSE(p.popup->activeSelf());
    }
}

TEST_F(UpgradePanelTest, AtTheMaximumLevelNothingIsForSaleAndAStepOnlyMovesTheMarker) {
    Build();
    // A saved level past the maximum (a tuning that lowered it) counts as the top as well.
    for (const std::int32_t above : {0, 3}) {
        for (const Panel& p : Panels()) {
            SCOPED_TRACE(p.name + " +" + std::to_string(above));
            // With `above` at 3 the level lies three past the maximum, which a panel testing for
            // equality alone would miss.
            const std::int32_t max = rules().GetMaxLevel(p.location) + above;
            SetLevel(p, max);
            // So much cash that the price cannot be the reason for a refusal.
            SetCash(1e300);
            Open(p);
            for (Text* t : p.next) {
                EXPECT_EQ(t->text(), strings::kPanelMaxText);
            }
            EXPECT_EQ(p.levelNumber->text(), strings::kPanelMaxText);
            EXPECT_EQ(p.upgradePrice->text(), strings::kPanelMaxPrice);
            EXPECT_EQ(p.upgradeButton->sprite, p.disableSprite);

            const std::int32_t diamonds = database().diamond;
            // The button still takes the press though it is drawn disabled, so the refusal has to
            // come from the purchase behind it.
            Press(*p.popup, buttons::kUpgrade);
            EXPECT_EQ(*p.level, max);
            EXPECT_EQ(database().cash, 1e300);
            EXPECT_EQ(database().diamond, diamonds);

            // A marker text: if the step press drew the panel again, the title would be
            // overwritten.
            p.title->SetText("as drawn");
            Press(*p.popup, buttons::kStep10);
            EXPECT_EQ(p.handle->transform().Position(),
                      p.selection[panels::kStep10Index]->transform().Position());
            EXPECT_EQ(p.title->text(), "as drawn");
            // Put back because the chosen step outlives the closing, and the second round opens
            // the same panels.
            Press(*p.popup, buttons::kStep1);
            Press(*p.popup, buttons::kClose);
        }
    }
}

TEST_F(UpgradePanelTest, APurchaseRedrawsThePanelOnceAndTheLastLevelShowsTheTop) {
    // The cash change of a purchase redraws a shown panel; the purchase of the last level is
    // not redrawn by it and must still show the top.
    Build();
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        const std::int32_t max = rules().GetMaxLevel(p.location);
        // From max - 2 the purchase ends at max - 1, where one level is still for sale. From max -
        // 1 it ends at the maximum, where none is.
        for (const std::int32_t from : {max - 2, max - 1}) {
            SetLevel(p, from);
            SetCash(1e300);
            Open(p);
            Press(*p.popup, buttons::kStep1);
            Press(*p.popup, buttons::kUpgrade);
            ASSERT_EQ(*p.level, from + 1);
            EXPECT_EQ(p.title->text().substr(p.title->text().rfind(' ') + 1), std::to_string(from + 1));
            if (from + 1 == max) {
                EXPECT_EQ(p.levelNumber->text(), strings::kPanelMaxText);
                EXPECT_EQ(p.upgradePrice->text(), strings::kPanelMaxPrice);
                EXPECT_EQ(p.upgradeButton->sprite, p.disableSprite);
            } else {
                // Price now starts from the level just reached, so this is the price of the next
                // level and not of the one bought.
                EXPECT_EQ(p.upgradePrice->text(), GameUtilities::Currencies::Convert(Price(p, 1)));
                EXPECT_EQ(p.upgradeButton->sprite, p.enableSprite);
            }
            Press(*p.popup, buttons::kClose);
        }
    }
}

TEST_F(UpgradePanelTest, AsManyAsTheCashPaysForShowsTheUnitStepWhenItPaysForNone) {
    Build();
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        const std::int32_t start = *p.level;
        SetCash(0.0);
        Open(p);
        // Without cash the max step can pay for 0 levels. The panel must then show a count of 1
        // with the price of that level, and a disabled button.
        Press(*p.popup, buttons::kStepMax);
        EXPECT_EQ(p.handle->transform().Position(),
                  p.selection[panels::kStepMaxIndex]->transform().Position());
        EXPECT_EQ(p.levelNumber->text(), std::string(strings::kPanelLevelCountPrefix) + "1");
        EXPECT_EQ(p.upgradePrice->text(), GameUtilities::Currencies::Convert(Price(p, panels::kUnitStep)));
        EXPECT_EQ(p.upgradeButton->sprite, p.disableSprite);
        Press(*p.popup, buttons::kUpgrade);
        EXPECT_EQ(*p.level, start);

        // Cash for exactly three levels buys three, and the panel redraws as the cash arrives.
        SetCash(Price(p, 3));
        EXPECT_EQ(p.levelNumber->text(), std::string(strings::kPanelLevelCountPrefix) + "3");
        EXPECT_EQ(p.upgradeButton->sprite, p.enableSprite);
        Press(*p.popup, buttons::kUpgrade);
        EXPECT_EQ(*p.level, start + 3);
        // Exactly 0 is expected: the cash went from 0 to the price itself, and the purchase takes
        // the same value away again, so no rounding is left over.
        EXPECT_EQ(database().cash, 0.0);
        Press(*p.popup, buttons::kClose);
    }
}

TEST_F(UpgradePanelTest, AFixedStepPastTheMaximumIsShownUnavailableAndRefused) {
    Build();
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        const std::int32_t max = rules().GetMaxLevel(p.location);
        // Five levels remain, so a step of 10 would end five past the maximum.
        const std::int32_t level = max - 5;
        SetLevel(p, level);
        SetCash(1e300);
        Open(p);
        // Marker texts: where they are still standing after the step is chosen, the panel has not
        // written the field for a purchase it cannot make.
        for (Text* t : p.next) {
            t->SetText("before");
        }
        p.levelNumber->SetText("before");
        p.upgradePrice->SetText("before");

        Press(*p.popup, buttons::kStep10);
        EXPECT_EQ(p.upgradeButton->sprite, p.disableSprite);
        for (Text* t : p.next) {
            EXPECT_EQ(t->text(), "before");
        }
        EXPECT_EQ(p.levelNumber->text(), "before");
        EXPECT_EQ(p.upgradePrice->text(), "before");
        // The milestone bar and the diamonds are those of level + 10.
        const std::int32_t last = rules().GetLastBonusAtLevel(level, p.location);
        const std::int32_t next = rules().GetNextBonusAtLevel(level, p.location);
        // The fill divides by the distance between two milestones, so there must be a next one.
        // With level 120, last 100 and next 200, the bar for level 130 is 30 / 100 = 0.3.
        ASSERT_NE(next, rules::kNoneNext);
        EXPECT_FLOAT_EQ(p.nextLevelFill->fillAmount,
                        static_cast<float>(static_cast<double>(level + 10 - last) / (next - last)));
        const std::int32_t diamonds = rules().GetDiamondBonus(level + 10, level, p.location);
        EXPECT_EQ(p.bonusDiamond->text(),
                  std::string(strings::kPanelDiamondPrefix) + std::to_string(diamonds));
        EXPECT_EQ(p.bonusDiamond->object().activeSelf(), diamonds > 0);

        const std::int32_t diamondsBefore = database().diamond;
        // Refused although the cash would pay for it: a fixed step is not cut down to the five
        // levels that are left.
        Press(*p.popup, buttons::kUpgrade);
        EXPECT_EQ(*p.level, level);
        EXPECT_EQ(database().cash, 1e300);
        EXPECT_EQ(database().diamond, diamondsBefore);

        // Five levels are left, so the unit step still sells.
        Press(*p.popup, buttons::kStep1);
        Press(*p.popup, buttons::kUpgrade);
        EXPECT_EQ(*p.level, level + 1);
        Press(*p.popup, buttons::kClose);
    }
}

TEST_F(UpgradePanelTest, WithNoMilestoneAboveBothBarsAreFullAndNoDiamondsShow) {
    // Done before Build, which makes the scene from config.
    for (auto* section : {&config.kitchen.bonus, &config.elevator.bonus, &config.restaurant.bonus}) {
        section->resize(2);  // milestones at the first two levels only
    }
    Build();
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        // Five levels above the kitchen's last milestone. The same level serves the three panels,
        // so the last milestones of the elevator and the restaurant must lie below it too.
        const std::int32_t level = config.kitchen.bonus.back().level + 5;
        SetLevel(p, level);
        Open(p);
        EXPECT_EQ(p.nextLevel->text(), strings::kPanelNoMilestone);
        EXPECT_EQ(p.currentLevelFill->fillAmount, panels::kNoMilestoneFill);
        EXPECT_EQ(p.nextLevelFill->fillAmount, panels::kNoMilestoneFill);
        EXPECT_FALSE(p.bonusDiamond->object().activeSelf());
        Press(*p.popup, buttons::kClose);
    }
}

TEST_F(UpgradePanelTest, TheDiamondLabelShowsOnlyForAPurchaseThatReachesAMilestone) {
    Build();
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        const std::int32_t first = rules().GetNextBonusAtLevel(*p.level, p.location);
        // The two bounds give the test its meaning: the next milestone must be out of reach of one
        // level but within ten. From level 1 it has to lie between 3 and 11.
        ASSERT_GT(first, *p.level + 1);
        ASSERT_LE(first, *p.level + 10);
        Open(p);
        EXPECT_FALSE(p.bonusDiamond->object().activeSelf());
        Press(*p.popup, buttons::kStep10);
        EXPECT_TRUE(p.bonusDiamond->object().activeSelf());
        EXPECT_EQ(p.bonusDiamond->text(),
                  std::string(strings::kPanelDiamondPrefix) +
                      std::to_string(rules().GetDiamondBonus(*p.level + 10, *p.level, p.location)));
        // Nothing was bought, so going back to one level puts the milestone out of reach again.
        Press(*p.popup, buttons::kStep1);
        EXPECT_FALSE(p.bonusDiamond->object().activeSelf());
        Press(*p.popup, buttons::kClose);
    }
}

TEST_F(UpgradePanelTest, AHiddenPanelIgnoresCashChangesAndAShownOneRedrawsWithoutASound) {
    Build();
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        SetCash(0.0);
        // A marker text on the closed panel. The cash then goes from 0 to 1e12, which would
        // rewrite the count if a hidden panel reacted.
        p.levelNumber->SetText("hidden");
        SetCash(1e12);
        EXPECT_EQ(p.levelNumber->text(), "hidden");

        SetCash(0.0);
        const std::size_t opened = Sounds(sounds::kPanelOpen);
        Open(p);
        EXPECT_EQ(Sounds(sounds::kPanelOpen), opened + 1);
        EXPECT_EQ(p.upgradeButton->sprite, p.disableSprite);
        Open(p);  // already shown: a refresh
        EXPECT_EQ(Sounds(sounds::kPanelOpen), opened + 1);

        // Exactly the price of one level, which must turn the button on without another opening.
        SetCash(Price(p, 1));
        EXPECT_EQ(p.upgradeButton->sprite, p.enableSprite);
        Press(*p.popup, buttons::kClose);
    }
}

TEST_F(UpgradePanelTest, APurchaseTakesThePricePaysTheDiamondsAndRaisesTheStationBeforeTheRedraw) {
    Build();
    // What the panels see when the price is taken, for the panel being watched.
    const Panel* watched = nullptr;
    // Empty until the first cash change under watch, so a later change in the same purchase cannot
    // overwrite what the first one saw.
    std::optional<std::int32_t> levelAtCharge, diamondsAtCharge;
    std::optional<std::string> stationTextAtCharge;
    // Runs inside the charge, so the values it copies tell what was already done by then. It
    // records only while `watched` is set, so the SetCash calls between purchases leave no trace.
    scene.gameManager->onCashChange.Add([&](double) {
        if (watched != nullptr && !levelAtCharge) {
            levelAtCharge = *watched->level;
            diamondsAtCharge = database().diamond;
            stationTextAtCharge = watched->stationLevelText->text();
        }
    });
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        const std::int32_t level = *p.level;
        const double price = Price(p, 10);
        const std::int32_t bonus = rules().GetDiamondBonus(level + 10, level, p.location);
        ASSERT_GT(bonus, 0);
        // The 5 on top must be what remains, which shows that the price and nothing else was
        // taken. The later comparison allows for the rounding in price + 5 - price.
        SetCash(price + 5.0);
        const std::int32_t diamonds = database().diamond;

        Open(p);
        Press(*p.popup, buttons::kStep10);
        // Resetting the level is enough, because it alone decides whether the listener records,
        // and the listener writes the three values together.
        levelAtCharge.reset();
        watched = &p;
        Press(*p.popup, buttons::kUpgrade);
        watched = nullptr;

        EXPECT_EQ(*p.level, level + 10);
        EXPECT_DOUBLE_EQ(database().cash, 5.0);
        EXPECT_EQ(database().diamond, diamonds + bonus);
        // A cash change redraws the shown panel, so level, diamonds and station label must be up
        // to date before the charge. With the price taken first, that redraw would show the old
        // level.
        EXPECT_EQ(levelAtCharge, level + 10);
        EXPECT_EQ(diamondsAtCharge, diamonds + bonus);
        EXPECT_EQ(stationTextAtCharge, std::string(strings::kLevelPrefix) + std::to_string(level + 10));
        EXPECT_EQ(scene.soundManager->soundSource->played().back().clip, sounds::kUpgrade);
        // The panel shows the station as it is now.
        EXPECT_EQ(p.title->text().substr(p.title->text().rfind(' ') + 1), std::to_string(level + 10));
        const std::vector<double> now = p.values();
        for (std::size_t i = 0; i < p.current.size(); ++i) {
            EXPECT_EQ(p.current[i]->text(), UpgradePanel::ValueText(now[i], p.forms[i])) << i;
        }
        Press(*p.popup, buttons::kClose);
    }
}

TEST_F(UpgradePanelTest, TheIncreaseShownIsWhatThePurchaseAddsToTheStation) {
    Build();
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        SetLevel(p, 9);
        SetCash(1e15);
        Open(p);
        // The figures and the promised increases are both read before the purchase, as the press
        // changes them. The promise is then compared with the increase formed from the station's
        // real figures before and after.
        const std::vector<double> before = p.values();
        std::vector<std::string> shown;
        for (Text* t : p.next) {
            shown.push_back(t->text());
        }
        Press(*p.popup, buttons::kUpgrade);
        const std::vector<double> after = p.values();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i], UpgradePanel::IncreaseText(before[i], after[i], p.forms[i])) << i;
        }
        Press(*p.popup, buttons::kClose);
    }
}

// A redraw writes every row for the figures and the notation of the moment: a change of
// notation shows at once, and a row's text changed from outside is written again.
TEST_F(UpgradePanelTest, ARedrawWritesTheRowsForTheNotationOfTheMoment) {
    Build();
    for (const Panel& p : Panels()) {
        SCOPED_TRACE(p.name);
        SetLevel(p, 137);  // figures in the thousands, where the notations differ
        SetCash(1e15);
        Open(p);
        // Both sides are worked out at the time of the call: values() reads the station, and
        // ValueText formats for the notation then set. So one lambda serves each state below.
        auto expectRows = [&](const char* when) {
            const std::vector<double> now = p.values();
            for (std::size_t i = 0; i < p.forms.size(); ++i) {
                EXPECT_EQ(p.current[i]->text(), UpgradePanel::ValueText(now[i], p.forms[i]))
                    << when << ", row " << i;
            }
        };
        const std::string total = p.current[0]->text();
        expectRows("at first");
        // Scientific comes first and Short last, so the loop ends in the notation it began with
        // and the total can be compared with the text kept above.
        for (const Notation notation : {Notation::Scientific, Notation::Short}) {
            database().gameSetting.notation = notation;
            // At 1e15 a double still holds whole numbers exactly, so adding 1 really changes the
            // cash.
            SetCash(database().cash + 1.0);  // a cash change redraws the shown panel
            expectRows(notation == Notation::Scientific ? "in the scientific form"
                                                        : "back in the short form");
        }
        EXPECT_EQ(p.current[0]->text(), total);
        p.current[0]->SetText("changed");
        p.next[0]->SetText("changed");
        SetCash(database().cash + 1.0);
        expectRows("after a change from outside");
        EXPECT_NE(p.next[0]->text(), "changed");
        database().gameSetting.notation = Notation::Scientific;
        SetCash(database().cash + 1.0);
        // Supports the loop above: if both notations gave the same text, its checks would pass
        // without proving that the notation was followed.
        EXPECT_NE(p.current[0]->text(), total) << "the scientific form reads otherwise";
        // Put back because the setting belongs to the game, and the next panel would otherwise
        // begin in the scientific form.
        database().gameSetting.notation = Notation::Short;
        Press(*p.popup, buttons::kClose);
    }
}

// Speeds and rates never show a bare fraction: a speed reads as a whole number, and the speed
// shown with its gain adds up to the speed shown once the purchase is made.
TEST_F(UpgradePanelTest, SpeedsReadAsWholeNumbersAndRatesCarryTheirUnit) {
    Build();
    // Accepts digits, with a leading + allowed when `signed_` is set: "252" and "+3" pass, while
    // "2.5", an empty text and a bare "+" do not.
    auto whole = [](const std::string& t, bool signed_) {
        const std::size_t from = signed_ && !t.empty() && t[0] == '+' ? 1 : 0;
        return t.size() > from && t.find_first_not_of("0123456789", from) == std::string::npos;
    };
    // The length is tested too, so that "/s" without a number fails.
    auto rate = [](const std::string& t) { return t.size() > 2 && t.ends_with("/s"); };
    for (const Panel& p : Panels()) {
        for (const std::int32_t level : {1, 9, 137}) {
            SCOPED_TRACE(p.name + " at " + std::to_string(level));
            SetLevel(p, level);
            SetCash(1e300);
            Open(p);
            Press(*p.popup, buttons::kStep10);
            std::vector<std::string> speedBefore;
            for (std::size_t i = 0; i < p.forms.size(); ++i) {
                const std::string& now = p.current[i]->text();
                const std::string& gain = p.next[i]->text();
                if (p.forms[i] == Form::Speed) {
                    EXPECT_TRUE(whole(now, false)) << now;
                    EXPECT_TRUE(whole(gain, true)) << gain;
                    // Copied, because the purchase below rewrites the labels.
                    speedBefore = {now, gain};
                } else if (p.forms[i] == Form::PerSecond) {
                    EXPECT_TRUE(rate(now)) << now;
                    EXPECT_TRUE(rate(gain)) << gain;
                }
            }
            // A speed row must have been met, or the two entries read below would not exist.
            ASSERT_EQ(speedBefore.size(), 2u);
            Press(*p.popup, buttons::kUpgrade);
            // The speed is the last row on the three panels, hence back(). substr(1) drops the +
            // of the gain: "252" and "+3" must lead to 255.
            EXPECT_EQ(std::stoi(p.current.back()->text()),
                      std::stoi(speedBefore[0]) + std::stoi(speedBefore[1].substr(1)));
            Press(*p.popup, buttons::kStep1);
            Press(*p.popup, buttons::kClose);
        }
    }
    // The elevator's ride gains a fraction of a unit a level: whole readings still add up.
    EXPECT_EQ(UpgradePanel::ValueText(252.5, Form::Speed), "252");
    // The readings are rounded first, half to even, and then subtracted: 255 - 252 = 3 here and
    // 258 - 255 = 3 on the next line. Rounding the gain of 2.5 itself would give 2, and 252 + 2
    // would miss the 255 shown afterwards.
    EXPECT_EQ(UpgradePanel::IncreaseText(252.5, 255.0, Form::Speed), "+3");
    EXPECT_EQ(UpgradePanel::IncreaseText(255.0, 257.5, Form::Speed), "+3");
    EXPECT_EQ(UpgradePanel::IncreaseText(180.0, 180.0, Form::Speed), "+0");
    EXPECT_EQ(UpgradePanel::ValueText(1250.0, Form::PerSecond), "1.25K/s");
}

TEST_F(UpgradePanelTest, TheChosenStepOutlivesClosingAndSwitchingFloors) {
    Build();
    scene.gameManager->UnlockKitchen();
    KitchenController* second = scene.gameManager->kitchenController.at(1);
    SetCash(1e30);
    Press(kitchen->object(), buttons::kLevel);
    Press(*scene.kitchenPopup->popup, buttons::kStep50);
    Press(*scene.kitchenPopup->popup, buttons::kClose);
    // Closing lets go of the floor. The step must not go with it, as the next opening shows 50
    // levels at once.
    EXPECT_EQ(scene.kitchenPopup->kitchenController, nullptr);

    Press(second->object(), buttons::kLevel);
    EXPECT_EQ(scene.kitchenPopup->kitchenController, second);
    EXPECT_EQ(scene.kitchenPopup->levelNumber->text(), std::string(strings::kPanelLevelCountPrefix) + "50");
    Press(*scene.kitchenPopup->popup, buttons::kUpgrade);
    // The 50 levels go to the floor opened last; the first floor, where the step was chosen, keeps
    // its level.
    EXPECT_EQ(second->kitchenData->level, kKitchenStartLevel + 50);
    EXPECT_EQ(kitchen->kitchenData->level, kKitchenStartLevel);
}

TEST_F(UpgradePanelTest, ButtonsOfAClosedKitchenPanelDoNothing) {
    Build();
    KitchenPopup& panel = *scene.kitchenPopup;
    SetCash(1e15);
    // The panel has not been opened in this test, so it has no floor to work on. The handlers are
    // called directly and with plenty of cash, so that the missing floor, and not the price, is
    // what stops the purchase.
    panel.Upgrade();
    panel.SelectUpgradeStep(panels::kStep10);
    panel.OnCashChange(0.0);
    EXPECT_EQ(kitchen->kitchenData->level, kKitchenStartLevel);
    EXPECT_EQ(database().cash, 1e15);
    EXPECT_FALSE(panel.popup->activeSelf());
}

}  // namespace
}  // namespace game
