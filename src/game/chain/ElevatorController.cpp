#include "game/chain/ElevatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/FrameTimer.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Picture.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainMotion.h"
#include "game/chain/ChainThroughput.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/LevelUpIndicators.h"
#include "game/data/ElevatorData.h"
#include "game/data/KitchenData.h"
#include "game/managers/ManagerController.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

using Text = GameUtilities::String;

// Ends a timed fill when the transfer that began it ends or is stopped, leaving the bar where
// the fill had come.
class FillEnd {
  public:
    explicit FillEnd(engine::ui::Picture* bar) : bar_(bar) {}
    FillEnd(const FillEnd&) = delete;
    FillEnd& operator=(const FillEnd&) = delete;
    ~FillEnd() {
        if (bar_ != nullptr && bar_->Filling()) {
            bar_->EndFill();
        }
    }

  private:
    engine::ui::Picture* bar_;
};

}  // namespace

std::size_t ElevatorController::FloorCount() const {
    return kitchenController != nullptr ? kitchenController->size() : 0;
}

float ElevatorController::TravelDistance() const {
    const std::size_t n = FloorCount();
    return chain::kFloorHeight * static_cast<float>(n == 0 ? 1 : n);
}

double ElevatorController::Capacity() const {
    return elevatorProperties.load * boostController->loadExpansionBoost;
}

double ElevatorController::Rate() const {
    return elevatorProperties.loadingSpeed * boostController->loadingSpeedBoost;
}

void ElevatorController::Initialize() {
    managerController->managerAssign = [this] { StartTransport(); };
    GameManager::Instance().onCashChange.Add([this](double cash) { OnCashChange(cash); });
    elevatorProperties = GameProcess::Instance().GetElevatorProperties(TravelDistance(), elevatorData->level);
    GameUtilities::Currencies::ToText(cashText, elevatorData->cash);
    Text::ToText(levelText, std::string(strings::kLevelPrefix) + std::to_string(elevatorData->level));
    if (boostController != nullptr) {
        boostController->Refresh();
    }
    FillProduct(chain::kEmptyFill);
    const bool tapKitchenDone = GameManager::IsDoneTutorial(chain::kTutorial2);
    const bool tapElevatorDone = GameManager::IsDoneTutorial(chain::kTutorial3);
    engine::SetShown(tutorial_3, !tapElevatorDone && tapKitchenDone);
    engine::SetShown(tutorial_4, !GameManager::IsDoneTutorial(chain::kTutorial4) && tapElevatorDone);
}

void ElevatorController::ShowManagerProfile() {
    if (managerPanel) {
        managerPanel();
    }
}

void ElevatorController::ShowElevatorProperties() {
    if (upgradePanel) {
        upgradePanel();
    }
}

void ElevatorController::SetCash(double cash) {
    elevatorData->cash += cash;
    GameUtilities::Currencies::ToText(cashText, elevatorData->cash);
    if (!GameManager::IsDoneTutorial(chain::kTutorial4) && cash > chain::kEmpty) {
        engine::SetShown(tutorial_4, true);
        Tracking::Tutorial_Start(chain::kTutorial4Name);
    }
}

void ElevatorController::Upgrade() {
    elevatorProperties = GameProcess::Instance().GetElevatorProperties(TravelDistance(), elevatorData->level);
    Text::ToText(levelText, std::string(strings::kLevelPrefix) + std::to_string(elevatorData->level));
}

void ElevatorController::StartTransport() {
    if (FloorCount() == 0 || transporting) {
        return;
    }
    transporting = true;
    StartRoutine(Transporting());
    if (!GameManager::IsDoneTutorial(chain::kTutorial3) && GameManager::IsDoneTutorial(chain::kTutorial2)) {
        GameManager::TutorialDone(chain::kTutorial3);
        engine::SetShown(tutorial_3, false);
        Tracking::Tutorial_Done(chain::kTutorial3Name);
    }
}

void ElevatorController::Tutorial_3() {
    engine::SetShown(tutorial_3, true);
    Tracking::Tutorial_Start(chain::kTutorial3Name);
}

void ElevatorController::Process(int value) {
    processCount = std::max(0, processCount + value);
    engine::SetShown(productFX, processCount > 0);
}

float ElevatorController::FloorHeight(const KitchenController& floor) const {
    return ChainMotion::PointIn(floor.object(), *targetCabin->Parent()).y;
}

engine::Routine ElevatorController::RideToFloor(const KitchenController& floor) {
    engine::Transform& cabin = targetCabin->transform();
    // The floor's height is read again on arrival: should the floor have moved under the ride,
    // the cabin rides on to where it is now.
    for (float y = FloorHeight(floor); cabin.localPosition.y != y; y = FloorHeight(floor)) {
        co_await ChainMotion::MoveTo(cabin, {cabin.localPosition.x, y}, movementSpeed, time());
    }
}

