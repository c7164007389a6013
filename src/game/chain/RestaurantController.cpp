/*
 * Turns what the waiters deliver into income and keeps the waiter row in step with the station's
 * level. Waiters hand each load to SetCash, which multiplies it and passes it to the game manager;
 * cash changes come back through OnCashChange to light the arrows. The station's figures are
 * derived from its level and walking distance and are recomputed only in Initialize and Upgrade.
 * The scene's objects, the managerController and restaurantData must be in place before Initialize
 * runs.
 */
#include "game/chain/RestaurantController.h"

#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "game/boosts/BoostController.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/BoostsConstants.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainThroughput.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/LevelUpIndicators.h"
#include "game/chain/WaiterController.h"
#include "game/data/DataManager.h"
#include "game/data/RestaurantData.h"
#include "game/managers/ManagerController.h"
#include "game/presentation/JumpCash.h"
#include "game/presentation/ObjectPool.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

using Text = GameUtilities::String;

}  // namespace

// A straight line between the two spots, so both must be set. The rules take it as input for the
// station's figures, and SteadyRate uses it as the length of the walk.
float RestaurantController::Distance() const {
    return (gatheringPoint->transform().Position() - exploitedPoint->transform().Position()).Magnitude();
}

void RestaurantController::Initialize() {
    waiterController.clear();
    // Both callbacks capture this controller, so it has to outlive their use. Through the first
    // one, hiring a manager sets the idle waiters going without a tap.
    managerController->managerAssign = [this] { StartTransport(); };
    GameManager::Instance().onCashChange.Add([this](double cash) { OnCashChange(cash); });
    restaurantProperties = GameProcess::Instance().GetRestaurantProperties(Distance(), restaurantData->level);
    Text::ToText(levelText, std::string(strings::kLevelPrefix) + std::to_string(restaurantData->level));
    if (boostController != nullptr) {
        // The boosts are refreshed before the waiters are made, because with a manager SetWaiter
        // starts them at once and their rounds read the boost factors.
        boostController->Refresh();
    }
    SetWaiter(restaurantProperties.waiter);
}

void RestaurantController::ShowManagerProfile() {
    if (managerPanel) {
        managerPanel();
    }
}

void RestaurantController::ShowRestaurantProperties() {
    if (upgradePanel) {
        upgradePanel();
    }
}

// Here cash is the amount just sold, not a balance. With a totalEffective of 3, a sale of 100
// earns 300, and both the balance and totalIncome grow by the 300. Without a boost manager the
// neutral factor applies.
void RestaurantController::SetCash(double cash) {
    GameManager& manager = gameManager != nullptr ? *gameManager : GameManager::Instance();
    const BoostManager* boost = boostManager != nullptr ? boostManager : BoostManager::instance;
    const std::int32_t effective = boost != nullptr ? boost->totalEffective : boosts::kNeutralFactor;
    const double income = static_cast<double>(effective) * cash;
    manager.SetCash(income, GameManager::CashChange::Earning);
    totalIncome += income;

    // With reduced motion a sale is told by the cash figure alone, without a rising amount.
    if (cash > chain::kEmpty && !jumpCashPrefab.Empty() && jumpCashPosition != nullptr &&
        !DataManager::Setting().reducedMotion) {
        // One floating amount at a time: the newest sale takes the place of one still rising.
        for (std::size_t i = jumpCashPosition->ChildCount(); i > 0; --i) {
            // Going from the last child down keeps the remaining indexes valid even if despawning
            // removes a child from the list.
            engine::Object& old = jumpCashPosition->Child(i - 1);
            if (old.activeSelf()) {
                ObjectPool::Despawn(old);
            }
        }
        engine::Object& jump =
            ObjectPool::Spawn(jumpCashPrefab, jumpCashPosition->transform().Position(), 0.0f);
        jump.SetParent(*jumpCashPosition, true);
        jump.transform().localScale = {1.0f, 1.0f};
        if (JumpCash* amount = jump.GetComponent<JumpCash>()) {
            amount->Init(income);
        }
    }
    if (!GameManager::IsDoneTutorial(chain::kTutorial5) && !manager.kitchenController.empty()) {
        manager.kitchenController[0]->Tutorial_5();
        Tracking::Tutorial_Start(chain::kTutorial5Name);
    }
}

// The level in restaurantData must already be raised: this only rereads the figures for it.
// Waiters are added when the new figures call for more, never removed.
void RestaurantController::Upgrade() {
    restaurantProperties = GameProcess::Instance().GetRestaurantProperties(Distance(), restaurantData->level);
    if (static_cast<std::int32_t>(waiterController.size()) < restaurantProperties.waiter) {
        SetWaiter(restaurantProperties.waiter);
    }
    Text::ToText(levelText, std::string(strings::kLevelPrefix) + std::to_string(restaurantData->level));
}

// Waiters in the middle of a round are passed over, so calling this again is harmless to them. The
// first call also completes the tutorial step that asks for it.
void RestaurantController::StartTransport() {
    for (WaiterController* waiter : waiterController) {
        if (waiter->isIdle) {
            waiter->StartTransport();
        }
    }
    if (!GameManager::IsDoneTutorial(chain::kTutorial4)) {
        GameManager::TutorialDone(chain::kTutorial4);
        engine::SetShown(tutorial_4, false);
        Tracking::Tutorial_Done(chain::kTutorial4Name);
    }
}

// The count is the total wanted, not the number to add. With two waiters present and a count of 4,
// the loop makes numbers 2 and 3, standing two and three spacings from the counter; a count of 2
// or less makes none.
void RestaurantController::SetWaiter(int count) {
    for (int a = static_cast<int>(waiterController.size()); a < count; ++a) {
        engine::Object& figure = waiterPrefab.Instantiate(*restaurantGroup);
        figure.transform().localScale = {1.0f, 1.0f};
        figure.transform().SetPosition(gatheringPoint->transform().Position() +
                                       chain::kWaiterRowDirection *
                                           (chain::kWaiterSpacing * static_cast<float>(a)));
        WaiterController* waiter = figure.GetComponent<WaiterController>();
        waiterController.push_back(waiter);
        waiter->Initialize(*elevatorController, *this);
    }
    // Newcomers join the work at once under a manager; without one they wait for the next start.
    if (managerController->hasManager) {
        StartTransport();
    }
}

double RestaurantController::SteadyRate() const {
    const RestaurantProperties& p = restaurantProperties;
    // A waiter loads at the elevator and serves at the counter at the same speed.
    const double work = p.loadingSpeed > 0.0 ? 2.0 * p.loadPerWaiter / p.loadingSpeed
                                             : std::numeric_limits<double>::infinity();
    return ChainThroughput::Row(p.waiter, chain::kWaiterSpacing, Distance(), p.walkingSpeed, p.loadPerWaiter,
                                work);
}

void RestaurantController::OnCashChange(double cash) {
    // The level is read afresh on each call, so after an upgrade the arrows follow the new prices
    // from the next cash change on.
    levelUpIndicators_.Show(levelUp, cash, boostController, restaurantData->level, Location::Restaurant, 0);
}

}  // namespace game
