/*
 * Drives one manager slot built on its own, with a small skill table, a manual clock and a cash
 * event that is recorded. A test seats a profile, activates its skill and follows the profile's
 * state from Ready through Boosting and Cooldown back to Ready, together with the boost factors
 * and widgets that change along the way. Two kinds of time are involved: StepSeconds runs the
 * countdown of a seated manager, while the manual clock is moved by hand and decides what is left
 * when a manager is seated.
 */
#include "game/managers/ManagerController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostController.h"
#include "game/chain/GameManager.h"
#include "game/data/Configuration.h"
#include "game/data/Database.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/rules/GameProcess.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/ManagerSlotBuilder.h"

namespace game {
namespace {

using std::chrono::seconds;

// Every skill of a Senior lasts D = 10 s and cools down for C = 20 s; the speed skills triple
// their factor and the upgrade discount is 25 %. A Junior's cooking skill is left out of the
// table on purpose.
constexpr std::int32_t kD = 10;
constexpr std::int32_t kC = 20;

// Builds the smallest tables the slot needs. Senior and Master get a row for every skill. Junior
// and Expert get none, so a profile of those grades has no duration, cooldown or factor to look
// up.
Configuration SmallTuning() {
    Configuration c;
    for (std::int32_t s = 0; s < kManagerSkillCount; ++s) {
        const auto skill = static_cast<ManagerSkill>(s);
        // The sprite names carry the skill's number, so a test can tell which row was used: the
        // skill numbered 2 shows skill2_on.
        c.skillRate.push_back(
            {1, skill, "skill" + std::to_string(s) + "_on", "skill" + std::to_string(s) + "_off"});
        // The discount is a percentage and the other skills are multipliers, so 25 and 3 are not
        // on the same scale.
        const std::int32_t effective = skill == ManagerSkill::UpgradeCost ? 25 : 3;
        c.skillEffective.push_back({effective, kC, kD, skill, Experience::Senior});
        c.skillEffective.push_back({effective, kC, kD, skill, Experience::Master});
    }
    return c;
}

class ManagerSlotTest : public ::testing::Test {
  protected:
    ManagerSlotTest() {
        app.SetClock(clock);
        engine::Scene& scene = app.CreateScene("game");
        app.SetActiveScene(scene);

        GameProcess& rules = scene.CreateObject("rules").AddComponent<GameProcess>();
        rules.configuration = &config;
        rules.random = &app.random();

        // The game manager and the sound manager stand by without starting: the slot only
        // raises the cash event and plays its sound.
        engine::Object& services = scene.CreateObject("services");
        // The parent is switched off before the components are added beneath it, so they never
        // stand under an active object.
        services.SetActive(false);
        gm = &services.CreateChild("gm").AddComponent<GameManager>();
        gm->database = &db;
        gm->onCashChange.Add([this](double cash) { cashEvents.push_back(cash); });
        engine::Object& soundObject = services.CreateChild("sound");
        SoundManager& sound = soundObject.AddComponent<SoundManager>();
        player = &soundObject.AddComponent<engine::AudioPlayer>();
        sound.soundSource = player;
        sound.soundtrack = {{1.0f, std::string(sounds::kSkill)}};

        engine::Object& station = scene.CreateObject("station");
        boost = &station.AddComponent<BoostController>();
        slot = &ManagerSlotBuilder::Build(station, {}, *boost, [this] { ++panelOpened; });
        // The slot tells its station to start work through this callback. Here it only counts, so
        // a test can see how often seating fired it.
        slot->managerAssign = [this] { ++stationStarts; };
        // This amount is what the discount test expects to find in the recorded cash events.
        db.cash = 1234.0;
    }

    // Seats a profile from the saved list, as the game manager does at start.
    ManagerProfile& Seat(ManagerProfile profile) {
        // The slot points at the record in the list, not at the argument. Tests must therefore
        // look at the returned reference to see state, stamp and remaining time change.
        ManagerProfile& saved = profiles.push_back(profile);
        slot->managerProfile = &saved;
        // The profile has to be set first, since ManagerAssign takes no argument and settles
        // whatever managerProfile points at.
        slot->ManagerAssign();
        return saved;
    }
    static ManagerProfile Senior(ManagerSkill skill) {
        ManagerProfile p;
        p.assign = true;
        p.experience = Experience::Senior;
        p.skill = skill;
        return p;
    }

    // The button is found even while it is hidden, which lets tests check that it is inactive. The
    // result is dereferenced at once, so the slot must have been built with that button.
    engine::Object& Activate() const { return *slot->object().FindDescendant(buttons::kActivate); }
    bool PressActivate() const { return Activate().GetComponent<engine::ui::Button>()->Click(); }
    const std::string& TimeText() const { return slot->timeText->text(); }

