#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"

extern char** environ;

namespace engine {

#ifndef STOCKPOT_ASSETS_DIR
#define STOCKPOT_ASSETS_DIR "assets"
#endif

std::filesystem::path Platform::AssetDirectory() {
    const char* env = std::getenv("STOCKPOT_ASSETS_DIR");
    if (env != nullptr && *env != '\0') {
        return env;
    }
    return STOCKPOT_ASSETS_DIR;
}

bool Platform::OpenUrl(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web || url.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos) {
        Log::Instance().Warning("refused to open a link that is not a web address");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the browser a link opens in a new tab, the game's page staying where it is.
    const std::string address(url);
    // (With noopener the browser hands back no window to check.)
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
    return true;
#else
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Instance().Warning("could not start xdg-open to open a link");
        return false;
    }
    // xdg-open hands the address to the browser and exits; reap it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

}  // namespace engine
