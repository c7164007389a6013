/*
 * Feeds the shared upgrade panel with the restaurant counter's figures. Rows and Values list the
 * same five figures in the same order, because UpgradePopup pairs widgets with numbers by index
 * alone. Station builds a fresh snapshot on each call, with callbacks that work out the figures at
 * another level and let the counter take on a purchase.
 */
#include "game/panels/RestaurantPopup.h"

#include "game/chain/RestaurantController.h"
#include "game/data/RestaurantData.h"
#include "game/panels/PanelsConstants.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameProcess.h"

namespace game {

using Form = UpgradePanel::Form;

RestaurantPopup::RestaurantPopup() : UpgradePopup(strings::kPanelRestaurantTitle, panels::kTrackRestaurant) {}

bool RestaurantPopup::HasStation() const {
    return restaurantController != nullptr;
}

std::vector<UpgradePanel::Row> RestaurantPopup::Rows() {
    return {{currentTotal, nextTotal, Form::PerSecond},
            {currentWaiter, nextWaiter, Form::Integer},
            {currentLoadPerWaiter, nextLoadPerWaiter, Form::Short},
            {currentLoading, nextLoading, Form::PerSecond},
            {currentSpeed, nextSpeed, Form::Speed}};
}

std::vector<double> RestaurantPopup::Values(const RestaurantProperties& p) {
    return {p.transportation, static_cast<double>(p.waiter), p.loadPerWaiter, p.loadingSpeed, p.walkingSpeed};
}

UpgradePanel::Station RestaurantPopup::Station() const {
    UpgradePanel::Station s;
    RestaurantController* restaurant = restaurantController;
    if (restaurant == nullptr || restaurant->restaurantData == nullptr) {
        // A default station has a null level, on which Show and Upgrade return early.
        return s;
    }
    s.location = Location::Restaurant;
    // A pointer, not a copy: the purchase raises the saved level through it.
    s.level = &restaurant->restaurantData->level;
    s.floor = panels::kNoFloor;
    s.reduce = UpgradePanel::CostReduction(restaurant->boostController);
    s.now = Values(restaurant->restaurantProperties);
    // Captured by value, so the lambda does not need the controller.
    const float distance = restaurant->Distance();
    s.valuesAt = [distance](std::int32_t level) {
        return Values(GameProcess::Instance().GetRestaurantProperties(distance, level));
    };
    s.upgrade = [restaurant] { restaurant->Upgrade(); };
    return s;
}

}  // namespace game