    Configuration config = SmallTuning();
    engine::ManualClock clock;
    engine::App app;
    Database db;
    RecordList<ManagerProfile> profiles;
    GameManager* gm = nullptr;
    engine::AudioPlayer* player = nullptr;
    BoostController* boost = nullptr;
    ManagerController* slot = nullptr;
    std::vector<double> cashEvents;
    int panelOpened = 0;
    int stationStarts = 0;
};

TEST_F(ManagerSlotTest, SeatingShowsTheManagerAndStartsTheStation) {
    EXPECT_FALSE(slot->hasManager);
    EXPECT_TRUE(slot->emptyManager->activeSelf());
    EXPECT_FALSE(slot->targetManager->activeSelf());
    EXPECT_FALSE(Activate().activeSelf());

    Seat(Senior(ManagerSkill::CookingSpeed));
    EXPECT_TRUE(slot->hasManager);
    EXPECT_FALSE(slot->emptyManager->activeSelf());
    EXPECT_TRUE(slot->targetManager->activeSelf());
    EXPECT_TRUE(Activate().activeSelf());
    EXPECT_EQ(slot->skeletonGraphic->skin(), "senior");
    // CookingSpeed has the number 2 in the skill enum, which is where the 2 in the sprite name
    // comes from.
    EXPECT_EQ(slot->skillSprite->sprite, "skill2_on");
    EXPECT_EQ(stationStarts, 1);
    EXPECT_EQ(TimeText(), "");

    // The manager button opens the station's panel.
    EXPECT_TRUE(
        slot->object().FindDescendant(buttons::kManager)->GetComponent<engine::ui::Button>()->Click());
    EXPECT_EQ(panelOpened, 1);
}

TEST_F(ManagerSlotTest, EachGradeWearsItsSkinAndTheMasterTheFiguresOwn) {
    const std::pair<Experience, const char*> cases[] = {
        {Experience::Junior, "junior"}, {Experience::Master, ""}, {Experience::Expert, "expert"}};
    for (const auto& [experience, skin] : cases) {
        ManagerProfile p = Senior(ManagerSkill::WalkingSpeed);
        p.experience = experience;
        Seat(p);
        EXPECT_EQ(slot->skeletonGraphic->skin(), skin) << static_cast<int>(experience);
        // Empties the slot so that the next grade is seated into a free one.
        slot->ManagerUnassign();
    }
}

// Follows one full round: 10 s of boost, 20 s of cooldown, then ready for a second press. The
// countdown is read from the profile and from the label at each stage, so the saved value and the
// shown one must agree.
TEST_F(ManagerSlotTest, ASkillRunsItsDurationCoolsDownAndCanBeActivatedAgain) {
    ManagerProfile& p = Seat(Senior(ManagerSkill::CookingSpeed));
    const std::string activatedAt = clock.NowText();
    ASSERT_TRUE(PressActivate());
    EXPECT_EQ(p.state, ManagerState::Boosting);
    EXPECT_EQ(p.lastActive, activatedAt);
    EXPECT_EQ(p.remainingTime, kD);
    EXPECT_EQ(boost->cookingSpeedBoost, 3.0f);
    EXPECT_FALSE(Activate().activeSelf());
    EXPECT_TRUE(slot->boostEffect->activeSelf());
    EXPECT_EQ(TimeText(), "10s");
    ASSERT_EQ(player->played().size(), 1u);
    EXPECT_EQ(player->played().back().clip, sounds::kSkill);

    app.StepSeconds(4);
    EXPECT_EQ(p.remainingTime, kD - 4);
    EXPECT_EQ(TimeText(), "6s");
    EXPECT_EQ(boost->cookingSpeedBoost, 3.0f);

    // Stepping does not move the manual clock, so it is advanced by hand. Without this the stamp
    // taken at the end of the boost would equal the one from the activation, and the check on
    // lastActive would prove nothing.
    clock.Advance(seconds{kD});
    app.StepSeconds(kD - 4);
    EXPECT_EQ(p.state, ManagerState::Cooldown);
    EXPECT_EQ(p.remainingTime, kC);
    EXPECT_EQ(p.lastActive, clock.NowText());
    EXPECT_EQ(boost->cookingSpeedBoost, 1.0f);
    EXPECT_FALSE(slot->boostEffect->activeSelf());
    EXPECT_FALSE(Activate().activeSelf());
    EXPECT_EQ(TimeText(), "20s");

    // Stopping one second short pins the boundary: at 19 s the cooldown still shows 1s, and the
    // 20th second makes the manager ready.
    app.StepSeconds(kC - 1);
    EXPECT_EQ(p.state, ManagerState::Cooldown);
    EXPECT_EQ(TimeText(), "1s");
    app.StepSeconds(1);
    EXPECT_EQ(p.state, ManagerState::Ready);
    EXPECT_EQ(p.remainingTime, 0);
    EXPECT_TRUE(Activate().activeSelf());
    EXPECT_EQ(TimeText(), "");

    ASSERT_TRUE(PressActivate());
    EXPECT_EQ(p.state, ManagerState::Boosting);
    EXPECT_EQ(boost->cookingSpeedBoost, 3.0f);
}

// Pointers to members let one loop compare the whole set of factors for each skill. The skill's
// own field must read 3, the others must stay at the neutral 1, and unassigning must bring the
// field back to 1.
TEST_F(ManagerSlotTest, EverySkillWritesItsOwnFactorAndOnlyThat) {
    struct Case {
        ManagerSkill skill;
        float BoostController::*field;
    };
    const Case cases[] = {
        {ManagerSkill::WalkingSpeed, &BoostController::walkingSpeedBoost},
        {ManagerSkill::CookingSpeed, &BoostController::cookingSpeedBoost},
        {ManagerSkill::LoadingSpeed, &BoostController::loadingSpeedBoost},
        {ManagerSkill::MovementSpeed, &BoostController::movementSpeedBoost},
        {ManagerSkill::LoadExpansion, &BoostController::loadExpansionBoost},
    };
    float BoostController::*const all[] = {
        &BoostController::walkingSpeedBoost, &BoostController::cookingSpeedBoost,
        &BoostController::loadingSpeedBoost, &BoostController::movementSpeedBoost,
        &BoostController::loadExpansionBoost};
    for (const Case& c : cases) {
        Seat(Senior(c.skill));
        slot->ManagerActivate();
        for (float BoostController::*field : all) {
            EXPECT_EQ(boost->*field, field == c.field ? 3.0f : 1.0f) << static_cast<int>(c.skill);
        }
        // The discount is kept apart from the factors and its neutral value is 0, not 1.
        EXPECT_EQ(boost->upgradeCostReduced, 0);
        slot->ManagerUnassign();
        EXPECT_EQ(boost->*c.field, 1.0f);
    }
}

// Prices depend on the discount, so each change of it has to raise the cash event although the
// cash itself stays the same. Three events are expected: one at activation, one when the boost
// ends and one when the manager leaves, even though the discount is already 0 by then.
TEST_F(ManagerSlotTest, TheUpgradeDiscountRedrawsPricesWhenItStartsEndsAndLeaves) {
    ManagerProfile& p = Seat(Senior(ManagerSkill::UpgradeCost));
    EXPECT_TRUE(cashEvents.empty());

    slot->ManagerActivate();
    EXPECT_EQ(boost->upgradeCostReduced, 25);
    // The braces make a list holding the single value 1234, so this checks both the number of
    // events and the amount passed.
    EXPECT_EQ(cashEvents, std::vector<double>{1234.0});

    app.StepSeconds(kD);
    EXPECT_EQ(p.state, ManagerState::Cooldown);
    EXPECT_EQ(boost->upgradeCostReduced, 0);
    EXPECT_EQ(cashEvents.size(), 2u);

    slot->ManagerUnassign();
    EXPECT_EQ(cashEvents.size(), 3u);

    // Another skill leaves the prices alone.
    cashEvents.clear();
    Seat(Senior(ManagerSkill::WalkingSpeed));
    slot->ManagerActivate();
    app.StepSeconds(kD);
    slot->ManagerUnassign();
    EXPECT_TRUE(cashEvents.empty());
}

// Each case saves a state, lets the clock run while nobody is seated, and checks what seating
// makes of it. With 15 s away from a boost, 10 s go to the boost and 5 s to the cooldown, leaving
// 10 + 20 - 15 = 15 s. A negative time away counts as none, so the full duration remains.
TEST_F(ManagerSlotTest, TimeAwayIsSettledWhenTheManagerIsSeated) {
    struct Case {
        const char* name;
        ManagerState saved;
        std::int32_t away;  // seconds since lastActive; negative: the clock was set back
        ManagerState state;
        std::int32_t remaining;
        bool effect;
    };
    const Case cases[] = {
        {"boost still running", ManagerState::Boosting, 4, ManagerState::Boosting, kD - 4, true},
        {"boost ended, cooling down", ManagerState::Boosting, kD + 5, ManagerState::Cooldown,
         kC + kD - (kD + 5), false},
        {"boost exactly over", ManagerState::Boosting, kD, ManagerState::Cooldown, kC, false},
        {"boost and cooldown over", ManagerState::Boosting, kD + kC, ManagerState::Ready, 0, false},
        {"boost, clock set back", ManagerState::Boosting, -3600, ManagerState::Boosting, kD, true},
        {"cooling down", ManagerState::Cooldown, 5, ManagerState::Cooldown, kC - 5, false},
        {"cooldown over", ManagerState::Cooldown, kC + 1, ManagerState::Ready, 0, false},
        {"cooldown, clock set back", ManagerState::Cooldown, -3600, ManagerState::Cooldown, kC, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerProfile p = Senior(ManagerSkill::LoadingSpeed);
        p.state = c.saved;
        // A value no case expects: the remaining time has to be worked out from the stamp and the
        // clock, not taken from the saved record.
        p.remainingTime = 999;
        p.lastActive = clock.NowText();
        // The clock is not put back between cases. That does no harm, because each case takes its
        // stamp from the current time just before this move.
        clock.Advance(seconds{c.away});
        ManagerProfile& seated = Seat(p);
        EXPECT_EQ(seated.state, c.state);
        EXPECT_EQ(seated.remainingTime, c.remaining);
        EXPECT_EQ(boost->loadingSpeedBoost, c.effect ? 3.0f : 1.0f);
        EXPECT_EQ(slot->boostEffect->activeSelf(), c.effect);
        EXPECT_EQ(Activate().activeSelf(), c.state == ManagerState::Ready);

        // The countdown goes on from there and ends where a boost seen through would end.
        app.StepSeconds(seated.remainingTime);
        if (c.state == ManagerState::Boosting) {
            EXPECT_EQ(seated.state, ManagerState::Cooldown);
            EXPECT_EQ(seated.remainingTime, kC);
        } else {
            EXPECT_EQ(seated.state, ManagerState::Ready);
            EXPECT_TRUE(Activate().activeSelf());
        }
        slot->ManagerUnassign();
    }
}

// A stamp in the future must neither shorten a cooldown nor renew it at every seating. A day
// ahead, the stamp is kept, so 5 s later the full 20 s are still left. A year ahead, the first
// seating counts as the start, so the second one finds 15 s.
TEST_F(ManagerSlotTest, AClockMovedAndBackNeitherEndsNorRestartsACooldown) {
    struct Case {
        const char* name;
        std::int64_t stampAhead;  // seconds the cooldown's stamp lies ahead of now at the seat
        std::int32_t firstSeat;   // cooldown left when seated
        std::int32_t reseat;      // cooldown left when seated again 5 s later
    };
    const Case cases[] = {
        // The clock set back a day: the cooldown stays whole until the clock comes back to its
        // stamp, so forward again it ends where it would have.
        {"a day back", 86400, kC, kC},
        // Stamped with the clock a year (or past the int32 seconds) ahead: the cooldown runs
        // from the first seat, not afresh at every one.
        {"a year ahead", std::int64_t{365} * 86400, kC, kC - 5},
        {"68 years ahead", std::int64_t{68 * 365 + 40} * 86400, kC, kC - 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Clock::TimePoint now = clock.Now();
        ManagerProfile p = Senior(ManagerSkill::LoadingSpeed);
        p.state = ManagerState::Cooldown;
        clock.Advance(seconds{c.stampAhead});
        p.lastActive = clock.NowText();
        // The stamp was written with the clock moved ahead. Setting the clock back leaves that
        // stamp in the future.
        clock.Set(now);
        ManagerProfile& seated = Seat(p);
        EXPECT_EQ(seated.state, ManagerState::Cooldown);
        EXPECT_EQ(seated.remainingTime, c.firstSeat);
        slot->ManagerUnassign();
        clock.Advance(seconds{5});
        // ManagerUnassign clears the slot's pointer, so the same record has to be set again before
        // ManagerAssign. Calling Seat here would add a copy to the list instead.
        slot->managerProfile = &seated;
        slot->ManagerAssign();
        EXPECT_EQ(seated.state, ManagerState::Cooldown);
        EXPECT_EQ(seated.remainingTime, c.reseat);
        slot->ManagerUnassign();
    }
}

// The boost is cut off after 3 of its 10 s. The unused 7 s are dropped, and a full 20 s cooldown
// starts at the moment of leaving, which is why the stamp must match the clock as it stands now.
TEST_F(ManagerSlotTest, UnassigningDuringABoostEndsItAndStartsAFullCooldownFromThen) {
    ManagerProfile& p = Seat(Senior(ManagerSkill::MovementSpeed));
    slot->ManagerActivate();
    app.StepSeconds(3);
    clock.Advance(seconds{3});

    slot->ManagerUnassign();
    EXPECT_FALSE(slot->hasManager);
    EXPECT_EQ(slot->managerProfile, nullptr);
    EXPECT_EQ(boost->movementSpeedBoost, 1.0f);
    EXPECT_EQ(p.state, ManagerState::Cooldown);
    EXPECT_EQ(p.remainingTime, kC);
    EXPECT_EQ(p.lastActive, clock.NowText());
    EXPECT_TRUE(slot->emptyManager->activeSelf());
    EXPECT_FALSE(slot->targetManager->activeSelf());
    EXPECT_FALSE(slot->boostEffect->activeSelf());
    EXPECT_FALSE(Activate().activeSelf());
    EXPECT_EQ(TimeText(), "");

    // Nothing of the old manager runs on in the empty slot.
    app.StepSeconds(kD + kC);
    EXPECT_EQ(p.state, ManagerState::Cooldown);
    EXPECT_EQ(p.remainingTime, kC);

    // On the roster the cooldown runs in wall-clock time.
    clock.Advance(seconds{kC - 5});
    slot->managerProfile = &p;
    slot->ManagerAssign();
    EXPECT_EQ(p.state, ManagerState::Cooldown);
    EXPECT_EQ(p.remainingTime, 5);
    EXPECT_EQ(boost->movementSpeedBoost, 1.0f);
}

// When a boost is found to have ended, the stamp must move to the end of the boost along with the
// state. If the stamp stayed at the activation, the second seating would count all 15 s as
// cooldown and leave 5 s instead of 15.
TEST_F(ManagerSlotTest, ABoostThatEndedWhileClosedCoolsDownFromItsEndAcrossAReseat) {
    ManagerProfile p = Senior(ManagerSkill::LoadingSpeed);
    p.state = ManagerState::Boosting;
    p.lastActive = clock.NowText();
    clock.Advance(seconds{kD + 5});  // the boost ended 5 s ago, while the game was closed
    ManagerProfile& seated = Seat(p);
    ASSERT_EQ(seated.state, ManagerState::Cooldown);
    EXPECT_EQ(seated.remainingTime, kC - 5);

    // Taken off and seated again at once: still the cooldown left from the boost's end, not
    // one shortened by the boost's length.
    slot->ManagerUnassign();
    slot->managerProfile = &seated;
    slot->ManagerAssign();
    EXPECT_EQ(seated.state, ManagerState::Cooldown);
    EXPECT_EQ(seated.remainingTime, kC - 5);
}

TEST_F(ManagerSlotTest, ActivatingTwiceOrAnEmptySlotDoesNothing) {
    ManagerProfile& p = Seat(Senior(ManagerSkill::LoadExpansion));
    slot->ManagerActivate();
    app.StepSeconds(4);
    slot->ManagerActivate();  // a second countdown would make the boost end twice as fast
    EXPECT_EQ(p.remainingTime, kD - 4);
    app.StepSeconds(kD - 4);
    EXPECT_EQ(p.state, ManagerState::Cooldown);
    EXPECT_EQ(p.remainingTime, kC);
    app.StepSeconds(2);
    // The same check for the cooldown: after two steps 18 s are left, so only one countdown is
    // running.
    EXPECT_EQ(p.remainingTime, kC - 2);

    slot->ManagerUnassign();
    slot->ManagerActivate();
    EXPECT_FALSE(slot->hasManager);
    // The count covers the whole test: neither the repeated activation nor the one on the empty
    // slot played the sound again.
    EXPECT_EQ(player->played().size(), 1u);
}

// Junior has no row in the table. Activating must then pass straight through to Ready, with no
// boost, no cooldown and no label left behind, so the button can be pressed again.
TEST_F(ManagerSlotTest, ASkillMissingFromTheTableIsOverAtOnce) {
    ManagerProfile p = Senior(ManagerSkill::CookingSpeed);
    p.experience = Experience::Junior;
    ManagerProfile& seated = Seat(p);
    slot->ManagerActivate();
    EXPECT_EQ(seated.state, ManagerState::Ready);
    EXPECT_EQ(boost->cookingSpeedBoost, 1.0f);
    EXPECT_TRUE(Activate().activeSelf());
    EXPECT_EQ(TimeText(), "");
}

}  // namespace
}  // namespace game
