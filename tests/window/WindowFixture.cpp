/*
 * Prepares the process for a window test and undoes the log hook afterwards. SetUp first looks for
 * the needed programs and skips the test if one is missing; then it starts the X server, points
 * SDL at it and fills the config, log and picture folder that tests read. A derived SetUp has to
 * call this one first and check for a skip or failure before going on.
 */
#include "window/WindowFixture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/platform/Log.h"
#include "game/rules/ConfigurationCheck.h"

namespace stockpot::test {

WindowFixture::WindowFixture(std::vector<std::string> programs, std::string shotsFolder)
    : programs_(std::move(programs)), shotsFolder_(std::move(shotsFolder)) {
    programs_.insert(programs_.begin(), {"Xvfb", "xdotool"});
}

void WindowFixture::SetUp() {
    std::string missing;
    for (const std::string& program : programs_) {
        if (!Have(program.c_str())) {
            // With Xvfb and chromium absent the message reads "needs Xvfb, chromium".
            missing += (missing.empty() ? "" : ", ") + program;
        }
    }
    if (!missing.empty()) {
        GTEST_SKIP() << "needs " << missing;
    }
    ASSERT_TRUE(x.Start());
    // SDL reads these when it starts its video and audio, so they must be set before a window is
    // opened.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::Instance().SetSink(
        [this](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
    std::string error;
    config = *game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
    if (!shotsFolder_.empty()) {
        shots = std::filesystem::path(STOCKPOT_BINARY_DIR) / shotsFolder_;
        std::filesystem::create_directories(shots);
    }
}

void WindowFixture::TearDown() {
    // The sink holds `this`, so it must go before the fixture does. GoogleTest calls TearDown
    // after a skipped or failed SetUp too.
    engine::Log::Instance().SetSink({});
}

int WindowFixture::LogLines(std::string_view part) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
}

}  // namespace stockpot::test
