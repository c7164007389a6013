#pragma once

namespace engine {
class Object;
}

namespace game {

class ManagerPopup;

// Builds the manager panel with its entry template and the sale confirmation panel.
class ManagerPanelBuilder {
  public:
    static ManagerPopup& Build(engine::Object& overlay);
};

}  // namespace game
