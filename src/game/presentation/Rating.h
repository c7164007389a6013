#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

namespace game {

// The rate-the-game prompt. The game never opens it (Show(true) does nothing); its buttons open the
// store page or close it.
class Rating : public engine::Behaviour {
  public:
    engine::Object* popup = nullptr;
    std::string marketURL;

    // The store page: $STOCKPOT_STORE_URL when set, else the game's own page.
    static std::string StoreUrl();

    void Show(bool value);
    void Rate();
    void Close();
};

}  // namespace game
