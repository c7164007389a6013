#pragma once

#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "game/panels/UpgradePanel.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class KitchenController;

// The level-up panel of a kitchen floor: the floor's figures now and what the chosen purchase
// adds, its price, milestone progress and diamonds, and the upgrade button.
class KitchenPopup : public engine::Singleton<KitchenPopup> {
  public:
    engine::Object* popup = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* currentLevel = nullptr;
    engine::ui::Text* nextLevel = nullptr;
    engine::ui::Text* currentTotal = nullptr;
    engine::ui::Text* nextTotal = nullptr;
    engine::ui::Text* currentTransporter = nullptr;
    engine::ui::Text* nextTransporter = nullptr;
    engine::ui::Text* currentCapacity = nullptr;
    engine::ui::Text* nextCapacity = nullptr;
    engine::ui::Text* currentWorking = nullptr;
    engine::ui::Text* nextWorking = nullptr;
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
    int upgradeStep;  // 0: as many levels as the cash pays for
    KitchenController* kitchenController = nullptr;

    KitchenPopup();
    void Start() override;

    void Show(KitchenController& kitchen);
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
