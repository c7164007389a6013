/*
 * Derives the frame period from the times of the last motion and the last change.
 */
#include "engine/sdl/FramePacer.h"

#include <algorithm>

namespace engine::sdl {

void FramePacer::Drew(DrawList::Change change, double now) {
    if (change == DrawList::Change::Motion) {
        lastMotion_ = now;
    }
    if (change != DrawList::Change::None) {
        lastChange_ = now;
    }
}

void FramePacer::Input(double now) {
    lastMotion_ = now;
    lastChange_ = now;
}

void FramePacer::Reset(double now) {
    Input(now);
}

double FramePacer::Period(int targetFrameRate, double now) const {
    // A target of zero or less counts as 1, so the division below stays defined.
    const int full = std::max(1, targetFrameRate);
    int rate = std::min(full, kIdleRate);
    // Motion is tested first because it renews both times.
    if (now - lastMotion_ < kMotionHold) {
        rate = full;
    } else if (now - lastChange_ < kChangeHold) {
        rate = std::min(full, kContentRate);
    }
    return 1.0 / rate;
}

}  // namespace engine::sdl
