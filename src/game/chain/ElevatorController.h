#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/chain/LevelUpIndicators.h"
#include "game/data/ElevatorProperties.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BoostController;
class KitchenController;
class ManagerController;
struct ElevatorData;

// The elevator: its cabin visits the floors in order, loads their stock up to its capacity,
// rides home and unloads into the elevator's own stock.
class ElevatorController : public engine::Behaviour {
  public:
    engine::ui::Text* cashText = nullptr;
    engine::ui::Text* cabinText = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::ui::Picture* processFill = nullptr;
    engine::Object* cabinPoint = nullptr;
    engine::Object* targetCabin = nullptr;
    engine::Object* productFX = nullptr;
    engine::Object* progress = nullptr;
    std::array<engine::Object*, 3> levelUp{};
    engine::Object* productFill = nullptr;
    BoostController* boostController = nullptr;
    ManagerController* managerController = nullptr;
    // The station's manager panel and upgrade panel, opened by its buttons. The panels sit above
    // the chain, so the scene hands them in.
    std::function<void()> managerPanel;
    std::function<void()> upgradePanel;
    engine::Object* tutorial_3 = nullptr;
    engine::Object* tutorial_4 = nullptr;

    ElevatorData* elevatorData = nullptr;
    ElevatorProperties elevatorProperties;
    // The floors, in floor order: the game manager's own list, so later floors are seen too.
    std::vector<KitchenController*>* kitchenController = nullptr;
    int processCount = 0;
    bool transporting = false;
    float movementSpeed = 0.0f;
    float transferDuration = 0.0f;
    double cashBeforeTransfer = 0.0;
    double cashAfterTransfer = 0.0;
    double totalCashTransport = 0.0;

    void Initialize();
    void ShowManagerProfile();
    void ShowElevatorProperties();
    void SetCash(double cash);
    void Upgrade();
    void StartTransport();
    void Tutorial_3();
    void Process(int value);
    engine::Routine Transporting();
    void RefreshTransportData();
    void OnCashChange(double cash);
    void FillProduct(float value);

    // The travel distance of the rules: one floor height per floor, at least one.
    float TravelDistance() const;

    // Cash per second the cabin brings home when floor i hands over `floorRates[i]` per second:
    // its real rides to the floors and its loading times, at the present level, without skills.
    double SteadyRate(std::span<const double> floorRates) const;

  private:
    std::size_t FloorCount() const;
    // The cabin's capacity C and loading rate R, with the boost factors of this moment.
    double Capacity() const;
    double Rate() const;
    // A floor's height in the space the cabin moves in.
    float FloorHeight(const KitchenController& floor) const;
    engine::Routine RideToFloor(const KitchenController& floor);
    // Loading or unloading for `duration` seconds, with the progress bar shown and filling.
    engine::Routine Transfer(float duration);

    LevelUpIndicators levelUpIndicators_;
};

}  // namespace game
