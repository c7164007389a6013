#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/sdl/SdlFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TapGate.h"

namespace engine::sdl {
namespace {

// Writes down the notices it gets and the frames it sees; asks to quit after `quitAfter` frames.
class Recorder : public Behaviour {
  public:
    SdlBackend* backend = nullptr;
    std::vector<std::string> notices;
    std::vector<float> frameTimes;
    int quitAfter = -1;
    bool openAtQuit = false;

    void Update() override {
        frameTimes.push_back(time().deltaTime);
        if (static_cast<int>(frameTimes.size()) == quitAfter) {
            app().RequestQuit();
        }
    }
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override {
        notices.push_back("quit");
        openAtQuit = backend != nullptr && backend->IsOpen();
    }
};

// A scene without a width or a height has nothing to scale a window or a picture to: neither
// opens, and the error says why.
using SdlBackendSceneSizeTest = SdlFixture;

TEST_F(SdlBackendSceneSizeTest, AWindowOrAPictureOfASceneWithoutASizeIsRefused) {
    struct Case {
        const char* what;
        int width;
        int height;
    };
    const Case cases[] = {{"no width", 0, 1280}, {"no height", 720, 0}, {"negative", -720, -1280}};
    for (const Case& c : cases) {
        for (const bool window : {true, false}) {
            SdlBackend refused(app, {c.width, c.height, {}});
            std::string error;
            SdlBackend::WindowOptions options;
            options.sound = false;
            const bool opened = window ? refused.OpenWindow(options, error) : refused.OpenOffscreen(error);
            const std::string where = std::string(c.what) + (window ? ", window" : ", off-screen");
            EXPECT_FALSE(opened) << where;
            EXPECT_FALSE(refused.IsOpen()) << where;
            EXPECT_NE(error.find("the scene has no size"), std::string::npos) << where << ": " << error;
        }
    }
}

// A window of SDL's dummy video driver, 450 x 800 like the game's: the scene is drawn at 0.625
// of its size, so events in window pixels must be turned into virtual pixels.
class SdlBackendTest : public SdlFixture {
  protected:
    void SetUp() override {
        backend = std::make_unique<SdlBackend>(app, kContent);
        std::string error;
        SdlBackend::WindowOptions options;
        options.sound = false;
        ASSERT_TRUE(backend->OpenWindow(options, error)) << error;
        recorder = &scene.CreateObject("recorder").AddComponent<Recorder>();
        recorder->backend = backend.get();
        backend->PumpEvents();  // the window's own opening events
    }

    void PushWindowEvent(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(backend->window());
        e.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&e);
    }
    // Mouse positions in window pixels.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // The renderer turns the positions of its own window's events into virtual pixels.
        const Uint32 window = SDL_GetWindowID(backend->window());
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = window;
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
        }
        SDL_PushEvent(&e);
    }
    void PushFinger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = SDL_GetWindowID(backend->window());
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void PushText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    // Handles the pushed events and runs the frame that takes their taps.
    void Deliver() {
        backend->PumpEvents();
        backend->Frame(app.FrameTime());
    }

    Recorder* recorder = nullptr;
};

