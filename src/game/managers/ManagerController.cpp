/*
 * Runs a manager slot as a cycle from Ready to Boosting to Cooldown and back, kept in the profile
 * as a state, a time stamp and the seconds left. ManagerAssign rebuilds the phase from the stamp,
 * ManagerActivate begins a boost, and the countdown callbacks make the remaining transitions. The
 * skill's factor is held by the station's BoostController, so it is written whenever a boost
 * starts or resumes. The callbacks use managerProfile without a null check, so both routines must
 * be stopped before that pointer is cleared.
 */
#include "game/managers/ManagerController.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTimeText.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostController.h"
#include "game/data/ClockRule.h"
#include "game/data/Database.h"
#include "game/managers/ManagersConstants.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

// Prices shown against cash are drawn with the slot's upgrade discount: a change of the
// discount redraws them.
void RaiseCashChange(const ManagerController& slot) {
    if (slot.redrawPrices) {
        slot.redrawPrices();
    }
}

}  // namespace

// The callbacks are wired once and work on whichever profile is seated when they run. The boost
// effect is hidden by the start of the cooldown, which is why BoostEnded does not hide it.
ManagerController::ManagerController() {
    boostCountdown_.onStart = [this] { engine::SetShown(boostEffect, true); };
    boostCountdown_.onTick = [this] { ShowRemaining(); };
    boostCountdown_.onDone = [this] { BoostEnded(); };
    cooldownCountdown_.onStart = [this] { engine::SetShown(boostEffect, false); };
    cooldownCountdown_.onTick = [this] { ShowRemaining(); };
    cooldownCountdown_.onDone = [this] { CooldownEnded(); };
}

// The caller points managerProfile at the record first; with null the slot stays as it was.
void ManagerController::ManagerAssign() {
    if (managerProfile == nullptr) {
        return;
    }
    // One manager's timers at a time: whatever this slot ran before ends here.
    StopRoutine(cooldown);
    // Both handles are stopped, since the previous manager may have been in either phase.
    StopRoutine(boosting);

    ManagerProfile& profile = *managerProfile;
    const GameProcess& rules = GameProcess::Instance();
    hasManager = true;
    engine::SetShown(emptyManager, false);
    engine::SetShown(targetManager, true);
    if (skeletonGraphic != nullptr) {
        skeletonGraphic->SetSkin(managers::SkinOf(profile.experience));
        skeletonGraphic->SetSlotsToSetupPose();
    }
    if (skillSprite != nullptr) {
        skillSprite->sprite = rules.GetManagerSkillSprite(profile.skill, true);
    }

    // Time since the present phase began, by the clock rule: a stamp in the future is no time
    // yet, and one far ahead is stored as now so the phase runs from here.
    profile.lastActive = ClockRule::Kept(profile.lastActive, app().clock());
    // Read after the stamp has been put right above, because the elapsed seconds are counted from
    // it.
    std::int32_t t = ClockRule::Elapsed(profile.lastActive, app().clock());

    if (profile.state == ManagerState::Boosting) {
        const std::int32_t duration = rules.GetManagerSkillDuration(profile.experience, profile.skill);
        // With a 60 second boost begun 20 seconds ago, 40 seconds are left to run.
        profile.remainingTime = duration - t;
        if (profile.remainingTime > 0) {
            // The profile keeps the phase and its time but not the factor, so a resumed boost has
            // to write it again.
            ActiveSkill();
            boosting = Boosting();
        } else {
            // The boost ran out while nobody watched: the cooldown has run since its end, and
            // the stamp moves to that end, so that a later unseat and reseat counts the
            // cooldown from there too rather than from the boost's start.
            profile.state = ManagerState::Cooldown;
            // For a 60 second boost begun 100 seconds ago, t becomes 40: the part of the cooldown
            // already served. A 300 second cooldown then has 260 seconds left.
            t -= duration;
            // A stamp that cannot be parsed is left unchanged; the phase is still worked out from
            // t.
            if (const auto began = engine::DateTimeText::Parse(profile.lastActive)) {
                const engine::Clock& clock = app().clock();
                const engine::Clock::TimePoint ended = *began + std::chrono::seconds{duration};
                profile.lastActive = engine::DateTimeText::Format(ended, clock.UtcOffset(ended));
            }
        }
    }
    // A separate test, not an else, so that a boost found to be over above goes on into its
    // cooldown here, and from there to Ready if that has passed too.
    if (profile.state == ManagerState::Cooldown) {
        profile.remainingTime = rules.GetManagerSkillCooldown(profile.experience, profile.skill) - t;
        if (profile.remainingTime > 0) {
            cooldown = Cooldown();
        } else {
            // Clears the zero or negative rest so that a ready profile holds no leftover time.
            profile.remainingTime = 0;
            profile.state = ManagerState::Ready;
        }
    }
    // Decided only now, once the state has settled.
    engine::SetShown(activeButton, profile.state == ManagerState::Ready);
    if (managerAssign) {
        managerAssign();
    }
}

