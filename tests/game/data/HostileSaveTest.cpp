// What the game writes after playing from a hostile saved game loads again, as it was written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/data/DataManager.h"
#include "game/data/DatabaseJson.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameScene.h"

namespace game {
namespace {

class HostileSaveTest : public test::GameFixture {
  protected:
    HostileSaveTest() : GameFixture(7) {}
};

std::string Floors(int count, const std::string& level) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += (i == 0 ? "" : ",") + std::string(R"({"level":)") + level + R"(,"floor":)" +
                std::to_string(i) + "}";
    }
    return "[" + list + "]";
}

TEST_F(HostileSaveTest, WhatTheGameWritesAfterAHostileStartLoadsAsWritten) {
    const std::string managed =
        R"([{"assign":true,"location":1,"skill":3},{"assign":true,"location":2,"skill":5},)"
        R"({"assign":true,"location":0,"kitchenFloor":0,"skill":2}])";
    const std::vector<std::string> records = {
        // Levels far past the maximum, every station managed, cash near the largest number.
        R"({"cash":1.7e308,"restaurant":[{"kitchen":)" + Floors(3, "2000000000") +
            R"(,"elevator":{"level":2000000000},"restaurant":{"level":2000000000},"profile":)" + managed +
            "}]}",
        // Diamonds at the limit, ten thousand floors, a boost that takes income away.
        R"({"diamond":2147483647,"restaurant":[{"kitchen":)" + Floors(10000, "5") +
            R"(,"boost":{"boosts":[{"duration":600,"effective":-50,"remaining":600}]},"profile":)" + managed +
            "}]}",
        // Negative amounts everywhere and a barrier behind the floors.
        R"({"cash":-1e300,"diamond":-9,"restaurant":[{"idleCash":-5,"kitchen":)" + Floors(7, "-3") +
            R"(,"barrier":{"state":1,"unlockRemaining":-100,"nextBarrierFloor":-5},"elevator":{"cash":-1e308}}]})",
    };
    for (const std::string& record : records) {
        store.dataModel->SetString(config.general.dataName, record);
        GameScene scene = GameScene::Build(app, config);
        app.Step();
        // A few purchases at the limits: each floor's upgrade button, pressed as far as it goes.
        for (KitchenController* floor : scene.gameManager->kitchenController) {
            if (engine::Object* b = floor->object().FindDescendant(buttons::kTap)) {
                b->GetComponent<engine::ui::Button>()->Click();
            }
        }
        app.StepSeconds(90);
        app.SendQuit();
        const std::string written = store.dataModel->GetString(config.general.dataName, "");
        EXPECT_EQ(written.find("null"), std::string::npos) << record.substr(0, 80);
        const DatabaseJson::ReadResult back = DatabaseJson::Read(written, config, "");
        ASSERT_TRUE(back.database) << back.error;
        EXPECT_TRUE(back.repairs.empty()) << record.substr(0, 80) << " -> " << back.repairs[0];
        EXPECT_EQ(DatabaseJson::Write(*back.database), DatabaseJson::Write(scene.dataManager->database));
        app.UnloadScene(*scene.scene);
        app.Step();
    }
}

}  // namespace
}  // namespace game