TEST_F(SdlBackendTest, HidingPausesShowingResumesAndClosingQuitsBeforeTheWindowGoes) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);  // a second sign of the same hiding: no second notice
    EXPECT_TRUE(backend->PumpEvents());
    EXPECT_TRUE(backend->Hidden());
    EXPECT_TRUE(app.Paused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    backend->PumpEvents();
    EXPECT_FALSE(backend->Hidden());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(backend->PumpEvents());
    EXPECT_EQ(recorder->notices, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(recorder->openAtQuit);
}

TEST_F(SdlBackendTest, LoopSleepsBetweenFramesAndEndsWhenTheGameAsksToQuit) {
    recorder->quitAfter = 6;
    const auto start = std::chrono::steady_clock::now();
    backend->Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(recorder->frameTimes.size(), 6u);
    EXPECT_EQ(recorder->notices, (std::vector<std::string>{"quit"}));
    EXPECT_TRUE(recorder->openAtQuit);
    // Six frames at 60 a second take five frame periods at least when the loop waits for them.
    EXPECT_GE(seconds, 5.0 / 60.0 - 0.005);
    for (float dt : recorder->frameTimes) {
        EXPECT_GT(dt, 0.0f);
        EXPECT_LE(dt, SdlBackend::kMaxFrameTime);
    }
}

TEST_F(SdlBackendTest, HiddenWindowStepsNothingAndWaitsForEvents) {
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    backend->Run();
    closer.join();
    EXPECT_TRUE(recorder->frameTimes.empty());
    EXPECT_EQ(recorder->notices, (std::vector<std::string>{"pause", "quit"}));
}

TEST_F(SdlBackendTest, ClickTapsButADragOverAViewportScrollsIt) {
    // A viewport filling the middle of the scene, with a tall content and a button on it.
    Object& view = Place(scene.root(), "view", {360, 640}, {720, 800});
    ui::ScrollView& scroll = view.AddComponent<ui::ScrollView>();
    Object& content = Place(view, "content", {0, 0}, {720, 2000});
    scroll.content = &content;
    scroll.contentHeight = 2000;
    int clicks = 0;
    Place(content, "button", {0, 0}, {400, 300}).AddComponent<ui::Button>().onClick.Add([&] { ++clicks; });
    backend->DrawNow();

    // Window (225, 400) is the scene's centre (360, 640).
    PushMouse(SDL_MOUSEBUTTONDOWN, 225, 400);
    PushMouse(SDL_MOUSEMOTION, 226, 402);  // a wobble is still a tap
    PushMouse(SDL_MOUSEBUTTONUP, 226, 402);
    Deliver();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scroll.offset(), 0.0f);

    PushMouse(SDL_MOUSEBUTTONDOWN, 225, 400);
    PushMouse(SDL_MOUSEMOTION, 225, 380);
    PushMouse(SDL_MOUSEMOTION, 225, 350);
    PushMouse(SDL_MOUSEBUTTONUP, 225, 350);
    Deliver();
    EXPECT_EQ(clicks, 1) << "a drag does not tap";
    EXPECT_FLOAT_EQ(scroll.offset(), 80.0f) << "50 window pixels are 80 virtual ones";

    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
    PushFinger(SDL_FINGERMOTION, 0.5f, 0.5f + 40.0f / 1280.0f);
    PushFinger(SDL_FINGERUP, 0.5f, 0.5f + 40.0f / 1280.0f);
    Deliver();
    EXPECT_FLOAT_EQ(scroll.offset(), 40.0f) << "a finger drags the content back down";

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(backend->window());
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1.0f;
    wheel.wheel.mouseX = 225;
    wheel.wheel.mouseY = 400;
    SDL_PushEvent(&wheel);
    Deliver();
    EXPECT_FLOAT_EQ(scroll.offset(), 40.0f + InputRouter::kWheelStep)
        << "the wheel turned towards the player";

    // The content moved up by the offset: a finger tap on the button's new place taps it.
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 0.5f, 0.5f);
    Deliver();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SdlBackendTest, FocusedInputFieldTakesTypingUntilATapElsewhere) {
    Object& fieldObject = Place(scene.root(), "email", {360, 200}, {600, 80});
    ui::InputField& field = fieldObject.AddComponent<ui::InputField>();
    field.maxLength = 6;
    PushText("ignored");  // nothing has the focus yet
    PushMouse(SDL_MOUSEBUTTONDOWN, 225, 125);
    PushMouse(SDL_MOUSEBUTTONUP, 225, 125);
    Deliver();
    ASSERT_TRUE(field.focused);
    PushText("ab");
    PushText("cd\xC3\xA9xyz");  // stops at six characters, the accented one counting as one
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_BACKSPACE);  // takes both bytes of the accented letter
    Deliver();
    EXPECT_EQ(field.text, "abcd");
    EXPECT_EQ(field.Length(), 4u);

    PushMouse(SDL_MOUSEBUTTONDOWN, 225, 700);  // a tap elsewhere takes the focus away
    PushMouse(SDL_MOUSEBUTTONUP, 225, 700);
    PushText("zz");
    Deliver();
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(field.text, "abcd");

    // A field on its way out (its screen closing behind a shut gate) takes no typing.
    field.Focus();
    fieldObject.AddComponent<ui::TapGate>().open = false;
    PushText("q");
    Deliver();
    EXPECT_EQ(field.text, "abcd");
}

}  // namespace
}  // namespace engine::sdl
