#include "game/panels/ElevatorPopup.h"

#include "game/boosts/BoostController.h"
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

std::vector<UpgradePanel::Row> ElevatorPopup::Rows() {
    return {{currentTotal, nextTotal, Form::PerSecond},
            {currentLoad, nextLoad, Form::Short},
            {currentLoading, nextLoading, Form::PerSecond},
            {currentSpeed, nextSpeed, Form::Rounded}};
}

UpgradePanel::Station ElevatorPopup::Station() const {
    UpgradePanel::Station s;
    ElevatorController* elevator = elevatorController;
    if (elevator == nullptr || elevator->elevatorData == nullptr) {
        return s;
    }
    s.location = Location::Elevator;
    s.level = &elevator->elevatorData->level;
    s.floor = panels::kNoFloor;
    s.reduce = elevator->boostController != nullptr ? elevator->boostController->upgradeCostReduced : 0;
    const ElevatorProperties& p = elevator->elevatorProperties;
    s.now = {p.transportation, p.load, p.loadingSpeed, p.movementSpeed};
    // The ride the elevator itself measures, so the increase shown is the one it will gain.
    const float distance = elevator->TravelDistance();
    s.valuesAt = [distance](std::int32_t level) {
        const ElevatorProperties q = GameProcess::Instance().GetElevatorProperties(distance, level);
        return std::vector<double>{q.transportation, q.load, q.loadingSpeed, q.movementSpeed};
    };
    s.upgrade = [elevator] { elevator->Upgrade(); };
    return s;
}

}  // namespace game
