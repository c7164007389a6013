#include "engine/web/WebLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/core/App.h"
#include "engine/sdl/SdlBackend.h"

extern "C" void stockpot_web_listen_visibility();  // WebPage.js

namespace engine::web {

namespace {

// The running loop, for the page's listeners (which are plain C functions).
WebLoop* running = nullptr;

// The page's visibility comes from the page's listeners alone: SDL's own window events for it
// are dropped, so that a hide and show queued while the page was hidden do not pause the game
// again once it is back.
int DropVisibilityEvents(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) {
        return 1;
    }
    switch (event->window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return 0;
        default:
            return 1;
    }
}

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace

WebLoop::WebLoop(sdl::SdlBackend& backend, App& app) : backend_(backend), app_(app) {}

WebLoop::~WebLoop() {
    Stop();
}

void WebLoop::Stop() {
    if (running == this) {
        emscripten_cancel_main_loop();
        running = nullptr;
    }
}

void WebLoop::Start() {
    running = this;
    SDL_SetEventFilter(DropVisibilityEvents, nullptr);
    // The page's listeners call back into the loop (stockpot_web_page_hidden, below).
    stockpot_web_listen_visibility();
    // 0 frames a second: the browser's animation frame drives the loop.
    emscripten_set_main_loop_arg(&WebLoop::Tick, this, 0, 0);
}

void WebLoop::Tick(void* self) {
    static_cast<WebLoop*>(self)->Step();
}

void WebLoop::Step() {
    if (beforeFrame) {
        beforeFrame();
        if (running != this) {
            return;  // stopped
        }
    }
    if (!backend_.PumpEvents()) {
        emscripten_cancel_main_loop();
        running = nullptr;
        if (onQuit) {
            onQuit();
        }
        return;
    }
    if (pageHidden_ || backend_.Hidden()) {
        last_ = -1.0;
        return;
    }
    const double now = NowSeconds();
    if (last_ < 0.0) {
        last_ = now - app_.FrameTime();  // the first frame after a start or a pause is one frame long
        next_ = now;
    }
    // Animation frames come at the display's rate; the game's frame waits for the pacer's
    // period (a millisecond early counts as on time, the animation frames being jittery).
    if (now + 0.001 < next_) {
        return;
    }
    const double dt = std::clamp(now - last_, 0.0, sdl::SdlBackend::kMaxFrameTime);
    last_ = now;
    backend_.Frame(dt);
    if (app_.QuitRequested()) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        backend_.HandleEvent(quit);  // the quit notice; the next animation frame ends the loop
    }
    next_ = std::max(next_ + backend_.FramePeriod(), now);
    if (afterFrame) {
        afterFrame();
    }
}

void WebLoop::SetPageHidden(bool hidden) {
    if (hidden == pageHidden_ || !backend_.Running()) {
        return;
    }
    pageHidden_ = hidden;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
    backend_.HandleEvent(event);  // pauses (and saves) or resumes the game now
    last_ = -1.0;
    if (hidden && onHidden) {
        onHidden();
    }
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void stockpot_web_page_hidden(int hidden) {
    if (engine::web::running != nullptr) {
        engine::web::running->SetPageHidden(hidden != 0);
    }
}
