#pragma once

#include <cmath>

namespace engine {

// A point or offset in the scene's virtual pixels (x to the right, y downwards).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    friend constexpr bool operator==(Vector2, Vector2) = default;

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    // Two points count as the same when they are closer than this squared distance.
    static constexpr float kSameSqrDistance = 1e-10f;
    static constexpr bool Same(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < kSameSqrDistance; }

    // The point moved from `current` towards `target` by at most `maxStep`, landing exactly on
    // the target instead of overshooting it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep) {
        const Vector2 d = target - current;
        const float sqr = d.SqrMagnitude();
        if (sqr == 0.0f || (maxStep >= 0.0f && sqr <= maxStep * maxStep)) {
            return target;
        }
        const float len = std::sqrt(sqr);
        return current + d * (maxStep / len);
    }
};

}  // namespace engine
