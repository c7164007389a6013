#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine {
class Object;
class Transform;
struct Time;
}  // namespace engine

namespace game {

// How the chain's figures move. Points are kept in the local space of the mover's parent, so a
// walk stays on its floor while the player scrolls the world under it.
class ChainMotion {
  public:
    // Where `point` stands in the local space of `frame`.
    static engine::Vector2 PointIn(const engine::Object& point, const engine::Object& frame);

    // Every frame moves `mover` towards `target` (in its parent's space) by at most frame time x
    // `speed`, landing exactly on it, then waits one frame; ends once the mover stands on it.
    static engine::Routine WalkTo(engine::Transform& mover, engine::Vector2 target, float speed,
                                  const engine::Time& time);
};

}  // namespace game
