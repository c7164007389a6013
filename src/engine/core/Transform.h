#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Object;

// Where an object sits: its offset from the parent, its scale and turn, and the size of its
// rectangle in virtual pixels. The position is the centre of the rectangle.
class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vector2 localPosition;  // where it stands when no walk moves it; see LocalPosition()
    Vector2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees, clockwise
    Vector2 size;                // width and height of the rectangle, before scaling

    // The offset from the parent now: on a walk, where the walk has brought it by the clock's
    // time, else localPosition.
    Vector2 LocalPosition() const;

    // Starts a straight walk from localPosition to `to` at `speed` per second of the clock,
    // begun at clock time `startTime`. Nothing moves the object frame by frame: its position
    // is worked out from the walk whenever it is asked for.
    void BeginWalk(Vector2 to, float speed, double startTime, const double& clock);
    // Ends the walk where it has brought the object by now, which becomes its localPosition.
    void EndWalk();
    // Ends the walk with the object on `at`, where the walk's planner knows it has landed.
    void EndWalkAt(Vector2 at) {
        localPosition = at;
        walkClock_ = nullptr;
    }
    bool Walking() const { return walkClock_ != nullptr; }

    // The position in scene coordinates: the parent's position plus this offset scaled by the
    // parent's scale. Turns only affect drawing, not positions.
    Vector2 Position() const;
    void SetPosition(Vector2 scenePosition);

    // The scale in scene coordinates: the product of the scales up the parent chain.
    Vector2 Scale() const;

    // Position() and Scale() together, worked out in one walk up the parent chain rather than
    // a walk for the scale at every step of the walk for the position.
    struct Placement {
        Vector2 position;
        Vector2 scale;
    };
    Placement Placed() const;

    // The rectangle in scene coordinates, as its top-left corner and its scaled size.
    Vector2 TopLeft() const;
    Vector2 ScaledSize() const;
    bool Contains(Vector2 scenePoint) const;

  private:
    Object& owner_;
    Vector2 walkTo_;
    float walkSpeed_ = 0.0f;
    double walkStart_ = 0.0;
    const double* walkClock_ = nullptr;  // set while a walk is on
};

}  // namespace engine
