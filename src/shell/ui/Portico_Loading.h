#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace shell {

// The object of the first scene that names the game scene and starts the shell's flow: the
// loading screen, then the main screen that enters the game.
class Portico_Loading : public engine::Behaviour {
  public:
    void Start() override;

    std::string nextSceneName;
    std::string reloadSceneName;
    bool isTourist = false;

    static inline std::string GameSceneName;
    static inline std::string ReloadSceneName;
    static inline bool IsTourist = false;
};

}  // namespace shell
