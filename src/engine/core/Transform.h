#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Object;

// Where an object sits: its offset from the parent, its scale and turn, and the size of its
// rectangle in virtual pixels. The position is the centre of the rectangle.
class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vector2 localPosition;
    Vector2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees, clockwise
    Vector2 size;                // width and height of the rectangle, before scaling

    // The position in scene coordinates: the parent's position plus this offset scaled by the
    // parent's scale. Turns only affect drawing, not positions.
    Vector2 Position() const;
    void SetPosition(Vector2 scenePosition);

    // The scale in scene coordinates: the product of the scales up the parent chain.
    Vector2 Scale() const;

    // The rectangle in scene coordinates, as its top-left corner and its scaled size.
    Vector2 TopLeft() const;
    Vector2 ScaledSize() const;
    bool Contains(Vector2 scenePoint) const;

  private:
    Object& owner_;
};

}  // namespace engine
