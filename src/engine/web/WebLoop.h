#pragma once

#include <functional>

namespace engine {
class App;
}

namespace engine::sdl {
class SdlBackend;
}

namespace engine::web {

// Runs an SdlBackend's frame loop from the browser's animation frames, in place of
// SdlBackend::Run (a page may not block). Each animation frame handles SDL's queued events and,
// when the frame pacer's period has passed, runs one frame with the real time passed (at most
// SdlBackend::kMaxFrameTime), so the game keeps its pace at any rate.
//
// The page's visibility is told here, not through SDL's window events (which would wait in the
// queue while the hidden page gets no animation frames): the moment the page is hidden
// (visibilitychange, pagehide) the backend pauses the game, which saves, and `onHidden` runs
// (the saved data is written through to the browser's storage then); when it shows again the
// game resumes and pays the time away as after a minimised window.
//
// One loop runs at a time; the backend and the app must outlive it.
class WebLoop {
  public:
    WebLoop(sdl::SdlBackend& backend, App& app);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // Runs at the start of every animation frame, before its events; and once after every frame
    // stepped.
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;
    std::function<void()> onHidden;
    // Runs once, after the quit notice, when the loop has stopped.
    std::function<void()> onQuit;

    // Hands the loop to the browser; returns at once (the frames come from the page's animation
    // frames).
    void Start();

    // Stops the frames for good, with no quit notice (a start that cannot go on).
    void Stop();

    // The page was hidden (true) or shown again; called from the page's own listeners.
    void SetPageHidden(bool hidden);

  private:
    static void Tick(void* self);
    void Step();

    sdl::SdlBackend& backend_;
    App& app_;
    bool pageHidden_ = false;
    double last_ = -1.0;  // seconds; below zero: the next frame is the first of a run
    double next_ = 0.0;
};

}  // namespace engine::web
