#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// A cash amount that pops up for the length of its animation, then goes back to the pool.
class JumpCash : public engine::Behaviour {
  public:
    engine::ui::Text* cashText = nullptr;
    engine::Animation* anim = nullptr;

    void Init(double cash);
    engine::Routine DestroySelf(float time);

  private:
    engine::RoutineHandle countdown_;  // the running DestroySelf, so a second Init replaces it
};

}  // namespace game