// Empties the slot but leaves the manager's phase in its profile, where the next ManagerAssign
// picks it up. The pointer is cleared last because the steps before it still need the profile.
void ManagerController::ManagerUnassign() {
    hasManager = false;
    if (boostController != nullptr) {
        boostController->Refresh();
    }
    engine::SetShown(emptyManager, true);
    engine::SetShown(boostEffect, false);
    engine::SetShown(targetManager, false);
    // An empty slot has nothing to activate.
    engine::SetShown(activeButton, false);
    StopRoutine(cooldown);
    StopRoutine(boosting);
    if (managerProfile != nullptr) {
        ManagerProfile& profile = *managerProfile;
        // A boost cut short loses its remaining time and owes the full cooldown from now. No
        // countdown is started here; the stamp alone carries it. Reseated 100 seconds later, a 300
        // second cooldown shows 200.
        if (profile.state == ManagerState::Boosting) {
            profile.state = ManagerState::Cooldown;
            profile.lastActive = app().clock().NowText();
            profile.remainingTime =
                GameProcess::Instance().GetManagerSkillCooldown(profile.experience, profile.skill);
        }
        // Comes after the Refresh above, so prices are redrawn once the boost controller has been
        // brought up to date.
        if (profile.skill == ManagerSkill::UpgradeCost) {
            RaiseCashChange(*this);
        }
    }
    GameUtilities::String::ToText(timeText, "");
    managerProfile = nullptr;
}

void ManagerController::ManagerActivate() {
    // Only a seated, ready manager: a second activation would run two countdowns at once.
    if (!hasManager || managerProfile == nullptr || managerProfile->state != ManagerState::Ready) {
        return;
    }
    ManagerProfile& profile = *managerProfile;
    engine::SetShown(activeButton, false);
    profile.state = ManagerState::Boosting;
    // The stamp is what lets ManagerAssign work out the time left after a restart or a reseating.
    profile.lastActive = app().clock().NowText();
    profile.remainingTime =
        GameProcess::Instance().GetManagerSkillDuration(profile.experience, profile.skill);
    // Writes the factor before the countdown starts; it depends on grade and skill, not on the
    // time left.
    ActiveSkill();
    SoundManager::Instance().Play(sounds::kSkill);
    boosting = Boosting();
}

// Writes the one BoostController field that belongs to the skill and leaves the others alone. The
// upgrade discount is stored as an integer, the rest as float factors. It checks neither state nor
// time, so callers decide when a boost is due.
void ManagerController::ActiveSkill() {
    if (managerProfile == nullptr || boostController == nullptr) {
        return;
    }
    const ManagerProfile& profile = *managerProfile;
    const std::int32_t effective =
        GameProcess::Instance().GetManagerSkillEffective(profile.experience, profile.skill);
    const float factor = static_cast<float>(effective);
    switch (profile.skill) {
        case ManagerSkill::UpgradeCost:
            boostController->upgradeCostReduced = effective;
            // The discount must be stored first, since the redraw shows prices with it.
            RaiseCashChange(*this);
            break;
        case ManagerSkill::WalkingSpeed:
            boostController->walkingSpeedBoost = factor;
            break;
        case ManagerSkill::CookingSpeed:
            boostController->cookingSpeedBoost = factor;
            break;
        case ManagerSkill::LoadingSpeed:
            boostController->loadingSpeedBoost = factor;
            break;
        case ManagerSkill::MovementSpeed:
            boostController->movementSpeedBoost = factor;
            break;
        case ManagerSkill::LoadExpansion:
            boostController->loadExpansionBoost = factor;
            break;
    }
}

// Needs a seated profile with remainingTime already set. The caller keeps the handle in
// `boosting`, or StopRoutine could not end the routine later.
engine::RoutineHandle ManagerController::Boosting() {
    return boostCountdown_.Start(managerProfile->remainingTime);
}

engine::RoutineHandle ManagerController::Cooldown() {
    return cooldownCountdown_.Start(managerProfile->remainingTime);
}

void ManagerController::ShowRemaining() {
    GameUtilities::DateTime::ToText(timeText, managerProfile->remainingTime);
}

// Runs when the boost countdown finishes with the manager still seated, and hands over to the
// cooldown.
void ManagerController::BoostEnded() {
    ManagerProfile& profile = *managerProfile;
    if (boostController != nullptr) {
        boostController->Refresh();
    }
    profile.state = ManagerState::Cooldown;
    profile.lastActive = app().clock().NowText();
    // Set before Cooldown() is called, which starts from this value.
    profile.remainingTime =
        GameProcess::Instance().GetManagerSkillCooldown(profile.experience, profile.skill);
    if (profile.skill == ManagerSkill::UpgradeCost) {
        RaiseCashChange(*this);
    }
    cooldown = Cooldown();
}

// Leaves lastActive alone: the next activation writes a new stamp.
void ManagerController::CooldownEnded() {
    engine::SetShown(activeButton, true);
    managerProfile->state = ManagerState::Ready;
    GameUtilities::String::ToText(timeText, "");
}

}  // namespace game
