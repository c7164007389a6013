#pragma once

namespace engine {
class Object;
}

namespace game {

class GameManager;
class OverviewPopup;

// Builds the overview panel with its row template and its button in the top bar, and points it
// at the running chain's stations.
class OverviewBuilder {
  public:
    static OverviewPopup& Build(engine::Object& hud, engine::Object& overlay, GameManager& gameManager);
};

}  // namespace game
