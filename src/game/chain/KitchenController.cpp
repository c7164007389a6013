/*
 * Runs one kitchen floor: its cooks, its stock of cash, its level figures and two of the tutorial
 * hints. GameManager sets the floor's saved record and then calls Initialize, which measures the
 * walking distance, derives the properties for the level and makes the cooks. Work starts through
 * StartWorking, either on the manager callback or when cooks are added to a managed floor. Each
 * change of the balance reaches OnCashChange, which redraws the manager hint and the level-up
 * indicators. The stock lives in the saved record, so SetCash changes saved data directly.
 */
#include "game/chain/KitchenController.h"

#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainThroughput.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/LevelUpIndicators.h"
#include "game/chain/TransporterController.h"
#include "game/data/Database.h"
#include "game/data/KitchenData.h"
#include "game/managers/ManagerController.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

using Text = GameUtilities::String;

}  // namespace

// Needs kitchenData set beforehand, since the floor number, level and stock are all read from it.
// The distance is measured once here and kept, because Upgrade and SteadyRate calculate with it
// again.
void KitchenController::Initialize() {
    managerController->managerAssign = [this] { StartWorking(); };
    GameManager::Instance().onCashChange.Add([this](double cash) { OnCashChange(cash); });
    transporterController.clear();
    distance = (exploitedPoint->transform().Position() - gatheringPoint->transform().Position()).Magnitude();
    kitchenProperties = GameProcess::Instance().GetKitchenProperties(
        distance, kitchenData->floor, kitchenData->level, chain::kKitchenMultiplier);
    // Floors count from 0 in the record and from 1 on screen: floor 0 reads "1".
    Text::ToText(floorText, std::to_string(kitchenData->floor + 1));
    GameUtilities::Currencies::ToText(cashText, kitchenData->cash);
    Text::ToText(levelText, std::string(strings::kLevelPrefix) + std::to_string(kitchenData->level));
    if (boostController != nullptr) {
        boostController->Refresh();
    }
    SetTransporter(kitchenProperties.transporter);

    const bool tapDone = GameManager::IsDoneTutorial(chain::kTutorial2);
    engine::SetShown(tutorial_2, !tapDone);
    engine::SetShown(tutorial_5, GameManager::IsDoneTutorial(chain::kTutorial4) &&
                                     !GameManager::IsDoneTutorial(chain::kTutorial5));
    // Comes after the hint's visibility is set, because DrawManagerHint does nothing while the
    // hint is inactive.
    DrawManagerHint(GameManager::Instance().database != nullptr ? GameManager::Instance().database->cash
                                                                : 0.0);
    if (!tapDone) {
        Tracking::Tutorial_Start(chain::kTutorial2Name);
    }
}

void KitchenController::ShowManagerProfile() {
    // TutorialDone appends without looking for duplicates, so this check keeps the step from being
    // recorded again each time the panel is opened.
    if (GameManager::IsDoneTutorial(chain::kTutorial4) && !GameManager::IsDoneTutorial(chain::kTutorial5)) {
        GameManager::TutorialDone(chain::kTutorial5);
        engine::SetShown(tutorial_5, false);
        Tracking::Tutorial_Done(chain::kTutorial5Name);
    }
    if (managerPanel) {
        managerPanel();
    }
}

void KitchenController::ShowKitchenProperties() {
    if (upgradePanel) {
        upgradePanel();
    }
}

// Adds to the stock rather than replacing it: a stock of 50 and an argument of -20 leave 30.
void KitchenController::SetCash(double cash) {
    kitchenData->cash += cash;
    GameUtilities::Currencies::ToText(cashText, kitchenData->cash);
    if (!GameManager::IsDoneTutorial(chain::kTutorial3)) {
        if (ElevatorController* elevator = GameManager::Instance().elevator) {
            elevator->Tutorial_3();
        }
    }
}

