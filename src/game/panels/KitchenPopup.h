#pragma once

#include <vector>

#include "engine/core/Singleton.h"
#include "game/data/KitchenProperties.h"
#include "game/panels/UpgradePopup.h"

namespace game {

class KitchenController;

// The level-up panel of a kitchen floor: the floor's figures now and what the chosen purchase
// adds, its price, milestone progress and diamonds, and the upgrade button. One panel serves
// every floor; Show names the floor.
class KitchenPopup : public engine::Singleton<KitchenPopup, UpgradePopup> {
  public:
    engine::ui::Text* currentTransporter = nullptr;
    engine::ui::Text* nextTransporter = nullptr;
    engine::ui::Text* currentCapacity = nullptr;
    engine::ui::Text* nextCapacity = nullptr;
    engine::ui::Text* currentWorking = nullptr;
    engine::ui::Text* nextWorking = nullptr;
    KitchenController* kitchenController = nullptr;  // set by Show, cleared by Close

    KitchenPopup();
    void Show(KitchenController& kitchen);

  private:
    bool HasStation() const override;
    UpgradePanel::Station Station() const override;
    std::vector<UpgradePanel::Row> Rows() override;
    // The station's figures in the order of the rows.
    static std::vector<double> Values(const KitchenProperties& p);
    void ForgetStation() override;
};

}  // namespace game
