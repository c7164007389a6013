#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// A point in space, for the few effects that move along arcs in depth.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    friend constexpr bool operator==(Vector3, Vector3) = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

    // Spherical interpolation of two vectors from the origin: the direction turns along the
    // great circle and the length changes linearly. t is clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const float la = a.Magnitude();
        const float lb = b.Magnitude();
        if (la < 1e-6f || lb < 1e-6f) {
            return a + (b - a) * t;
        }
        const Vector3 ua = a * (1.0f / la);
        const Vector3 ub = b * (1.0f / lb);
        const float dot = std::clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.0f, 1.0f);
        const float angle = std::acos(dot);
        Vector3 dir;
        if (angle < 1e-4f) {
            dir = ua + (ub - ua) * t;
        } else {
            const float s = std::sin(angle);
            dir = ua * (std::sin((1.0f - t) * angle) / s) + ub * (std::sin(t * angle) / s);
        }
        const float len = la + (lb - la) * t;
        const float dl = dir.Magnitude();
        return dl < 1e-6f ? a + (b - a) * t : dir * (len / dl);
    }
};

}  // namespace engine
