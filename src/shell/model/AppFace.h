#pragma once

#include <cstdint>
#include <string>

#include "shell/model/IAppFace.h"

namespace shell {

// The shell's facade towards the game: it holds the game's registered implementation, which
// the shell always calls through Instance(). The facade's own coin and gem values are a fixed
// default, not a balance.
class AppFace {
  public:
    static AppFace& Self();
    // The registered implementation, or nullptr before the game has registered one.
    static IAppFace* Instance() { return Self().iFace; }

    void AssembleAppFace(IAppFace* appFace) { iFace = appFace; }

    std::int32_t Coin = 0;
    std::int32_t Gem = 0;
    std::string userPrivacyUrl;
    IAppFace* iFace = nullptr;

  private:
    AppFace() = default;
};

}  // namespace shell
