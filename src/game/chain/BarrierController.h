#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Rating;
struct BarrierData;
struct Configuration;

// The panel below the last floor: the slot that sells the next floor for cash or diamonds,
// or, every few floors, the barrier whose timed process must run before more floors can be
// bought.
class BarrierController : public engine::Behaviour {
  public:
    struct General {
        engine::Object* barrierEnabled = nullptr;  // the new-floor slot
        engine::Object* barrierDisable = nullptr;  // the barrier panel
        std::string buttonEnableSprite;
        std::string buttonDisableSprite;
    };
    struct Enable {
        engine::ui::Picture* unlockCashButton = nullptr;
        engine::ui::Text* kitchenPriceCashText = nullptr;
        engine::ui::Text* kitchenPriceDiamondText = nullptr;
        engine::Object* unlockButtonDiamond = nullptr;
    };
    struct Locked {
        engine::ui::Text* processTimeText = nullptr;
        engine::ui::Text* barrierPriceText = nullptr;
        engine::ui::Picture* unlockButtonImage = nullptr;
        engine::Object* lockedContent = nullptr;
    };
    struct Process {
        engine::ui::Text* diamondText = nullptr;
        engine::ui::Text* remainingText = nullptr;
        engine::ui::Text* reduceTimeText = nullptr;
        engine::ui::Picture* processFillBar = nullptr;
        engine::Object* processContent = nullptr;
    };

    bool processRunning = false;
    int targetRestaurant = 0;
    engine::RoutineHandle processing;
    engine::Wait waiting;
    BarrierData* barrierData = nullptr;
    General general;
    Enable enable;
    Locked locked;
    Process process;
    Rating* rating = nullptr;
    engine::Object* unlocked = nullptr;
    const Configuration* config = nullptr;
    engine::Object* tutorial_1 = nullptr;

    void OnApplicationPause(bool paused) override;

    void Initialize();
    void Refresh();
    void UnlockKitchenWithCoin();
    void UnlockKitchenWithDiamond();
    void StartProcess();
    void ReduceProcess();
    void UnlockBarrierWithDiamond();
    void ProcessDone();
    void UnlockBarrierFinal();
    engine::Routine Processing();
    void OnCashChange(double cash);
    void OnIdleCashChange(double idleCash);
    void OfflineTimeCalculate();
};

}  // namespace game
