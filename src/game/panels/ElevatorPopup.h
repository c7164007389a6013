#pragma once

#include <vector>

#include "game/data/ElevatorProperties.h"
#include "game/panels/UpgradePopup.h"

namespace game {

class ElevatorController;

// The level-up panel of the elevator.
class ElevatorPopup : public UpgradePopup {
  public:
    engine::ui::Text* currentLoad = nullptr;
    engine::ui::Text* nextLoad = nullptr;
    engine::ui::Text* currentLoading = nullptr;
    engine::ui::Text* nextLoading = nullptr;
    ElevatorController* elevatorController = nullptr;

    ElevatorPopup();

  private:
    bool HasStation() const override;
    UpgradePanel::Station Station() const override;
    std::vector<UpgradePanel::Row> Rows() override;
    // The station's figures in the order of the rows.
    static std::vector<double> Values(const ElevatorProperties& p);
};

}  // namespace game