engine::Routine ElevatorController::Transfer(float duration) {
    float t = chain::kTimerStart;
    engine::SetShown(progress, true);
    // A frame that takes no time (the one before the first) adds nothing to the timer: it is
    // waited out on its own.
    while (t < duration && !(time().deltaTime > 0.0f)) {
        if (processFill != nullptr) {
            processFill->fillAmount = t / duration;
        }
        co_await engine::NextFrame{};
        movementSpeed = elevatorProperties.movementSpeed * boostController->movementSpeedBoost;
    }
    if (t < duration) {
        // The timer gains a frame time each frame: the routine sleeps until the frame in which it
        // reaches the duration, and the bar fills with the clock meanwhile.
        const float step = time().deltaTime;
        const std::int64_t frames = engine::FrameTimer::FramesToReach(t, step, duration);
        const FillEnd stop(processFill);
        if (processFill != nullptr) {
            processFill->BeginFill(t, duration, time().time, time().time);
        }
        co_await engine::Wait{frames == engine::FrameTimer::kNever
                                  ? std::numeric_limits<double>::infinity()
                                  : (static_cast<double>(frames) - 0.5) * static_cast<double>(step)};
        // The cabin stood still meanwhile; it rides on at the speed its boost gives now.
        movementSpeed = elevatorProperties.movementSpeed * boostController->movementSpeedBoost;
    }
    engine::SetShown(progress, false);
}

engine::Routine ElevatorController::Transporting() {
    // Trip after trip while the elevator has a manager, each one as a routine started anew.
    for (;;) {
        const std::uint64_t startFrame = time().frameCount;
        RefreshTransportData();
        movementSpeed = elevatorProperties.movementSpeed * boostController->movementSpeedBoost;

        for (std::size_t i = 0; i < FloorCount(); ++i) {
            KitchenController& floor = *(*kitchenController)[i];
            co_await RideToFloor(floor);

            cashBeforeTransfer = floor.kitchenData->cash;
            if (cashBeforeTransfer == chain::kEmpty) {
                continue;
            }
            // A cabin already holding its capacity (its load skill ended on the way) takes nothing
            // more, and never hands cargo back to the floor.
            const double room = std::max(chain::kEmpty, Capacity() - totalCashTransport);
            transferDuration = static_cast<float>(std::min(cashBeforeTransfer, room) / Rate());
            co_await Transfer(transferDuration);

            // Cooks may have dropped more during the wait: the amount is decided now.
            cashAfterTransfer = floor.kitchenData->cash;
            const double capacity = Capacity();
            if (cashAfterTransfer + totalCashTransport <= capacity) {
                floor.SetCash(-cashAfterTransfer);
                totalCashTransport += cashAfterTransfer;
            } else {
                floor.SetCash(-std::max(chain::kEmpty, capacity - totalCashTransport));
                totalCashTransport = std::max(totalCashTransport, capacity);
            }
            FillProduct(capacity > 0.0 ? static_cast<float>(totalCashTransport / capacity)
                                       : chain::kEmptyFill);
            GameUtilities::Currencies::ToText(cabinText, totalCashTransport);
            if (totalCashTransport >= capacity) {
                break;
            }
        }

        engine::Transform& cabin = targetCabin->transform();
        co_await ChainMotion::WalkTo(cabin, ChainMotion::PointIn(*cabinPoint, *targetCabin->Parent()),
                                     movementSpeed, time());

        if (totalCashTransport > chain::kEmpty) {
            transferDuration = static_cast<float>(totalCashTransport / Rate());
            co_await Transfer(transferDuration);
            SetCash(totalCashTransport);
            RefreshTransportData();
        }

        if (!managerController->hasManager) {
            break;
        }
        // A trip that took no time at all (nothing to fetch and no way to ride) waits a frame
        // before the next one, so a managed elevator can never spin inside one frame.
        if (time().frameCount == startFrame) {
            co_await engine::NextFrame{};
        }
        co_await engine::StartAnew{};
    }
    transporting = false;
}

double ElevatorController::SteadyRate(std::span<const double> floorRates) const {
    const std::size_t n = FloorCount();
    std::vector<float> depths(n);
    if (targetCabin != nullptr && targetCabin->Parent() != nullptr && cabinPoint != nullptr) {
        // Heights in the cabin's frame, whose place and scale are found once for all the floors.
        const engine::Transform::Placement frame = targetCabin->Parent()->transform().Placed();
        auto heightOf = [&](const engine::Object& o) {
            return ChainMotion::PointIn(o, frame.position, frame.scale).y;
        };
        const float home = heightOf(*cabinPoint);
        for (std::size_t i = 0; i < n; ++i) {
            depths[i] = std::abs(heightOf((*kitchenController)[i]->object()) - home);
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            depths[i] = chain::kFloorHeight * static_cast<float>(i + 1);
        }
    }
    return ChainThroughput::Elevator(floorRates, depths, elevatorProperties.load,
                                     elevatorProperties.loadingSpeed, elevatorProperties.movementSpeed);
}

void ElevatorController::RefreshTransportData() {
    cashAfterTransfer = chain::kEmpty;
    cashBeforeTransfer = chain::kEmpty;
    totalCashTransport = chain::kEmpty;
    FillProduct(chain::kEmptyFill);
    Text::ToText(cabinText, strings::kCabinEmpty);
}

void ElevatorController::OnCashChange(double cash) {
    levelUpIndicators_.Show(levelUp, cash, boostController, elevatorData->level, Location::Elevator, 0);
}

void ElevatorController::FillProduct(float value) {
    if (productFill == nullptr) {
        return;
    }
    float height = chain::kFillFullHeight * (std::isfinite(value) ? value : chain::kEmptyFill);
    if (height > chain::kFillClampThreshold) {
        height = std::clamp(height, chain::kFillMinHeight, chain::kFillMaxHeight);
    }
    // The bar grows upwards from its bottom edge (y points down).
    engine::Transform& bar = productFill->transform();
    bar.localPosition.y += (bar.size.y - height) * 0.5f;
    bar.size.y = height;
}

}  // namespace game
