#include "engine/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string_view>
#include <thread>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/GraphicsProbe.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine::sdl {

namespace {

constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();
constexpr int kMinWindowWidth = 180;
constexpr int kMinWindowHeight = 320;

}  // namespace

bool SdlBackend::DummyVideo() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string_view(driver) == "dummy";
}

SdlBackend::SdlBackend(App& app, const Content& content) : app_(app), content_(content), input_(app) {}

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::HasSceneSize(std::string& error) const {
    if (content_.sceneWidth <= 0 || content_.sceneHeight <= 0) {
        error = "the scene has no size (" + std::to_string(content_.sceneWidth) + " x " +
                std::to_string(content_.sceneHeight) + " virtual pixels)";
        return false;
    }
    return true;
}

bool SdlBackend::Start(Uint32 subsystems, std::string& error) {
    if (IsOpen()) {
        error = "the backend is already open";
        return false;
    }
    if (!HasSceneSize(error)) {
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // smooth scaling of pictures and texts
    if (SDL_InitSubSystem(subsystems) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    subsystems_ = subsystems;
    quitSent_ = false;
    hidden_ = false;
    resetClock_ = true;
    return true;
}

bool SdlBackend::MakeRenderer(std::string& error, std::unique_ptr<SdlRenderer> prefetched) {
    if (sdlRenderer_ == nullptr) {
        error = std::string("SDL could not make a renderer: ") + SDL_GetError();
        Close();
        return false;
    }
    if (prefetched != nullptr) {
        prefetched->Attach(sdlRenderer_);
        renderer_ = std::move(prefetched);
    } else {
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, Platform::AssetDirectory(),
                                                  content_.sceneWidth, content_.sceneHeight);
    }
    app_.SetRenderer(renderer_.get());
    return true;
}

bool SdlBackend::OpenWindow(const WindowOptions& options, std::string& error) {
    // Without a display SDL would fall back to a driver that draws nowhere, and the game would
    // run unseen; a driver the user names (SDL_VIDEODRIVER) is taken as it is.
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        error = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // Leave the desktop's compositor running while the game's window is shown.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // OpenGL without a graphics card (a virtual machine, a remote desktop, Xvfb) rasterises every
    // picture on the CPU at several times the cost of SDL's own 2D software renderer, and its
    // libraries stay in memory once loaded: the card is looked for before SDL's video starts,
    // and without one OpenGL is never loaded, not even to present the software renderer's
    // frame (the framebuffer hint). A renderer the user chose (SDL_RENDER_DRIVER) is taken as it
    // is.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool accelerate = chosen != nullptr ? std::string_view(chosen) != "software"
                                              : !SdlBackend::DummyVideo() && GraphicsProbe::HasGraphicsCard();
    if (!accelerate) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // The first frame's pictures are rasterised while SDL connects to the display, at the scale
    // the window is asked for (a window that opens at another size rasterises them again).
    if (!HasSceneSize(error)) {
        return false;  // before the pictures are rasterised at a scale of it
    }
    const int width = std::max(kMinWindowWidth, options.width);
    const int height = std::max(kMinWindowHeight, options.height);
    auto prefetched = std::make_unique<SdlRenderer>(nullptr, Platform::AssetDirectory(), content_.sceneWidth,
                                                    content_.sceneHeight);
    prefetched->Prefetch(app_,
                         std::min(static_cast<float>(width) / static_cast<float>(content_.sceneWidth),
                                  static_cast<float>(height) / static_cast<float>(content_.sceneHeight)));
    if (!Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER, error)) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && driver != nullptr &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        error = std::string("there is no display (SDL found only its ") + driver + " video driver)";
        Close();
        return false;
    }
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         options.devicePixels ? 0u : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error = std::string("SDL could not open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    if (accelerate) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (sdlRenderer_ == nullptr) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!MakeRenderer(error, std::move(prefetched))) {
        return false;
    }
    // Making the renderer may hide and show the window again while SDL sets it up; that is no
    // pause of the game.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    if (options.sound) {
        OpenSound();
    }
    SDL_StopTextInput();  // typing is on only while an input field has the focus
    textInput_ = false;
    return true;
}

void SdlBackend::OpenSound() {
    if (audio_ != nullptr || window_ == nullptr) {
        return;
    }
    audio_ = std::make_unique<SdlAudio>();
    audio_->Open(content_.sounds);  // silent when there is no device
    AudioPlayer::SetOutput(audio_.get());
}

