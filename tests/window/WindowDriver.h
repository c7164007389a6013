#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class App;
class Object;
namespace sdl {
class SdlBackend;
}
}  // namespace engine

namespace stockpot::test {

// Plays an app in an open window as a player would: frames stepped, real pointer clicks and
// keystrokes through xdotool, and the window's picture saved.
class WindowDriver {
  public:
    // Pictures go to `shots` (Shot is not called when it is empty).
    WindowDriver(engine::App& app, engine::sdl::SdlBackend& backend, std::filesystem::path shots);

    // Whether every frame waits a millisecond, so that the server's answers and the X server's
    // events arrive in between. Without it only Until waits, a millisecond a frame.
    bool pauseEveryFrame = false;
    // Called after every frame: a test's watch on what the screen shows.
    std::function<void()> afterFrame;

    // Steps `n` frames of a sixtieth of a second, with the window's events.
    void Frames(int n);
    // Steps frames until `done` holds, at most `limit` of them; whether it holds.
    bool Until(const std::function<bool()>& done, int limit = 1200);
    // The window's picture as the player sees it, read back before it is shown, as NAME.png.
    void Shot(const std::string& name);
    // Moves the real pointer onto an object's centre and clicks there.
    void Press(const engine::Object& o);
    // Press, then ten frames for the click to take effect.
    void Click(const engine::Object& o);
    // Types `text` on the keyboard, then ten frames.
    void Type(const std::string& text);

  private:
    engine::App& app_;
    engine::sdl::SdlBackend& backend_;
    std::filesystem::path shots_;
};

}  // namespace stockpot::test
