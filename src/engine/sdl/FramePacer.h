#pragma once

#include "engine/sdl/DrawList.h"

namespace engine::sdl {

// How often the window loop runs a frame: as often as what is on screen needs. While something
// moves (or the player's finger is on the screen) at the app's target frame rate; while only
// texts, figures' frames or fills change in place at kContentRate; when nothing has changed for a
// while at kIdleRate, which still steps the game often enough to notice the next change. The
// game's own pace does not change: every frame is stepped by the time that really passed.
class FramePacer {
  public:
    static constexpr int kContentRate = 30;      // frames a second
    static constexpr int kIdleRate = 15;         // under 1 / SdlBackend::kMaxFrameTime: no game time is lost
    static constexpr double kMotionHold = 0.25;  // seconds at the full rate after the last motion
    static constexpr double kChangeHold = 1.0;   // seconds at the content rate after the last change

    // A frame was drawn at `now` (seconds on any steady clock) with this change.
    void Drew(DrawList::Change change, double now);
    // The player touched, clicked, scrolled or typed: what answers it is drawn at full rate.
    void Input(double now);
    // Starts over at full rate (after a start or a pause).
    void Reset(double now);

    // The time from one frame to the next, at `now`.
    double Period(int targetFrameRate, double now) const;

  private:
    double lastMotion_ = 0.0;
    double lastChange_ = 0.0;
};

}  // namespace engine::sdl