bool SdlBackend::OpenOffscreen(std::string& error, int width, int height) {
    if (width < 0 || height < 0 || (width == 0) != (height == 0) || width > 8192 || height > 8192) {
        error = "an off-screen picture is 1 to 8192 pixels each way";
        return false;
    }
    // No video subsystem: the software renderer draws into memory, with or without a display.
    if (!Start(SDL_INIT_EVENTS | SDL_INIT_TIMER, error)) {
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : content_.sceneWidth,
                                              height > 0 ? height : content_.sceneHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        error = std::string("SDL could not make the off-screen picture: ") + SDL_GetError();
        Close();
        return false;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    return MakeRenderer(error);
}

void SdlBackend::Close() {
    if (audio_ != nullptr) {
        AudioPlayer::SetOutput(nullptr);
        audio_.reset();
    }
    if (renderer_ != nullptr) {
        app_.SetRenderer(nullptr);
        renderer_.reset();
    }
    if (sdlRenderer_ != nullptr) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (window_ != nullptr) {
        if (textInput_) {
            SDL_StopTextInput();
            textInput_ = false;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (subsystems_ != 0) {
        SDL_QuitSubSystem(subsystems_);
        subsystems_ = 0;
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();  // the last user of SDL lets it free what it keeps
        }
    }
}

double SdlBackend::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SdlBackend::WaitUntil(std::chrono::steady_clock::time_point due) {
    using Clock = std::chrono::steady_clock;
    wake_ = false;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= due) {
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
        if (left < 1) {
            std::this_thread::sleep_until(due);
            return;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left)) != 0) {
            HandleEvent(event);
            if (wake_ || quitSent_ || hidden_) {
                return;  // input, or the window needs drawing: the frame comes at once
            }
        }
    }
}

void SdlBackend::Run() {
    if (!IsOpen()) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point last;
    Clock::time_point next;
    resetClock_ = true;
    while (!quitSent_) {
        if (hidden_) {
            // Nothing to draw: block until something happens to the window.
            SDL_Event event;
            if (SDL_WaitEvent(&event) != 0) {
                HandleEvent(event);
            }
            PumpEvents();
            continue;
        }
        if (resetClock_) {
            const Clock::time_point now = Clock::now();
            const auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(app_.FrameTime()));
            last = now - period;  // the first frame after a start or a pause is one frame long
            next = now;
            pacer_.Reset(Now());
            resetClock_ = false;
        }
        WaitUntil(next);
        if (!PumpEvents() || hidden_) {
            continue;
        }
        const Clock::time_point now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Frame(std::clamp(dt, 0.0, kMaxFrameTime));
        if (app_.QuitRequested()) {
            Quit();
        }
        // The next frame is due one period after this one was, the period being what the screen
        // needs now; a frame that ran late is followed at once, but missed frames are not made up.
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(pacer_.Period(app_.TargetFrameRate(), Now())));
        next = std::max(next, now - period) + period;
        if (next < now) {
            next = now;
        }
    }
}

double SdlBackend::FramePeriod() {
    return pacer_.Period(app_.TargetFrameRate(), Now());
}

bool SdlBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    return !quitSent_;
}

void SdlBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            pacer_.Input(Now());
            wake_ = true;
            break;
        case SDL_MOUSEMOTION:
            if ((e.motion.state & SDL_BUTTON_LMASK) != 0) {
                pacer_.Input(Now());  // a drag scrolls: it moves with the pointer
                wake_ = true;
            }
            break;
        default:
            break;
    }
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetHidden(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetHidden(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    Quit();
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetHidden(true);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetHidden(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input_.Cancel();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The window's pixels are gone or new: the next frame draws them all, at once.
                    if (renderer_ != nullptr) {
                        renderer_->Invalidate();
                    }
                    wake_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (renderer_ != nullptr) {
                renderer_->ClearCaches();  // the textures went with the device
            }
            wake_ = true;
            break;
        // The renderer has already turned mouse positions into the scene's virtual pixels, and
        // finger positions into fractions of the scene. Mouse events that SDL makes up from
        // touches are left out: the finger events carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                input_.Press(kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                input_.Move(kMousePointer, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                input_.Release(kMousePointer,
                               {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;  // a touch SDL made up from the mouse, which is handled as the mouse
            }
            const Vector2 at{e.tfinger.x * static_cast<float>(content_.sceneWidth),
                             e.tfinger.y * static_cast<float>(content_.sceneHeight)};
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                input_.Press(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                input_.Move(id, at);
            } else {
                input_.Release(id, at);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID && sdlRenderer_ != nullptr) {
                float notches = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    notches = -notches;
                }
                float x = 0.0f;
                float y = 0.0f;
                SDL_RenderWindowToLogical(sdlRenderer_, e.wheel.mouseX, e.wheel.mouseY, &x, &y);
                input_.Wheel({x, y}, notches);
            }
            break;
        case SDL_TEXTINPUT:
            input_.TypeText(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 && onKey) {
                onKey(e.key.keysym.sym);
            }
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    input_.Backspace();
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input_.Submit();
                    break;
                case SDLK_ESCAPE:
                    input_.Blur();
                    break;
                case SDLK_v:
                    if ((e.key.keysym.mod & KMOD_CTRL) != 0 && window_ != nullptr && SDL_HasClipboardText()) {
                        if (char* pasted = SDL_GetClipboardText()) {
                            input_.TypeText(pasted);
                            SDL_free(pasted);
                        }
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlBackend::SetHidden(bool hidden) {
    if (hidden == hidden_ || quitSent_) {
        return;
    }
    hidden_ = hidden;
    input_.Cancel();
    app_.SendPause(hidden);
    if (audio_ != nullptr) {
        audio_->SetPaused(hidden);
    }
    if (!hidden) {
        resetClock_ = true;
        if (renderer_ != nullptr) {
            renderer_->Invalidate();
        }
    }
}

void SdlBackend::Quit() {
    if (quitSent_) {
        return;
    }
    quitSent_ = true;
    app_.SendQuit();
}

void SdlBackend::Frame(double deltaTime) {
    app_.Step(deltaTime);  // draws at the end of the frame
    // A frame that looks like the last one is not presented again: the window still shows it.
    const DrawList::Change change =
        renderer_ != nullptr ? renderer_->LastChange() : DrawList::Change::Content;
    if (sdlRenderer_ != nullptr && change != DrawList::Change::None) {
        SDL_RenderPresent(sdlRenderer_);
    }
    pacer_.Drew(change, Now());
    if (audio_ != nullptr) {
        audio_->Update(app_);
    }
    UpdateTextInput();
}

void SdlBackend::UpdateTextInput() {
    if (window_ == nullptr || renderer_ == nullptr) {
        return;
    }
    const bool wanted = renderer_->DrewFocusedField();
    if (wanted != textInput_) {
        textInput_ = wanted;
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void SdlBackend::DrawNow() {
    if (renderer_ == nullptr) {
        return;
    }
    renderer_->Draw(app_);
    if (renderer_->LastChange() != DrawList::Change::None) {
        SDL_RenderPresent(sdlRenderer_);
    }
}

bool SdlBackend::RunOffscreen(int frames, const std::vector<Vector2>& taps, const std::string& pngPath,
                              std::string& error, const std::function<void(SDL_Renderer&)>& overlay,
                              int drawn) {
    if (surface_ == nullptr) {
        error = "screenshots are drawn off-screen: open the backend with OpenOffscreen";
        return false;
    }
    // Only the last frame is drawn: stepping alone is much faster.
    app_.SetRenderer(nullptr);
    const auto count = static_cast<long long>(taps.size());
    long long sent = 0;
    for (int f = 0; f < frames; ++f) {
        // Tap i goes in before frame (i + 1) * frames / (taps + 1).
        while (sent < count && (sent + 1) * frames / (count + 1) <= f) {
            input_.Tap(taps[static_cast<std::size_t>(sent++)]);
        }
        app_.Step(app_.FrameTime());
        if (f >= frames - drawn) {
            DrawNow();
        }
    }
    app_.SetRenderer(renderer_.get());
    DrawNow();
    if (overlay) {
        SDL_RenderSetClipRect(sdlRenderer_, nullptr);
        overlay(*sdlRenderer_);
    }
    return SavePng(pngPath, error);
}

bool SdlBackend::SavePng(const std::string& path, std::string& error) {
    if (surface_ == nullptr) {
        error = "screenshots are drawn off-screen: open the backend with OpenOffscreen";
        return false;
    }
    SDL_RenderFlush(sdlRenderer_);
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = "could not write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine::sdl
