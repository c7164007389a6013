// The game played with the mouse in a real window: an X server of its own (Xvfb) and real
// pointer events (xdotool), from the first floor to the first manager.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/sdl/SdlBackend.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/managers/ManagerController.h"
#include "game/panels/ManagerPopup.h"
#include "game/presentation/SoundClips.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/rules/GameProcess.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "window/XServer.h"

namespace {

namespace buttons = game::buttons;

using stockpot::test::Have;
using stockpot::test::XServer;

class WindowPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Have("Xvfb") || !Have("xdotool")) {
            GTEST_SKIP() << "needs Xvfb and xdotool";
        }
        ASSERT_TRUE(x.Start());
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::Instance().SetEnabled(false);
        std::string error;
        config = *game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
    }
    void TearDown() override { engine::Log::Instance().SetEnabled(true); }

    XServer x;
    game::Configuration config;
};

TEST_F(WindowPlayTest, FromTheFirstFloorToTheFirstManagerWithTheMouse) {
    bridge::StoreLink link("", [](const std::string&) { return true; });
    engine::App app;
    engine::ManualClock clock;
    app.SetClock(clock);
    game::GameScene scene = game::GameScene::Build(app, config);
    engine::sdl::SdlBackend backend(
        app, {static_cast<int>(game::layout::kScreenWidth), static_cast<int>(game::layout::kScreenHeight),
              game::SoundClips::Table()});
    std::string error;
    ASSERT_TRUE(backend.OpenWindow({}, error)) << error;

    auto frames = [&](int n) {
        for (int i = 0; i < n && backend.Running(); ++i) {
            backend.PumpEvents();
            backend.Frame(1.0 / 60.0);
        }
    };
    // Moves the real pointer onto a button's centre and clicks there.
    auto click = [&](engine::Object& under, std::string_view name) {
        engine::Object* o = under.FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        const engine::Vector2 p = o->transform().Position();
        int wx = 0, wy = 0, left = 0, top = 0;
        SDL_RenderLogicalToWindow(SDL_GetRenderer(backend.window()), p.x, p.y, &wx, &wy);
        SDL_GetWindowPosition(backend.window(), &left, &top);
        const std::string command = "xdotool mousemove --sync " + std::to_string(left + wx) + " " +
                                    std::to_string(top + wy) + " click 1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        SDL_Delay(50);
        frames(10);
    };
    frames(30);

    click(*scene.barrier->object().Parent(), buttons::kUnlockCash);
    ASSERT_EQ(scene.gameManager->kitchenController.size(), 1u);

    // Tap the chain by hand until the restaurant's first manager is affordable.
    game::KitchenController& floor = *scene.gameManager->kitchenController[0];
    const double price = scene.gameProcess->GetManagerPrice(0, game::Location::Restaurant);
    for (int round = 0; round < 60 && scene.dataManager->database.cash < price; ++round) {
        click(floor.object(), buttons::kTap);
        click(scene.elevator->object(), buttons::kTap);
        click(scene.restaurant->object(), buttons::kTap);
        frames(600);
    }
    ASSERT_GE(scene.dataManager->database.cash, price);

    click(scene.restaurant->object(), buttons::kManager);
    ASSERT_TRUE(scene.managerPopup->targetPopup->activeInHierarchy());
    click(*scene.managerPopup->targetPopup, buttons::kHire);
    EXPECT_TRUE(scene.restaurant->managerController->hasManager);
    EXPECT_EQ(scene.dataManager->database.played().restaurantRecruitment, 1);
}

}  // namespace
