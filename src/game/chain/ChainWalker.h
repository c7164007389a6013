#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "game/chain/ChainMotion.h"

namespace engine {
class Object;
class Skeleton;
}  // namespace engine

namespace game {

// A figure of the chain that walks between the two spots of its station and back to where it
// rests: a cook or a waiter. The spots are kept in the local space of the figure's parent, like
// its own position, so that the walks stay on the station wherever the world is scrolled.
class ChainWalker : public engine::Behaviour {
  public:
    engine::Skeleton* animator = nullptr;
    engine::Vector2 gatheringPoint;
    engine::Vector2 exploitedPoint;
    engine::Vector2 restingPosition;
    engine::Object* myselfTransform = nullptr;
    engine::Object* animatorTransform = nullptr;
    float walkingSpeed = 0.0f;
    float movement = 1.0f;
    bool isIdle = true;

    // Keeps its own object and finds its drawn figure, the skeleton below it.
    void Awake() override;

  protected:
    // Takes the place it stands on as its resting position, and the station's two spots.
    void TakeSpots(const engine::Object& exploited, const engine::Object& gathering);
    // Walks to `target` at the present walking speed.
    ChainMotion::Walk WalkTo(engine::Vector2 target);
    // Turns the drawn figure to face the other way; the same again turns it back.
    void Turn();
    // Loops `clip` on the drawn figure at `speed` times its pace.
    void Play(std::string_view clip, float speed);
};

}  // namespace game
