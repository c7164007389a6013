#include "game/panels/RestaurantPopup.h"

#include "game/boosts/BoostController.h"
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
            {currentSpeed, nextSpeed, Form::Rounded}};
}

UpgradePanel::Station RestaurantPopup::Station() const {
    UpgradePanel::Station s;
    RestaurantController* restaurant = restaurantController;
    if (restaurant == nullptr || restaurant->restaurantData == nullptr) {
        return s;
    }
    s.location = Location::Restaurant;
    s.level = &restaurant->restaurantData->level;
    s.floor = panels::kNoFloor;
    s.reduce = restaurant->boostController != nullptr ? restaurant->boostController->upgradeCostReduced : 0;
    const RestaurantProperties& p = restaurant->restaurantProperties;
    s.now = {p.transportation, static_cast<double>(p.waiter), p.loadPerWaiter, p.loadingSpeed,
             p.walkingSpeed};
    const float distance = restaurant->Distance();
    s.valuesAt = [distance](std::int32_t level) {
        const RestaurantProperties q = GameProcess::Instance().GetRestaurantProperties(distance, level);
        return std::vector<double>{q.transportation, static_cast<double>(q.waiter), q.loadPerWaiter,
                                   q.loadingSpeed, q.walkingSpeed};
    };
    s.upgrade = [restaurant] { restaurant->Upgrade(); };
    return s;
}

}  // namespace game
