/*
 * Supplies a kitchen floor's part of a level-up panel shared by the floors. Show picks the floor,
 * and the base class then draws it through the overrides here: Rows for the texts, Station for the
 * figures and actions. The chosen floor is held as a plain pointer until ForgetStation clears it.
 */
#include "game/panels/KitchenPopup.h"

#include "game/chain/KitchenController.h"
#include "game/data/KitchenData.h"
#include "game/panels/PanelsConstants.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameProcess.h"

namespace game {

using Form = UpgradePanel::Form;

KitchenPopup::KitchenPopup() : Singleton(strings::kPanelKitchenTitle, panels::kTrackKitchen) {}

void KitchenPopup::Show(KitchenController& kitchen) {
    // The floor is stored before the base Show runs, so HasStation and Station already answer for
    // it.
    kitchenController = &kitchen;
    UpgradePopup::Show();
}

bool KitchenPopup::HasStation() const {
    return kitchenController != nullptr;
}

void KitchenPopup::ForgetStation() {
    kitchenController = nullptr;
}

std::vector<UpgradePanel::Row> KitchenPopup::Rows() {
    return {{currentTotal, nextTotal, Form::PerSecond},
            {currentTransporter, nextTransporter, Form::Integer},
            {currentCapacity, nextCapacity, Form::Short},
            {currentWorking, nextWorking, Form::PerSecond},
            {currentSpeed, nextSpeed, Form::Speed}};
}

// The order must match Rows, entry by entry. The transporter count becomes a double to fit the
// list, and its row prints it as an integer again.
std::vector<double> KitchenPopup::Values(const KitchenProperties& p) {
    return {p.totalExtraction, static_cast<double>(p.transporter), p.transporterCapacity, p.workingSpeed,
            p.walkingSpeed};
}

UpgradePanel::Station KitchenPopup::Station() const {
    UpgradePanel::Station s;
    KitchenController* kitchen = kitchenController;
    if (kitchen == nullptr || kitchen->kitchenData == nullptr) {
        return s;
    }
    s.location = Location::Kitchen;
    // A pointer, not a copy, so the panel reads the floor's current level after an upgrade.
    s.level = &kitchen->kitchenData->level;
    s.floor = kitchen->kitchenData->floor;
    s.reduce = UpgradePanel::CostReduction(kitchen->boostController);
    s.now = Values(kitchen->kitchenProperties);
    // The walk the floor measured for its own figures, so the increase shown is what it gains.
    const float distance = kitchen->distance;
    const std::int32_t floor = s.floor;
    // Floor and distance are copied into the callback, so it keeps describing this floor even
    // after kitchenController moves to another one.
    s.valuesAt = [distance, floor](std::int32_t level) {
        return Values(
            GameProcess::Instance().GetKitchenProperties(distance, floor, level, panels::kKitchenMultiplier));
    };
    s.upgrade = [kitchen] { kitchen->Upgrade(); };
    return s;
}

}  // namespace game
