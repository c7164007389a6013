#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/chain/GameManager.h"
#include "game/data/DataManager.h"
#include "game/scene/GameLayout.h"
#include "game/scene/PresentationBuilder.h"
#include "game/scene/UiKit.h"

namespace game::test {

// A game scene with only what the shared screens and effects need: the saved game, the game
// manager (the one writer of cash) and everything the presentation builder makes, started by
// one frame.
class PresentationScene : public GameFixture {
  protected:
    PresentationScene() : GameFixture(7) { Build(); }

    void Build() {
        {
            engine::App::CreationBatch batch(app);
            scene = &app.CreateScene("game");
            app.SetActiveScene(*scene);
            engine::Object& services = scene->CreateObject("services");
            dataManager = &services.CreateChild("DataManager").AddComponent<DataManager>();
            dataManager->configuration = &config;
            gameManager = &services.CreateChild("GameManager").AddComponent<GameManager>();
            gameManager->configuration = &config;
            engine::Object& screen =
                UiKit::Node(scene->root(), "screen", {layout::kScreenWidth / 2, layout::kScreenHeight / 2},
                            {layout::kScreenWidth, layout::kScreenHeight});
            hud = &UiKit::Node(screen, "hud", {0, -layout::kScreenHeight / 2 + layout::kHudHeight / 2},
                               {layout::kScreenWidth, layout::kHudHeight});
            overlay = &UiKit::Node(screen, "overlay", {}, {layout::kScreenWidth, layout::kScreenHeight});
            parts = PresentationBuilder::Build(*hud, *overlay);
        }
        app.Step();
    }

    // Unloads the scene and builds it again from the saved game in the store, as a restart does.
    void Restart() {
        dataManager->SaveData();
        app.UnloadScene(*scene);
        Build();
    }

    // Presses the button on the object of that name below `root`.
    static void Press(engine::Object& root, std::string_view name) {
        engine::Object* o = root.FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->GetComponent<engine::ui::Button>(), nullptr) << name;
        EXPECT_TRUE(o->GetComponent<engine::ui::Button>()->Click()) << name;
    }

    Database& database() { return dataManager->database; }

    engine::Scene* scene = nullptr;
    DataManager* dataManager = nullptr;
    GameManager* gameManager = nullptr;
    engine::Object* hud = nullptr;
    engine::Object* overlay = nullptr;
    PresentationBuilder::Parts parts;
};

}  // namespace game::test
