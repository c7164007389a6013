#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

namespace game {

// The rate-the-game prompt. The game never opens it (Show does nothing); its buttons open the
// store page or close it.
class Rating : public engine::Behaviour {
  public:
    engine::Object* popup = nullptr;
    std::string marketURL;

    void Show(bool value);
    void Rate();
    void Close();
};

}  // namespace game
