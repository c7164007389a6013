#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/panels/UpgradePanel.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ElevatorController;

// The level-up panel of the elevator.
class ElevatorPopup : public engine::Behaviour {
  public:
    engine::Object* popup = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* currentLevel = nullptr;
    engine::ui::Text* nextLevel = nullptr;
    engine::ui::Text* currentTotal = nullptr;
    engine::ui::Text* nextTotal = nullptr;
    engine::ui::Text* currentLoad = nullptr;
    engine::ui::Text* nextLoad = nullptr;
    engine::ui::Text* currentLoading = nullptr;
    engine::ui::Text* nextLoading = nullptr;
    engine::ui::Text* currentSpeed = nullptr;
    engine::ui::Text* nextSpeed = nullptr;
    engine::ui::Picture* currentLevelFill = nullptr;
    engine::ui::Picture* nextLevelFill = nullptr;
    engine::ui::Text* bonusDiamond = nullptr;
    engine::ui::Text* levelNumber = nullptr;
    engine::ui::Text* upgradePrice = nullptr;
    engine::ui::Picture* upgradeButton = nullptr;
    std::string enableSprite;
    std::string disableSprite;
    engine::Object* handle = nullptr;
    std::vector<engine::Object*> selection;
    int upgradeStep;
    ElevatorController* elevatorController = nullptr;

    ElevatorPopup();
    void Start() override;

    void Show();
    void SelectUpgradeStep(int value);
    void Upgrade();
    void Close();
    bool IsMaxLevel() const;
    void OnCashChange(double cash);

  private:
    UpgradePanel::Widgets Widgets();
    UpgradePanel::Station Station() const;
};

}  // namespace game