void KitchenController::StartWorking() {
    for (TransporterController* cook : transporterController) {
        // Cooks in the middle of a round are passed over, so repeated calls are harmless to them.
        if (cook->isIdle) {
            cook->StartWorking();
        }
    }
    if (!GameManager::IsDoneTutorial(chain::kTutorial2)) {
        GameManager::TutorialDone(chain::kTutorial2);
        engine::SetShown(tutorial_2, false);
        Tracking::Tutorial_Done(chain::kTutorial2Name);
    }
}

// Reads the level but does not raise it, so the record must already hold the new level.
void KitchenController::Upgrade() {
    kitchenProperties = GameProcess::Instance().GetKitchenProperties(
        distance, kitchenData->floor, kitchenData->level, chain::kKitchenMultiplier);
    // Cooks are only ever added; a smaller count leaves the present ones in place.
    if (static_cast<std::int32_t>(transporterController.size()) < kitchenProperties.transporter) {
        SetTransporter(kitchenProperties.transporter);
    }
    Text::ToText(levelText, std::string(strings::kLevelPrefix) + std::to_string(kitchenData->level));
}

void KitchenController::Tutorial_5() {
    engine::SetShown(tutorial_5, true);
    if (GameManager::Instance().database != nullptr) {
        DrawManagerHint(GameManager::Instance().database->cash);
    }
    Tracking::Tutorial_Start(chain::kTutorial5Name);
}

std::string KitchenController::CashMissingHint(double missing) {
    return std::string(strings::kHintEarn1) + std::string(strings::kCashSign) +
           GameUtilities::Currencies::Convert(missing) + std::string(strings::kHintEarn2);
}

void KitchenController::Tutorial_5Done() {
    engine::SetShown(tutorial_5, false);
}

// At a price of 100 and a balance of 60 the text names the missing 40 and the arrow stays hidden;
// from a balance of 100 on, the arrow appears with the manager text.
void KitchenController::DrawManagerHint(double cash) {
    if (tutorial_5 == nullptr || !tutorial_5->activeSelf() || kitchenData == nullptr ||
        GameManager::Instance().database == nullptr) {
        return;
    }
    const Restaurant& played = GameManager::Instance().database->played();
    const double missing =
        GameProcess::Instance().GetManagerPrice(played.kitchenRecruitment, Location::Kitchen) - cash;
    engine::SetShown(tutorial_5Arrow, missing <= 0.0);
    if (tutorial_5Text != nullptr) {
        Text::ToText(tutorial_5Text,
                     missing <= 0.0 ? std::string(strings::kHintManager) : CashMissingHint(missing));
    }
}

// Takes the wanted total, not the number to add. With 2 cooks present and a count of 3, only index
// 2 is made, two spacings along the row from the gathering point.
void KitchenController::SetTransporter(int count) {
    for (int i = static_cast<int>(transporterController.size()); i < count; ++i) {
        engine::Object& cook = transporterPrefab.Instantiate(*kitchenGroup);
        cook.transform().localScale = {1.0f, 1.0f};
        cook.transform().SetPosition(gatheringPoint->transform().Position() +
                                     chain::kCookRowDirection *
                                         (chain::kCookSpacing * static_cast<float>(i)));
        TransporterController* controller = cook.GetComponent<TransporterController>();
        transporterController.push_back(controller);
        controller->Initialize(*this);
    }
    if (managerController->hasManager) {
        StartWorking();
    }
}

// Cooking time is one full load divided by the working speed: a capacity of 10 at speed 5 takes 2
// seconds. GameManager uses the result for the idle income of managed floors.
double KitchenController::SteadyRate() const {
    const KitchenProperties& p = kitchenProperties;
    // Cooks that cannot cook never finish a round.
    const double cooking = p.workingSpeed > 0.0 ? p.transporterCapacity / p.workingSpeed
                                                : std::numeric_limits<double>::infinity();
    return ChainThroughput::Row(p.transporter, chain::kCookSpacing, distance, p.walkingSpeed,
                                p.transporterCapacity, cooking);
}

void KitchenController::OnCashChange(double cash) {
    DrawManagerHint(cash);
    levelUpIndicators_.Show(levelUp, cash, boostController, kitchenData->level, Location::Kitchen,
                            kitchenData->floor);
}

}  // namespace game
