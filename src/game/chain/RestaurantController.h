#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/chain/LevelUpIndicators.h"
#include "game/data/RestaurantProperties.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class BoostController;
class BoostManager;
class ElevatorController;
class GameManager;
class ManagerController;
class WaiterController;
struct RestaurantData;

// The restaurant counter: its waiters take the elevator's stock to the counter, where it turns
// into cash times the income multiplier.
class RestaurantController : public engine::Behaviour {
  public:
    engine::ui::Text* levelText = nullptr;
    std::array<engine::Object*, 3> levelUp{};
    engine::Template waiterPrefab;
    engine::Template jumpCashPrefab;
    engine::Object* gatheringPoint = nullptr;  // the counter
    engine::Object* exploitedPoint = nullptr;  // the pick-up spot at the elevator
    engine::Object* restaurantGroup = nullptr;
    engine::Object* jumpCashPosition = nullptr;
    GameManager* gameManager = nullptr;
    BoostManager* boostManager = nullptr;
    BoostController* boostController = nullptr;
    ManagerController* managerController = nullptr;
    // The station's manager panel and upgrade panel, opened by its buttons. The panels sit above
    // the chain, so the scene hands them in.
    std::function<void()> managerPanel;
    std::function<void()> upgradePanel;
    ElevatorController* elevatorController = nullptr;
    engine::Object* tutorial_4 = nullptr;

    RestaurantData* restaurantData = nullptr;
    RestaurantProperties restaurantProperties;
    std::vector<WaiterController*> waiterController;

    void Initialize();
    void ShowManagerProfile();
    void ShowRestaurantProperties();
    void SetCash(double cash);
    void Upgrade();
    void StartTransport();
    void SetWaiter(int count);
    void OnCashChange(double cash);
    // The walk between the counter and the pick-up spot.
    float Distance() const;

    // Cash per second the waiters can serve while the elevator's stock never runs out: every
    // waiter's round, walks, loading and serving, at the present level and without skills.
    double SteadyRate() const;

    // Every amount the counter has taken since the scene started, boosts included; not saved.
    double totalIncome = 0.0;

  private:
    LevelUpIndicators levelUpIndicators_;
};

}  // namespace game
