#pragma once

#include <string_view>

#include "engine/core/Routine.h"
#include "game/chain/ChainWalker.h"

namespace game {

class KitchenController;

// One cook: walks to the work spot, cooks, carries the load to the drop spot and walks back.
class TransporterController : public ChainWalker {
  public:
    KitchenController* kitchenController = nullptr;
    float cookingTime = 0.0f;

    void Initialize(KitchenController& floor);
    void Update() override;
    void StartWorking();
    void ApplyAnimationSpeed(std::string_view clip, float speed);
    engine::Routine Working();

  private:
    int rowIndex_ = 0;  // the cook's place in its floor's row, the first one 0

    // What ApplyAnimationSpeed does for a walking clip and for the cooking clip, for the trip
    // that knows which clip it plays without comparing names.
    void ApplyWalkSpeed(std::string_view clip, float speed);
    void ApplyCookSpeed(float speed);
};

}  // namespace game
