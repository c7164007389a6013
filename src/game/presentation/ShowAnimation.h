#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
}

namespace game {

// Plays an object's show animation each time the object is shown and, for an object that goes
// away by itself (a toast), hides it again when the clip has played.
class ShowAnimation : public engine::Behaviour {
  public:
    engine::Animation* animation = nullptr;
    bool hideWhenDone = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine HideWhenDone(double seconds);
    engine::RoutineHandle hiding_;
};

}  // namespace game
