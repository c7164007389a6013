#pragma once

#include <cstdint>

namespace engine {

// A timer that a routine keeps frame by frame in float, adding (or taking) the frame time once a
// frame, run at a fixed frame time: the frames it takes are worked out at once, in the same
// arithmetic, so that the routine can sleep until the frame it ends in instead of counting every
// frame.
class FrameTimer {
  public:
    static constexpr std::int64_t kNever = -1;

    // The frames after which `start`, with `step` added once a frame, is no longer below `limit`:
    // 0 when it is not below it already, kNever when the sum never gets there (a step of zero, a
    // limit out of reach, or one so far that the step no longer moves the sum).
    static std::int64_t FramesToReach(float start, float step, float limit);

    // The same for a timer that counts down: the frames after which `start`, less `step` once a
    // frame, is no longer above `limit`.
    static std::int64_t FramesToFall(float start, float step, float limit);
};

}  // namespace engine
