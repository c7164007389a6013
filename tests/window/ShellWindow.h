#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bridge/AppFaceMgr.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Preferences.h"
#include "engine/sdl/SdlBackend.h"
#include "game/data/Configuration.h"
#include "support/TempDir.h"
#include "window/WindowDriver.h"

namespace stockpot::test {

// The game with the shell in front, as the program starts it, in a real window: a data folder
// of its own with preferences and credentials, the store link, the bridge set up against the
// server at `url`, and a start scene with the loading screen that goes on to the game scene.
class ShellWindow {
  public:
    // `dataPrefix` names the data folder; `storeText` is the store read in at start; pictures go to
    // `shots`.
    ShellWindow(const std::string& url, const game::Configuration& config, const std::string& dataPrefix,
                const std::filesystem::path& shots, const std::string& storeText = "");
    ~ShellWindow();  // the bridge detached
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;

    // Opens the window; false with `error` saying why.
    bool Open(std::string& error);

    // Asked before every save: true, with `why` in words for the player, makes the save fail.
    std::function<bool(std::string& why)> failSave;

    testsupport::TempDir data;
    std::unique_ptr<engine::Preferences> prefs;  // null when they could not be opened: check it
    engine::CredentialStore credentials;
    bridge::StoreLink link;
    bridge::AppFaceMgr& face;
    engine::App app;
    engine::sdl::SdlBackend backend;
    WindowDriver driver;
};

}  // namespace stockpot::test
