#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Facts about the machine the game runs on, and the few things it asks of the desktop.
class Platform {
  public:
    enum class Kind { Desktop, Android, IPhone };

    static Kind RunningKind() { return Kind::Desktop; }

    // The data files of the game (tuning, art, fonts): $STOCKPOT_ASSETS_DIR when set, else the
    // folder the program was built with.
    static std::filesystem::path AssetDirectory();
    static std::filesystem::path AssetPath(std::string_view relative) { return AssetDirectory() / relative; }

    // Opens an http or https address in the desktop's browser, without a shell in between.
    // Other schemes are refused, so a link from outside cannot start a local program.
    static bool OpenUrl(std::string_view url);
};

}  // namespace engine
