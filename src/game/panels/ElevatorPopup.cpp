/*
 * Supplies the elevator's part of a level-up panel whose common work is done by UpgradePopup. Rows
 * names the text pairs and their formats, Values lists the matching figures, and Station bundles
 * the current state with callbacks for figures at another level and for the upgrade itself.
 */
#include "game/panels/ElevatorPopup.h"

#include "game/chain/ElevatorController.h"
#include "game/data/ElevatorData.h"
#include "game/panels/PanelsConstants.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameProcess.h"

namespace game {

using Form = UpgradePanel::Form;

ElevatorPopup::ElevatorPopup() : UpgradePopup(strings::kPanelElevatorTitle, panels::kTrackElevator) {}

bool ElevatorPopup::HasStation() const {
    return elevatorController != nullptr;
}

// Row i shows figure i of Values, so a row added, removed or moved here needs the same change
// there.
std::vector<UpgradePanel::Row> ElevatorPopup::Rows() {
    return {{currentTotal, nextTotal, Form::PerSecond},
            {currentLoad, nextLoad, Form::Short},
            {currentLoading, nextLoading, Form::PerSecond},
            {currentSpeed, nextSpeed, Form::Speed}};
}

std::vector<double> ElevatorPopup::Values(const ElevatorProperties& p) {
    return {p.transportation, p.load, p.loadingSpeed, p.movementSpeed};
}

UpgradePanel::Station ElevatorPopup::Station() const {
    UpgradePanel::Station s;
    ElevatorController* elevator = elevatorController;
    // With no elevator or no data the station goes back as constructed, without a level pointer or
    // an upgrade callback.
    if (elevator == nullptr || elevator->elevatorData == nullptr) {
        return s;
    }
    s.location = Location::Elevator;
    s.level = &elevator->elevatorData->level;
    s.floor = panels::kNoFloor;
    s.reduce = UpgradePanel::CostReduction(elevator->boostController);
    s.now = Values(elevator->elevatorProperties);
    // The ride the elevator itself measures, so the increase shown is the one it will gain.
    const float distance = elevator->TravelDistance();
    // The distance is captured by value, so each level asked about is compared over the same ride.
    // The figures come from the rules and leave the elevator unchanged.
    s.valuesAt = [distance](std::int32_t level) {
        return Values(GameProcess::Instance().GetElevatorProperties(distance, level));
    };
    s.upgrade = [elevator] { elevator->Upgrade(); };
    return s;
}

}  // namespace game
