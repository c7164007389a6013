#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class BarrierController;
class BoostManager;
class ElevatorController;
class KitchenController;
class ManagerController;
class RestaurantController;
struct Configuration;
struct Database;
struct ManagerProfile;

// The backbone of a running game: it builds the chain from the saved record at start, is the
// only writer of cash and diamonds, owns the kitchen floors, recomputes the idle income and
// keeps the record of finished tutorial steps.
class GameManager : public engine::Singleton<GameManager> {
  public:
    engine::ui::Text* idleCashText = nullptr;
    engine::ui::Text* mainScreenCash = nullptr;
    engine::ui::Text* shopScreenCash = nullptr;
    engine::ui::Text* mainScreenDiamond = nullptr;
    engine::ui::Text* shopScreenDiamond = nullptr;
    engine::Template kitchenPrefab;
    engine::Object* kitchenContent = nullptr;
    BarrierController* barrier = nullptr;
    BoostManager* boostManager = nullptr;
    const Configuration* configuration = nullptr;
    Database* database = nullptr;
    std::vector<KitchenController*> kitchenController;
    ElevatorController* elevator = nullptr;
    RestaurantController* restaurant = nullptr;
    engine::Event<double> onCashChange;
    engine::Event<double> onIdleCashChange;

    void Awake() override;
    void Start() override;
    // Once a second: samples the restaurant's takings and redraws the income counter.
    void Update() override;

    void IdleCashCompute();
    void UnlockKitchen();
    // What a cash change is, for how soon it is saved: a purchase, sale, reward or payment within
    // a second; the chain's steady earnings with the next save, at the latest within
    // kEarningsSaveDelay (so a running chain does not write to disk every second).
    enum class CashChange { Purchase, Earning };
    void SetCash(double amount, CashChange change = CashChange::Purchase);
    void SetDiamond(std::int32_t amount);
    // Writes every amount the chain, the balance and the open panels show again, in the player's
    // notation as it is now.
    void RedrawNumbers();
    static bool IsDoneTutorial(std::int32_t step);
    static void TutorialDone(std::int32_t step);

    // The slot a seated profile belongs in, or null when it names no existing station.
    ManagerController* SlotFor(const ManagerProfile& profile) const;

    // What the player earns now, a second: the managed chain's income times a running boost;
    // before any station has a manager, what the sales of the last seconds brought.
    double IncomeNow() const;

  private:
    void InitKitchen();
    void InitElevator();
    void InitRestaurant();
    void InitManager();

    // A new floor object from the template, in its place among the floors.
    KitchenController& CreateFloor();
    // Makes the scrolling world tall enough for every floor and the panel below them.
    void FitWorld();
    // The balance texts of the main and shop screens, and the idle income text.
    void ShowCash();
    void ShowDiamonds();
    void ShowIdleCash(double idleCash);

    // The restaurant's total takings at the end of each of the last seconds, oldest first.
    static constexpr std::size_t kIncomeWindow = 10;
    std::array<double, kIncomeWindow> incomeSamples_{};
    std::size_t incomeSampled_ = 0;
    float sinceSample_ = 0.0f;
};

}  // namespace game
