/*
 * Places an object in the scene by composing offsets and scales up the parent chain on each call,
 * caching nothing. A walk is not stepped: its position is computed from a clock when asked for,
 * while localPosition holds the starting point.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

Vector2 Transform::LocalPosition() const {
    if (walkClock_ == nullptr) {
        return localPosition;
    }
    // At speed 2, 3 s after the start, this is 6 units; before the start it is negative and counts
    // as 0.
    const double walked = (*walkClock_ - walkStart_) * static_cast<double>(walkSpeed_);
    return Vector2::MoveTowards(localPosition, walkTo_, static_cast<float>(walked > 0.0 ? walked : 0.0));
}

// Keeps the clock's address, so the clock must outlive the walk.
void Transform::BeginWalk(Vector2 to, float speed, double startTime, const double& clock) {
    walkTo_ = to;
    walkSpeed_ = speed;
    walkStart_ = startTime;
    walkClock_ = &clock;
}

void Transform::EndWalk() {
    // Comes before the clock is cleared, or the distance walked would be lost.
    localPosition = LocalPosition();
    walkClock_ = nullptr;
}

Vector2 Transform::Position() const {
    return Placed().position;
}

Transform::Placement Transform::Placed() const {
    const Object* parent = owner_.Parent();
    if (parent == nullptr) {
        return {LocalPosition(), localScale};
    }
    const Placement p = parent->transform().Placed();
    return {p.position + LocalPosition() * p.scale, p.scale * localScale};
}

void Transform::SetPosition(Vector2 scenePosition) {
    const Object* parent = owner_.Parent();
    if (parent == nullptr) {
        localPosition = scenePosition;
        return;
    }
    const Placement p = parent->transform().Placed();
    const Vector2 ps = p.scale;
    const Vector2 d = scenePosition - p.position;
    // Inverts Placed: parent at 10 with scale 2, target 16, gives 3. A zero-scale axis gets 0,
    // avoiding a division by zero.
    localPosition = {ps.x != 0.0f ? d.x / ps.x : 0.0f, ps.y != 0.0f ? d.y / ps.y : 0.0f};
}

Vector2 Transform::Scale() const {
    const Object* parent = owner_.Parent();
    return parent == nullptr ? localScale : parent->transform().Scale() * localScale;
}

Vector2 Transform::ScaledSize() const {
    const Vector2 s = Scale();
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

Vector2 Transform::TopLeft() const {
    return Position() - ScaledSize() * 0.5f;
}

bool Transform::Contains(Vector2 p) const {
    const Vector2 tl = TopLeft();
    const Vector2 sz = ScaledSize();
    return p.x >= tl.x && p.y >= tl.y && p.x <= tl.x + sz.x && p.y <= tl.y + sz.y;
}

}  // namespace engine
