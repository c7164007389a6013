#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/platform/ManualClock.h"
#include "game/data/Configuration.h"
#include "game/rules/ConfigurationCheck.h"
#include "store/PlayerPerfsDataMgr.h"
#include "store/PlayerPrefsHelper.h"

namespace game::test {

// What the tests of the game's scene start from: the shipped configuration, an app seeded and
// driven by a manual wall clock, and an in-memory store bound as the game's preferences for the
// length of the test.
class GameFixture : public ::testing::Test {
  protected:
    // The clock stands where a manual clock starts, at UTC.
    explicit GameFixture(std::uint64_t seed)
        : GameFixture(seed, engine::ManualClock().Now(), std::chrono::seconds{0}) {}
    // The clock stands at `start`, its local time `utcOffset` from UTC.
    GameFixture(std::uint64_t seed, engine::Clock::TimePoint start, std::chrono::seconds utcOffset)
        : clock{start, utcOffset}, app{seed} {
        std::string error;
        std::optional<Configuration> loaded =
            ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        EXPECT_TRUE(loaded.has_value()) << error;
        if (loaded) {
            config = *loaded;
        }
        app.SetClock(clock);
        shell::PlayerPrefsHelper::InitMgr(store.dataModel.get());
    }
    ~GameFixture() override { shell::PlayerPrefsHelper::InitMgr(nullptr); }

    Configuration config;
    engine::ManualClock clock;
    shell::PlayerPerfsDataMgr store;
    engine::App app;
};

}  // namespace game::test
