#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Countdown.h"
#include "engine/core/Routine.h"
#include "game/data/ManagerProfile.h"

namespace engine {
class Object;
class Skeleton;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BoostController;

// A station's manager slot: empty, or holding one hired manager whose skill can be activated,
// runs for its duration, writes its factor into the station's BoostController, and then cools
// down. The timing lives in the profile, so a boost or cooldown goes on across restarts.
class ManagerController : public engine::Behaviour {
  public:
    ManagerController();

    engine::ui::Text* timeText = nullptr;
    engine::ui::Picture* skillSprite = nullptr;
    engine::Object* activeButton = nullptr;
    engine::Object* emptyManager = nullptr;
    engine::Object* targetManager = nullptr;
    engine::Object* boostEffect = nullptr;
    BoostController* boostController = nullptr;
    engine::Skeleton* skeletonGraphic = nullptr;

    // The assigned manager, a record of the saved game. An empty slot at scene start holds an
    // empty profile of its own; after ManagerUnassign it holds none.
    ManagerProfile* managerProfile = &emptyProfile_;
    bool hasManager = false;
    std::function<void()> managerAssign;  // the station's start-work operation
    // Redraws the prices shown against cash (the game's cash-change event with the unchanged
    // total): a change of the slot's upgrade discount changes them. Set by the scene.
    std::function<void()> redrawPrices;

    engine::RoutineHandle cooldown;
    engine::RoutineHandle boosting;

    void ManagerAssign();
    void ManagerUnassign();
    void ManagerActivate();
    void ActiveSkill();
    // Start the two timed routines on the profile's `remainingTime`: each shows the time
    // left, waits a tick and then takes it off. Both return the started routine's handle.
    engine::RoutineHandle Cooldown();
    engine::RoutineHandle Boosting();

  private:
    void ShowRemaining();
    void BoostEnded();
    void CooldownEnded();

    ManagerProfile emptyProfile_;
    engine::Countdown boostCountdown_{*this, engine::Countdown::Decrement::AfterWait};
    engine::Countdown cooldownCountdown_{*this, engine::Countdown::Decrement::AfterWait};
};

}  // namespace game
