#pragma once

namespace engine {
class Object;
}

namespace game {

class BoostManager;
struct Configuration;

// Builds the boost badge and button of the top bar and the boost panel with its ad button.
class BoostBuilder {
  public:
    static BoostManager& Build(engine::Object& hud, engine::Object& overlay, const Configuration& config);
};

}  // namespace game
