#pragma once

#include <cstdint>

namespace engine {

// The frame clock: game time since the app started, the duration of the current frame and
// the number of frames begun.
struct Time {
    double time = 0.0;
    float deltaTime = 0.0f;
    std::uint64_t frameCount = 0;
};

}  // namespace engine
