// The game played with the mouse in a real window: an X server of its own (Xvfb) and real
// pointer events (xdotool), from the first floor to the first manager.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/ManualClock.h"
#include "engine/sdl/SdlBackend.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/data/DataManager.h"
#include "game/managers/ManagerController.h"
#include "game/panels/ManagerPopup.h"
#include "game/presentation/SoundClips.h"
#include "game/rules/GameProcess.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "window/WindowDriver.h"
#include "window/WindowFixture.h"

namespace {

namespace buttons = game::buttons;

using stockpot::test::WindowDriver;
using stockpot::test::WindowFixture;

class WindowPlayTest : public WindowFixture {};

TEST_F(WindowPlayTest, FromTheFirstFloorToTheFirstManagerWithTheMouse) {
    bridge::StoreLink link("", [](const std::string&) { return true; });
    engine::App app;
    engine::ManualClock clock;
    // Set before the scene is built, so that building it already runs on the test's clock. Nothing
    // in this test moves that clock; play advances by the driver's frame steps.
    app.SetClock(clock);
    game::GameScene scene = game::GameScene::Build(app, config);
    engine::sdl::SdlBackend backend(
        app, {static_cast<int>(game::layout::kScreenWidth), static_cast<int>(game::layout::kScreenHeight),
              game::SoundClips::Table()});
    std::string error;
    ASSERT_TRUE(backend.OpenWindow({}, error)) << error;

    // With no picture folder given, Shot would fail its assertion here. pauseEveryFrame stays off,
    // so long stretches of frames run without added waits.
    WindowDriver driver(app, backend, {});
    // Clicks a button found below `under`.
    auto click = [&](engine::Object& under, std::string_view name) {
        // A missing button ends just this lambda, not the test; the checks after the clicks must
        // catch the rest.
        engine::Object* o = under.FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        driver.Click(*o);
    };
    driver.Frames(30);

    // The unlock button is looked up from the barrier's parent, so it need not lie under the
    // barrier itself. The size check then guards the index 0 used below.
    click(*scene.barrier->object().Parent(), buttons::kUnlockCash);
    ASSERT_EQ(scene.gameManager->kitchenController.size(), 1u);

    // Tap the chain by hand until the restaurant's first manager is affordable.
    game::KitchenController& floor = *scene.gameManager->kitchenController[0];
    const double price = scene.gameProcess->GetManagerPrice(0, game::Location::Restaurant);
    // One round is three clicks of ten frames plus 600 more, 630 frames or 10.5 seconds of game
    // time. Sixty rounds cap the wait at 630 seconds, so a chain that earns too little ends in a
    // failure rather than a hang.
    for (int round = 0; round < 60 && scene.dataManager->database.cash < price; ++round) {
        click(floor.object(), buttons::kTap);
        click(scene.elevator->object(), buttons::kTap);
        click(scene.restaurant->object(), buttons::kTap);
        driver.Frames(600);
    }
    // The loop also ends when its rounds run out, so this tells the two endings apart before
    // anything is bought.
    ASSERT_GE(scene.dataManager->database.cash, price);

    click(scene.restaurant->object(), buttons::kManager);
    // The popup must be showing before its hire button is pressed, as the click lands on the
    // screen at the button's position and not on the object directly.
    ASSERT_TRUE(scene.managerPopup->targetPopup->activeInHierarchy());
    click(*scene.managerPopup->targetPopup, buttons::kHire);
    // The hire is checked twice: on the live controller and in the database's recruitment count.
    EXPECT_TRUE(scene.restaurant->managerController->hasManager);
    EXPECT_EQ(scene.dataManager->database.played().restaurantRecruitment, 1);
}

}  // namespace
