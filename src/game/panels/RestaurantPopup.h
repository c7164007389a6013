#pragma once

#include <vector>

#include "game/data/RestaurantProperties.h"
#include "game/panels/UpgradePopup.h"

namespace game {

class RestaurantController;

// The level-up panel of the restaurant counter.
class RestaurantPopup : public UpgradePopup {
  public:
    engine::ui::Text* currentWaiter = nullptr;
    engine::ui::Text* nextWaiter = nullptr;
    engine::ui::Text* currentLoadPerWaiter = nullptr;
    engine::ui::Text* nextLoadPerWaiter = nullptr;
    engine::ui::Text* currentLoading = nullptr;
    engine::ui::Text* nextLoading = nullptr;
    RestaurantController* restaurantController = nullptr;

    RestaurantPopup();

  private:
    bool HasStation() const override;
    UpgradePanel::Station Station() const override;
    std::vector<UpgradePanel::Row> Rows() override;
    // The station's figures in the order of the rows.
    static std::vector<double> Values(const RestaurantProperties& p);
};

}  // namespace game
