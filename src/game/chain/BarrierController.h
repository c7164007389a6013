#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Countdown.h"
#include "engine/core/Routine.h"
#include "game/data/Configuration.h"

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
struct Database;

// The panel below the last floor: the slot that sells the next floor for cash or diamonds,
// or, every few floors, the barrier whose timed process must run before more floors can be
// bought.
class BarrierController : public engine::Behaviour {
  public:
    BarrierController();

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
    // Starts the countdown of the process: each tick shows the time left, takes a second off
    // and waits; at zero the process is done.
    engine::RoutineHandle Processing();
    void OnCashChange(double cash);
    void OnIdleCashChange(double idleCash);
    void OfflineTimeCalculate();

  private:
    std::int32_t Floors() const;
    Database& Data() const;
    // B(n): the barrier record that stands at `floors` floors; null without a barrier table.
    const Configuration::Barrier* BarrierAt(std::int32_t floors) const;
    // Whether the new-floor slot is offered, and whether the barrier panel stands instead.
    bool SlotOpen(std::int32_t floors) const;
    bool BarrierShown(std::int32_t floors) const;
    double FloorPrice(std::int32_t floors) const;
    double BarrierPrice(std::int32_t floors) const;
    // Diamonds that finish the running process now: the share of the time left, rounded up.
    std::int32_t FinishPrice(std::int32_t floors) const;
    void WarnNoDiamonds();
    void ConfirmFloorWithDiamond(std::int32_t floors, std::int32_t diamonds);
    void ConfirmFinishWithDiamond(std::int32_t offered);
    void ProcessStarted();
    void ShowProcess();

    // The process's full length and diamond price, taken when its countdown starts.
    std::int32_t processTotal_ = 0;
    std::int32_t processDiamonds_ = 0;
    engine::Countdown countdown_{*this, engine::Countdown::Decrement::BeforeWait};
};

}  // namespace game
