#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Picture;
class Text;
}  // namespace engine::ui

namespace game {

// The loading screen: it loads the game scene in the background, shows its progress for
// `loadingTime` seconds, then lets the scene in.
class Loading : public engine::Behaviour {
  public:
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    float loadingTime = 2.0f;
    engine::ui::Text* progressText = nullptr;
    engine::ui::Picture* progressFill = nullptr;

    void Start() override;
    engine::Routine Load();
};

}  // namespace game
