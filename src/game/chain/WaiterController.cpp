/*
 * Moves cash from the elevator's stock to the counter, one routine per waiter. A round walks to
 * the elevator, waits out the loading, takes its share of the stock, carries it back, waits out
 * the serving and sells it through the restaurant's SetCash. All waiters draw on the same stock,
 * so the amount is settled only after the loading wait. Initialize must come before the first
 * round, which needs both controllers.
 */
#include "game/chain/WaiterController.h"

#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/RestaurantController.h"
#include "game/data/DataManager.h"
#include "game/data/ElevatorData.h"
#include "game/managers/ManagerController.h"
#include "game/rules/GameUtilities.h"

namespace game {

void WaiterController::Initialize(ElevatorController& elevator, RestaurantController& restaurant) {
    elevatorController = &elevator;
    restaurantController = &restaurant;
    TakeSpots(*restaurant.exploitedPoint, *restaurant.gatheringPoint);
}

void WaiterController::StartTransport() {
    if (isIdle) {
        StartRoutine(Transport());
    }
}

// Walking clips also change how fast the waiter moves. Other clips change only their playing
// speed, because loading and serving times come from Rate.
void WaiterController::ApplyAnimationSpeed(std::string_view clip, float speed) {
    if (clip == chain::kClipWalk || clip == chain::kClipWalkCarry) {
        ApplyWalkSpeed(clip, speed);
    } else {
        Play(clip, speed);
    }
}

void WaiterController::ApplyWalkSpeed(std::string_view clip, float speed) {
    walkingSpeed = restaurantController->restaurantProperties.walkingSpeed * speed * movement;
    Play(clip, speed);
}

// Worked out on each call, so a boost that begins or ends between two legs counts from the next
// call: 100 per waiter with a factor of 2 makes 200.
double WaiterController::Capacity() const {
    return restaurantController->restaurantProperties.loadPerWaiter *
           restaurantController->boostController->loadExpansionBoost;
}

double WaiterController::Rate() const {
    return restaurantController->restaurantProperties.loadingSpeed *
           restaurantController->boostController->loadingSpeedBoost;
}

// Waiters that leave the pick-up spot together walk in step: one amount over the group is
// readable, several drawn over one another are not.
bool WaiterController::LoadShownNearby() const {
    if (restaurantController == nullptr || cashText == nullptr) {
        return false;
    }
    // The width of this waiter's own text is the limit: with a width of 2, a visible amount 1.5
    // away counts as near and one 2 away does not. Only the horizontal distance matters.
    const float x = object().transform().Position().x;
    const float width = cashText->object().transform().ScaledSize().x;
    for (const WaiterController* other : restaurantController->waiterController) {
        if (other != this && other->cashText != nullptr && other->cashText->object().activeSelf() &&
            std::abs(other->object().transform().Position().x - x) < width) {
            return true;
        }
    }
    return false;
}

engine::Routine WaiterController::Transport() {
    // Round after round while the restaurant has a manager, each one as a routine started anew.
    for (;;) {
        // Remembered to tell at the end whether the whole round passed within a single frame.
        const std::uint64_t startFrame = time().frameCount;
        const BoostController& boost = *restaurantController->boostController;
        // A reference to the shared stock, not a copy: each later read sees what the other waiters
        // have taken and the lift has brought.
        double& stock = elevatorController->elevatorData->cash;

        isIdle = false;
        ApplyWalkSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
        // Cleared for each round, so that a waiter who finds nothing does not sell the previous
        // load again.
        totalCashTransfer = chain::kEmpty;
        co_await WalkTo(exploitedPoint);

        cashBeforeTransfer = stock;
        if (cashBeforeTransfer > chain::kEmpty) {
            // Entering and leaving are reported as a pair around the loading wait; a waiter who
            // finds the stock empty reports neither.
            elevatorController->Process(chain::kProcessEnter);
            Play(chain::kClipCook, chain::kWaiterLoadingSpeed);
            const double load = Capacity();
            // The wait is for what the waiter expects to carry: with 500 in stock, a load of 200
            // and a rate of 50 it lasts 4 seconds. The amount taken afterwards can differ.
            loadingTime =
                static_cast<float>((cashBeforeTransfer > load ? load : cashBeforeTransfer) / Rate());
            co_await engine::Wait{loadingTime};
            elevatorController->Process(chain::kProcessLeave);
        }

        // Another waiter may have taken some meanwhile: the load is decided from what is there now.
        cashAfterTransfer = stock;
        if (cashAfterTransfer > chain::kEmpty) {
            const double load = Capacity();
            // With 150 in stock and a load of 100, the first waiter takes 100 and the next the
            // remaining 50. No wait may come between reading the stock and the subtraction below,
            // or two waiters could take the same cash.
            totalCashTransfer = load >= cashAfterTransfer ? cashAfterTransfer : load;
            elevatorController->SetCash(-totalCashTransfer);
            // The carried amount travels with the waiter: with reduced motion it is not shown.
            if (cashText != nullptr && !LoadShownNearby() && !DataManager::Setting().reducedMotion) {
                cashText->object().SetActive(true);
                GameUtilities::Currencies::ToText(cashText, totalCashTransfer);
            }
        }

        Turn();
        // An empty-handed waiter still walks back, with the plain walking clip.
        ApplyWalkSpeed(totalCashTransfer > chain::kEmpty ? chain::kClipWalkCarry : chain::kClipWalk,
                       boost.walkingSpeedBoost);
        co_await WalkTo(gatheringPoint);

        if (totalCashTransfer > chain::kEmpty) {
            Play(chain::kClipCook, chain::kWaiterServingSpeed);
            co_await engine::Wait{totalCashTransfer / Rate()};
            // The sale is made only after the serving wait; until then the load is in neither the
            // stock nor the balance.
            restaurantController->SetCash(totalCashTransfer);
            // Done even if this waiter's amount was never shown, so no text is left over for the
            // next round.
            if (cashText != nullptr) {
                GameUtilities::String::ToText(cashText, "");
                cashText->object().SetActive(false);
            }
        }

        Turn();
        ApplyWalkSpeed(chain::kClipWalk, boost.walkingSpeedBoost);
        co_await WalkTo(restingPosition);

        // Without a manager one start gives one round; with one, the loop goes on until a round
        // ends and finds the manager gone.
        if (!restaurantController->managerController->hasManager) {
            break;
        }
        // An empty round that took no time (the spots coincide) waits a frame before the next.
        if (time().frameCount == startFrame) {
            co_await engine::NextFrame{};
        }
        co_await engine::StartAnew{};
    }
    if (animator != nullptr) {
        animator->SetAnimation(0, chain::kClipIdle, true);
    }
    isIdle = true;
}

}  // namespace game
