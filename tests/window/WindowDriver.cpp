/*
 * Drives the app from outside, through the X server, so that input takes the same path as a
 * player's. Press and Type have xdotool send events, which the app sees when Frames next pumps
 * them; Click and Type step those frames themselves, while Press leaves it to the caller. Until
 * repeats single frames around a condition, and Shot draws without advancing the app.
 */
#include "window/WindowDriver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"

namespace stockpot::test {

WindowDriver::WindowDriver(engine::App& app, engine::sdl::SdlBackend& backend, std::filesystem::path shots)
    : app_(app), backend_(backend), shots_(std::move(shots)) {}

void WindowDriver::Frames(int n) {
    // A backend that has stopped running ends the loop early, so fewer than `n` frames may pass.
    for (int i = 0; i < n && backend_.Running(); ++i) {
        backend_.PumpEvents();
        backend_.Frame(1.0 / 60.0);  // the test clock: one frame is a sixtieth of a second
        if (pauseEveryFrame) {
            SDL_Delay(1);
        }
        if (afterFrame) {
            afterFrame();
        }
    }
}

bool WindowDriver::Until(const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame, so one that already holds costs none. The default
    // limit of 1200 frames is 20 seconds of the app's time.
    for (int i = 0; i < limit && !done(); ++i) {
        Frames(1);
        if (!pauseEveryFrame) {
            SDL_Delay(1);
        }
    }
    return done();
}

void WindowDriver::Shot(const std::string& name) {
    ASSERT_FALSE(shots_.empty()) << "no folder for pictures";
    SDL_Renderer* renderer = SDL_GetRenderer(backend_.window());
    // Drawn afresh and read before presenting, because SDL doesn't keep the back buffer's contents
    // valid after a present.
    backend_.renderer()->Draw(app_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch), 0)
        << SDL_GetError();
    EXPECT_EQ(IMG_SavePNG(surface, (shots_ / (name + ".png")).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    SDL_RenderPresent(renderer);
}

void WindowDriver::Press(const engine::Object& o) {
    const engine::Vector2 p = o.transform().Position();
    int wx = 0, wy = 0, left = 0, top = 0;
    // From the game's logical units to window pixels, then by the window's corner to screen
    // pixels: a window at (100, 50) and a point at (200, 300) in it give xdotool 300 350.
    SDL_RenderLogicalToWindow(SDL_GetRenderer(backend_.window()), p.x, p.y, &wx, &wy);
    SDL_GetWindowPosition(backend_.window(), &left, &top);
    const std::string command =
        "xdotool mousemove --sync " + std::to_string(left + wx) + " " + std::to_string(top + wy) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SDL_Delay(50);
}

void WindowDriver::Click(const engine::Object& o) {
    Press(o);
    // A failed ASSERT in Press returns from Press alone, so the failure is looked up here before
    // stepping frames.
    if (!::testing::Test::HasFatalFailure()) {
        Frames(10);
    }
}

void WindowDriver::Type(const std::string& text) {
    // The keys go to whatever has the focus, so click the field first. The shell gets the text in
    // single quotes, so it must contain none.
    ASSERT_EQ(std::system(("xdotool type --delay 20 '" + text + "'").c_str()), 0);
    SDL_Delay(50);
    Frames(10);
}

}  // namespace stockpot::test
