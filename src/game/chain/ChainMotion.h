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

    // Walks `mover` to `target` (in its parent's space) at `speed` per second; ends at once if
    // it stands there already. See MoveTo. Whether it stands there is decided by the call, so
    // await the routine where it is made.
    static engine::Routine WalkTo(engine::Transform& mover, engine::Vector2 target, float speed,
                                  const engine::Time& time);

    // Moves `mover` to `target` at `speed` per second, however close it is. The figure moves as
    // if stepped by frame time x `speed` each frame from this one on, landing exactly on the
    // target, and the routine goes on in the frame after the landing; but it is resumed only
    // then: meanwhile its position is worked out from the walk whenever something reads it.
    // Stopped on the way, the figure stays where the walk had brought it.
    static engine::Routine MoveTo(engine::Transform& mover, engine::Vector2 target, float speed,
                                  const engine::Time& time);
};

}  // namespace game
