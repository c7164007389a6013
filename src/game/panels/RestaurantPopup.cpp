#include "game/panels/RestaurantPopup.h"

#include "engine/core/Object.h"
#include "game/boosts/BoostController.h"
#include "game/chain/GameManager.h"
#include "game/chain/RestaurantController.h"
#include "game/data/RestaurantData.h"
#include "game/panels/PanelsConstants.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameProcess.h"

namespace game {

using Form = UpgradePanel::Form;

RestaurantPopup::RestaurantPopup() : upgradeStep(panels::kUnitStep) {}

void RestaurantPopup::Start() {
    GameManager::Instance().onCashChange.Add([this](double cash) { OnCashChange(cash); });
}

UpgradePanel::Widgets RestaurantPopup::Widgets() {
    return UpgradePanel::WidgetsOf(*this, strings::kPanelRestaurantTitle, panels::kTrackRestaurant,
                                   {{currentTotal, nextTotal, Form::PerSecond},
                                    {currentWaiter, nextWaiter, Form::Integer},
                                    {currentLoadPerWaiter, nextLoadPerWaiter, Form::Short},
                                    {currentLoading, nextLoading, Form::PerSecond},
                                    {currentSpeed, nextSpeed, Form::Rounded}});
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

void RestaurantPopup::Show() {
    UpgradePanel::Show(Widgets(), Station(), upgradeStep);
}

void RestaurantPopup::SelectUpgradeStep(int value) {
    UpgradePanel::SelectStep(Widgets(), upgradeStep, value);
    if (restaurantController != nullptr && !IsMaxLevel()) {
        Show();
    }
}

void RestaurantPopup::Upgrade() {
    if (UpgradePanel::Upgrade(Widgets(), Station(), upgradeStep)) {
        Show();
    }
}

void RestaurantPopup::Close() {
    UpgradePanel::Close(Widgets());
}

bool RestaurantPopup::IsMaxLevel() const {
    return UpgradePanel::IsMaxLevel(Station());
}

void RestaurantPopup::OnCashChange(double /*cash*/) {
    if (popup != nullptr && popup->activeSelf() && !IsMaxLevel()) {
        Show();
    }
}

}  // namespace game
