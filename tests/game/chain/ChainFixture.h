#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/data/DataManager.h"
#include "game/data/DatabaseJson.h"
#include "game/data/ShellLink.h"
#include "game/scene/GameScene.h"
#include "store/PlayerPrefsHelper.h"

namespace game::test {

// What the game asks of the shell, counted.
// Like the shell's real link, a save asks the game for its record before it counts.
struct CountingShellLink : ShellLink {
    int saves = 0;
    int rateUs = 0;
    int valueChanged = 0;
    void SaveData() override {
        if (DataManager::Exists()) {
            DataManager::Instance().SaveData();
        }
        ++saves;
    }
    bool OpenRateUs() override {
        ++rateUs;
        return shellPrompt;
    }
    bool shellPrompt = true;  // whether the shell takes the rating prompt
    void OnValueChangedEvent() override { ++valueChanged; }
};

// The real game scene over an in-memory store, with a manual wall clock. A test may write a
// saved game into the store (Save) before it builds and starts the scene (Start).
class ChainScene : public GameFixture {
  protected:
    explicit ChainScene(std::uint64_t seed = 7)
        : GameFixture(seed, std::chrono::sys_days{std::chrono::year{2026} / 12 / 29} + std::chrono::hours{21},
                      std::chrono::hours{1}) {
        ShellLink::Install(&link);
    }
    ~ChainScene() override { ShellLink::Install(nullptr); }

    // A saved game as a new player's, to change before Save.
    Database Fresh() const { return Database(config, clock.NowText()); }
    // The same with `floors` floors at the starting level, all stocks empty.
    Database WithFloors(int floors) const {
        Database d = Fresh();
        for (int i = 0; i < floors; ++i) {
            d.played().kitchen.push_back(KitchenData{1, i, 0.0});
        }
        return d;
    }
    void Save(const Database& database) {
        shell::PlayerPrefsHelper::SetString(config.general.dataName, DatabaseJson::Write(database));
    }

    // Builds the scene and runs its first frame, in which the chain starts.
    void Start() {
        scene = GameScene::Build(app, config);
        app.Step();
    }

    // Presses the button on the object of that name below `root`; false when it is missing,
    // hidden or did not run.
    static bool Press(engine::Object& root, std::string_view name) {
        engine::Object* o = root.FindDescendant(name);
        if (o == nullptr) {
            ADD_FAILURE() << "no " << name;
            return false;
        }
        auto* button = o->GetComponent<engine::ui::Button>();
        return button != nullptr && button->Click();
    }

    Database& database() { return scene.dataManager->database; }
    GameManager& manager() { return *scene.gameManager; }
    KitchenController& floor(std::size_t i) { return *manager().kitchenController.at(i); }
    ElevatorController& elevator() { return *scene.elevator; }
    RestaurantController& restaurant() { return *scene.restaurant; }

    // Steps frames until `done` holds, at most `seconds` of game time; returns whether it held.
    template <class Done>
    bool StepUntil(Done done, double seconds) {
        const int frames = static_cast<int>(seconds * app.TargetFrameRate());
        for (int i = 0; i < frames && !done(); ++i) {
            app.Step();
        }
        return done();
    }

    CountingShellLink link;
    GameScene scene;
};

}  // namespace game::test
