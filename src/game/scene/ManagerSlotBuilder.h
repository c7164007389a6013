#pragma once

#include <functional>

#include "engine/core/Vector2.h"

namespace engine {
class Object;
}

namespace game {

class BoostController;
class ManagerController;

// Builds a station's manager slot at `position` on the station: the placeholder, the manager
// figure, the skill picture with its time text and activate button, the boost effect, and the
// manager button (named buttons::kManager) that runs `openPanel`.
class ManagerSlotBuilder {
  public:
    static ManagerController& Build(engine::Object& station, engine::Vector2 position, BoostController& boost,
                                    std::function<void()> openPanel);
};

}  // namespace game
