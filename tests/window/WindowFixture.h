#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Configuration.h"
#include "window/XServer.h"

namespace stockpot::test {

// What every window test starts from: an X server of its own, SDL's X11 video and dummy audio
// drivers, the game's configuration, the log kept in memory and a folder for its pictures.
class WindowFixture : public ::testing::Test {
  protected:
    // `programs`: what the test needs on the PATH besides Xvfb and xdotool (it is skipped
    // without them); `shotsFolder`: where below the build its pictures go, none when empty.
    explicit WindowFixture(std::vector<std::string> programs = {}, std::string shotsFolder = {});

    void SetUp() override;
    void TearDown() override;

    // How many lines of the log hold `part`.
    int LogLines(std::string_view part) const;

    XServer x;
    game::Configuration config;
    std::filesystem::path shots;
    std::vector<std::string> log;

  private:
    std::vector<std::string> programs_;
    std::string shotsFolder_;
};

}  // namespace stockpot::test
