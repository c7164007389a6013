#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundTable.h"
#include "engine/core/Vector2.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/InputRouter.h"

namespace engine {
class App;
}

namespace engine::sdl {

class SdlAudio;
class SdlRenderer;

// Runs an app in a window (or off-screen) with SDL: the frame loop, drawing, input and sound.
//
// The loop runs as often as the screen needs (FramePacer): at the app's target frame rate while
// something moves, slower while only texts change or nothing does. Between frames it waits for
// events; input, or a window that must be drawn again, brings the next frame at once. Each frame
// handles the queued events and runs App::Step with the measured frame time (at most
// kMaxFrameTime, so a stall does not make the game leap), so the game keeps its pace at any
// rate; the renderer draws only what changed, and a frame with no change is not presented. While the
// window is hidden or minimised the game is paused (App::SendPause(true)), nothing is stepped or
// drawn and the loop blocks on events; when the window shows again the game resumes. Closing the
// window, or the game asking to quit (App::RequestQuit), sends App::SendQuit and ends the loop;
// the window stays open until Close() or the backend's end, so the game saves with it still
// there.
//
// Off-screen, the scene is drawn by SDL's software renderer into a surface of the scene's size
// (or of another size, the scene kept at its aspect as in a window), with no display and no
// video driver at all.
//
// The app must outlive the backend. One backend is open at a time.
class SdlBackend {
  public:
    // What the game brings: the size of its scene in virtual pixels (kept at its aspect in any
    // window, and the size of an off-screen picture) and the sounds it plays. The sound table's
    // entries must outlive the backend.
    struct Content {
        int sceneWidth = 0;
        int sceneHeight = 0;
        SoundTable sounds;
    };

    struct WindowOptions {
        int width = 450;
        int height = 800;
        std::string title = "Stockpot";
        bool sound = true;
        // The size is in device pixels and the window keeps it (the web page's canvas, which the
        // page's style fits to the screen): not resizable, and not scaled again for a high-DPI
        // screen. Otherwise the size is in the screen's points, with more pixels where the
        // screen has more, and the window can be resized.
        bool devicePixels = false;
    };

    static constexpr double kMaxFrameTime = 0.1;  // seconds

    SdlBackend(App& app, const Content& content);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    ~SdlBackend();

    bool OpenWindow(const WindowOptions& options, std::string& error);
    // Opens the sound of a window opened without it (silent when there is no device); nothing
    // when it is open already. The web page opens it after its first frame: a browser plays no
    // sound before the player's first touch anyway, and opening it is a part of that frame's time.
    void OpenSound();
    // `width` x `height` output pixels; 0 x 0: the scene's own size.
    bool OpenOffscreen(std::string& error, int width = 0, int height = 0);
    void Close();
    bool IsOpen() const { return sdlRenderer_ != nullptr; }

    // The frame loop; returns once the quit notice has been sent.
    void Run();

    // Steps the app `frames` times with its fixed frame time, with the taps (virtual pixels)
    // spread evenly over the frames, then draws the scene and writes it as a PNG. `overlay`, if
    // set, draws over the scene before it is written (with the renderer, in virtual pixels).
    // The last `drawn` frames are each drawn as a window draws them (where they changed), so that
    // the picture is what a window shows after them; the others are only stepped. Off-screen only.
    bool RunOffscreen(int frames, const std::vector<Vector2>& taps, const std::string& pngPath,
                      std::string& error, const std::function<void(SDL_Renderer&)>& overlay = {},
                      int drawn = 0);

    // A key pressed in the window (not a repeat), for the program's own switches; the game's
    // input fields get their keys as well.
    std::function<void(SDL_Keycode)> onKey;

    // What the loop does between frames, for tests and tools: handles the queued events (false
    // once the loop should end), or one event; runs one frame.
    bool PumpEvents();
    void HandleEvent(const SDL_Event& event);
    void Frame(double deltaTime);
    // Draws the current scene without stepping.
    void DrawNow();
    bool SavePng(const std::string& path, std::string& error);

    // How long until the next frame is due, in seconds, as the screen needs it now (FramePacer):
    // for a loop that is not Run(), as on the web.
    double FramePeriod();
    // True until the quit notice has been sent.
    bool Running() const { return !quitSent_; }
    bool Hidden() const { return hidden_; }
    InputRouter& input() { return input_; }
    SdlRenderer* renderer() { return renderer_.get(); }
    SdlAudio* audio() { return audio_.get(); }
    SDL_Window* window() { return window_; }
    // The off-screen picture (null in a window).
    SDL_Surface* surface() { return surface_; }

  private:
    // Whether SDL is asked for its dummy video driver (no display, no OpenGL: tests).
    static bool DummyVideo();
    // False, saying why, when the content has no scene size.
    bool HasSceneSize(std::string& error) const;
    bool Start(Uint32 subsystems, std::string& error);
    bool MakeRenderer(std::string& error, std::unique_ptr<SdlRenderer> prefetched = nullptr);
    void SetHidden(bool hidden);
    void Quit();
    void UpdateTextInput();
    // Handles events until `due`, or until one that wants a frame at once.
    void WaitUntil(std::chrono::steady_clock::time_point due);
    static double Now();

    App& app_;
    Content content_;
    InputRouter input_;
    bool sdlStarted_ = false;
    Uint32 subsystems_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    bool hidden_ = false;
    bool quitSent_ = false;
    bool textInput_ = false;
    bool resetClock_ = true;
    bool wake_ = false;  // an event asked for the next frame at once
    FramePacer pacer_;
};

}  // namespace engine::sdl
