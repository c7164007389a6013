#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/chain/LevelUpIndicators.h"
#include "game/data/KitchenProperties.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class BoostController;
class ManagerController;
class TransporterController;
struct KitchenData;

// One kitchen floor: its row of cooks, its stock, its level, its manager slot and boost
// factors. A tap starts every idle cook; under a manager the cooks never stop.
class KitchenController : public engine::Behaviour {
  public:
    engine::ui::Text* cashText = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::ui::Text* floorText = nullptr;
    std::array<engine::Object*, 3> levelUp{};
    engine::Template transporterPrefab;
    engine::Object* kitchenGroup = nullptr;
    engine::Object* exploitedPoint = nullptr;
    engine::Object* gatheringPoint = nullptr;
    BoostController* boostController = nullptr;
    ManagerController* managerController = nullptr;
    // The station's manager panel and upgrade panel, opened by its buttons. The panels sit above
    // the chain, so the scene hands them in.
    std::function<void()> managerPanel;
    std::function<void()> upgradePanel;
    engine::Object* tutorial_2 = nullptr;
    engine::Object* tutorial_5 = nullptr;
    // The manager hint's text and arrow: the arrow shows only while the hire is affordable.
    engine::ui::Text* tutorial_5Text = nullptr;
    engine::Object* tutorial_5Arrow = nullptr;

    KitchenData* kitchenData = nullptr;
    KitchenProperties kitchenProperties;
    float distance = 0.0f;
    std::vector<TransporterController*> transporterController;

    void Initialize();
    void ShowManagerProfile();
    void ShowKitchenProperties();
    void SetCash(double cash);
    void StartWorking();
    void Upgrade();
    void Tutorial_5();
    // "$410 more to hire": the manager hints' text while the hire is not yet affordable.
    static std::string CashMissingHint(double missing);
    // Hides the manager hint for good: a manager was hired, from whichever panel.
    void Tutorial_5Done();
    void SetTransporter(int count);
    void OnCashChange(double cash);

    // Cash per second the floor's cooks hand over while they never stop: every cook's round,
    // walks and cooking, at the floor's present level and without skills.
    double SteadyRate() const;

  private:
    // The manager hint, redrawn with the cash: once the first hire is affordable it points at
    // the desk; until then it says how much cash is missing and points at nothing.
    void DrawManagerHint(double cash);

    LevelUpIndicators levelUpIndicators_;
};

}  // namespace game
