/*
 * Sells the next floor, or runs the timed barrier that blocks it, from one saved BarrierData
 * record. Its state goes from Locked through Process to Unlocked and back to Locked: StartProcess
 * charges cash and starts the countdown, ProcessDone moves the next barrier up, and
 * UnlockBarrierFinal reopens the floor slot. Refresh redraws the panel from that state and starts
 * the countdown when one is due. Initialize must run first, since it sets the record the other
 * methods read, and the config pointer must be set before that.
 */
#include "game/chain/BarrierController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/GameManager.h"
#include "game/data/BarrierData.h"
#include "game/data/ClockRule.h"
#include "game/data/Configuration.h"
#include "game/data/Database.h"
#include "game/presentation/Notification.h"
#include "game/presentation/Rating.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

using Text = GameUtilities::String;

bool Shown(const engine::Object* object) {
    return object != nullptr && object->activeSelf();
}

void SetSprite(engine::ui::Picture* picture, const std::string& sprite) {
    if (picture != nullptr) {
        picture->sprite = sprite;
    }
}

}  // namespace

// The current floor count is the n that prices, barrier lookup and visibility all work from, so it
// is read afresh at the start of each action.
std::int32_t BarrierController::Floors() const {
    return static_cast<std::int32_t>(GameManager::Instance().kitchenController.size());
}

Database& BarrierController::Data() const {
    return *GameManager::Instance().database;
}

const Configuration::Barrier* BarrierController::BarrierAt(std::int32_t floors) const {
    if (config == nullptr || config->barrier.empty() || config->kitchen.barrierStep <= 0) {
        return nullptr;
    }
    // A saved game from a build with other barrier steps can stand at a barrier the table does
    // not reach: the nearest entry stands in for it.
    const std::int32_t last = static_cast<std::int32_t>(config->barrier.size()) - 1;
    // With a step of 5, floor 5 gives entry 0 and floor 10 gives entry 1; floor 3 would give -1
    // and is raised to 0.
    const std::int32_t index = std::clamp(floors / config->kitchen.barrierStep - 1, 0, last);
    return &config->barrier[static_cast<std::size_t>(index)];
}

bool BarrierController::SlotOpen(std::int32_t floors) const {
    // The Unlocked test is needed because ProcessDone has already moved nextBarrierFloor on by
    // then. Without it the slot would open before the player passes the finished barrier.
    return floors < config->kitchen.maxFloor && floors != barrierData->nextBarrierFloor &&
           barrierData->state != BarrierState::Unlocked;
}

bool BarrierController::BarrierShown(std::int32_t floors) const {
    // The exact opposite of SlotOpen below the floor limit; at the limit both are false and
    // neither panel is shown.
    return floors < config->kitchen.maxFloor && !SlotOpen(floors);
}

double BarrierController::FloorPrice(std::int32_t floors) const {
    return GameProcess::Instance().GetFloorPrice(floors);
}

double BarrierController::BarrierPrice(std::int32_t floors) const {
    return FloorPrice(floors) / config->kitchen.unlockBarrierFactor;
}

std::int32_t BarrierController::FinishPrice(std::int32_t floors) const {
    const Configuration::Barrier* b = BarrierAt(floors);
    if (b == nullptr || b->unlockDuration <= 0) {
        return 0;
    }
    const float left =
        static_cast<float>(barrierData->unlockRemaining) / static_cast<float>(b->unlockDuration);
    // With 20 diamonds for a full 3600 seconds, 900 seconds left cost 5 and 901 cost 6, so any
    // time left costs at least one diamond when the full price is above zero.
    return static_cast<std::int32_t>(std::ceil(static_cast<float>(b->diamondToUnlock) * left));
}

void BarrierController::WarnNoDiamonds() {
    if (Notification::instance != nullptr) {
        Notification::instance->Warning(std::string(strings::kNotEnoughDiamonds));
    }
    SoundManager::Instance().Play(sounds::kWarning);
}

BarrierController::BarrierController() {
    // The countdown reports back through these three hooks; ProcessDone is also called directly
    // when a process is cut short.
    countdown_.onStart = [this] { ProcessStarted(); };
    countdown_.onTick = [this] { ShowProcess(); };
    countdown_.onDone = [this] { ProcessDone(); };
}

void BarrierController::OnApplicationPause(bool paused) {
    // A resume can come before Initialize has set the record, and then there is nothing to update.
    if (!paused && barrierData != nullptr) {
        OfflineTimeCalculate();
    }
}

void BarrierController::Initialize() {
    GameManager& manager = GameManager::Instance();
    manager.onCashChange.Add([this](double cash) { OnCashChange(cash); });
    manager.onIdleCashChange.Add([this](double idle) { OnIdleCashChange(idle); });
    targetRestaurant = manager.database->targetRestaurant;
    barrierData = &manager.database->restaurant[static_cast<std::size_t>(targetRestaurant)].barrier;
    // The time away comes off before Refresh, which may start the countdown from what is left.
    OfflineTimeCalculate();
    Refresh();
    const bool done = GameManager::IsDoneTutorial(chain::kTutorial1);
    engine::SetShown(tutorial_1, !done);
    if (!done) {
        Tracking::Tutorial_Start(chain::kTutorial1Name);
    }
}

void BarrierController::Refresh() {
    const std::int32_t n = Floors();
    const bool slot = SlotOpen(n);
    engine::SetShown(general.barrierEnabled, slot);
    engine::SetShown(general.barrierDisable, BarrierShown(n));
    const Database& data = Data();

    if (slot) {
        const double price = FloorPrice(n);
        GameUtilities::Currencies::ToText(enable.kitchenPriceCashText, price);
        SetSprite(enable.unlockCashButton,
                  data.cash >= price ? general.buttonEnableSprite : general.buttonDisableSprite);
        const double idle = data.played().idleCash;
        // The diamond price is worked out from the idle income, so without any income there is no
        // price to show and the button is hidden.
        engine::SetShown(enable.unlockButtonDiamond, idle > chain::kIdleCashNone);
        if (idle <= chain::kIdleCashNone) {
            return;
        }
        Text::ToText(enable.kitchenPriceDiamondText,
                     std::to_string(GameProcess::Instance().GetFloorPrice(n, idle)));
        return;
    }
    // At the floor limit both panels are already hidden, so there is nothing left to fill in.
    if (n >= config->kitchen.maxFloor) {
        return;
    }
    const Configuration::Barrier* b = BarrierAt(n);
    switch (barrierData->state) {
        case BarrierState::Locked: {
            engine::SetShown(locked.lockedContent, true);
            engine::SetShown(process.processContent, false);
            engine::SetShown(unlocked, false);
            const double price = BarrierPrice(n);
            GameUtilities::Currencies::ToText(locked.barrierPriceText, price);
            Text::ToText(locked.processTimeText,
                         b != nullptr ? GameUtilities::DateTime::Convert(b->unlockDuration) : std::string());
            SetSprite(locked.unlockButtonImage,
                      data.cash >= price ? general.buttonEnableSprite : general.buttonDisableSprite);
            break;
        }
        case BarrierState::Process:
            engine::SetShown(locked.lockedContent, false);
            engine::SetShown(process.processContent, true);
            engine::SetShown(unlocked, false);
            Text::ToText(process.reduceTimeText,
                         std::string(strings::kReduceTimePrefix) +
                             GameUtilities::DateTime::Convert(b != nullptr ? b->reduceProcessTime : 0));
            // Refresh can run again while the process is counting; without this check each call
            // would start another countdown on the same remaining time.
            if (!processRunning) {
                processing = Processing();
            }
            break;
        case BarrierState::Unlocked:
            engine::SetShown(locked.lockedContent, false);
            engine::SetShown(process.processContent, false);
            engine::SetShown(unlocked, true);
            break;
    }
}

void BarrierController::UnlockKitchenWithCoin() {
    const std::int32_t n = Floors();
    if (!SlotOpen(n)) {
        return;
    }
    // Fixed before UnlockKitchen, so the charge is for the floor that was offered, whatever that
    // call does to the floor count.
    const double price = FloorPrice(n);
    if (price > Data().cash) {
        return;
    }
    GameManager& manager = GameManager::Instance();
    manager.UnlockKitchen();
    manager.SetCash(-price);
    // Only a cash purchase completes this tutorial; the diamond path leaves it open.
    if (!GameManager::IsDoneTutorial(chain::kTutorial1)) {
        GameManager::TutorialDone(chain::kTutorial1);
        engine::SetShown(tutorial_1, false);
        Tracking::Tutorial_Done(chain::kTutorial1Name);
    }
}

void BarrierController::UnlockKitchenWithDiamond() {
    const std::int32_t n = Floors();
    const double idle = Data().played().idleCash;
    if (!SlotOpen(n) || idle <= chain::kIdleCashNone) {
        return;
    }
    const std::int32_t d = GameProcess::Instance().GetFloorPrice(n, idle);
    if (Data().diamond < d) {
        WarnNoDiamonds();
        return;
    }
    if (Notification::instance == nullptr) {
        return;
    }
    // The floor and price are captured by value, so the confirmation can compare them with the
    // state at the moment the player agrees.
    Notification::instance->ConfirmSpending([this, n, d] { ConfirmFloorWithDiamond(n, d); },
                                            std::string(strings::kUnlockFloorConfirm1) + std::to_string(d) +
                                                std::string(strings::kUnlockConfirm2));
}

void BarrierController::ConfirmFloorWithDiamond(std::int32_t floors, std::int32_t diamonds) {
    // The box may have stood open a while: pay only for the floor it offered, and only with
    // diamonds that are still there.
    if (Floors() != floors || !SlotOpen(floors)) {
        return;
    }
    if (Data().diamond < diamonds) {
        WarnNoDiamonds();
        return;
    }
    GameManager& manager = GameManager::Instance();
    manager.UnlockKitchen();
    // Charges the price shown in the box, even if the idle income has changed since and would now
    // give another one.
    manager.SetDiamond(-diamonds);
}

void BarrierController::StartProcess() {
    const std::int32_t n = Floors();
    const Configuration::Barrier* b = BarrierAt(n);
    if (barrierData->state != BarrierState::Locked || !BarrierShown(n) || b == nullptr) {
        return;
    }
    const double price = BarrierPrice(n);
    if (Data().cash < price) {
        return;
    }
    GameManager::Instance().SetCash(-price);
    barrierData->unlockRemaining = b->unlockDuration;
    // The full time and the new state must both be in place before Refresh, which sees Process and
    // starts the countdown from unlockRemaining.
    barrierData->state = BarrierState::Process;
    Refresh();
}

engine::RoutineHandle BarrierController::Processing() {
    // Works on the saved remaining time, the same field ShowProcess, FinishPrice and ReduceProcess
    // use.
    return countdown_.Start(barrierData->unlockRemaining);
}

void BarrierController::ProcessStarted() {
    processRunning = true;
    const Configuration::Barrier* b = BarrierAt(Floors());
    // Taken once per countdown so that each tick can work out its share without looking the
    // barrier up again; zero stands for no barrier record.
    processTotal_ = b != nullptr ? b->unlockDuration : 0;
    processDiamonds_ = b != nullptr ? b->diamondToUnlock : 0;
}

void BarrierController::ShowProcess() {
    const std::int32_t r = barrierData->unlockRemaining;
    // The share of time left drives both the bar and the price: 90 of 360 seconds give a
    // quarter-full bar, and 10 diamonds become 2.5, shown as 3. A zero total gives 0 instead of a
    // division by zero.
    const float f = processTotal_ > 0 ? static_cast<float>(r) / static_cast<float>(processTotal_) : 0.0f;
    GameUtilities::DateTime::ToText(process.remainingText, r);
    Text::ToText(
        process.diamondText,
        std::to_string(static_cast<std::int32_t>(std::ceil(f * static_cast<float>(processDiamonds_)))));
    if (process.processFillBar != nullptr) {
        process.processFillBar->fillAmount = f;
    }
}

void BarrierController::ReduceProcess() {
    const Configuration::Barrier* b = BarrierAt(Floors());
    if (barrierData->state != BarrierState::Process || b == nullptr) {
        return;
    }
    // Stops at zero: 100 seconds left with a reduction of 300 gives 0, which finishes the process
    // below.
    barrierData->unlockRemaining = std::max(0, barrierData->unlockRemaining - b->reduceProcessTime);
    GameUtilities::DateTime::ToText(process.remainingText, barrierData->unlockRemaining);
    if (barrierData->unlockRemaining == 0) {
        // The countdown is stopped by hand because the process ends here, ahead of its own last
        // tick.
        StopRoutine(processing);
        ProcessDone();
    }
    Tracking::UI_Interaction("barrier", "reduce_process");
}

void BarrierController::UnlockBarrierWithDiamond() {
    const std::int32_t n = Floors();
    if (barrierData->state != BarrierState::Process || BarrierAt(n) == nullptr) {
        return;
    }
    const std::int32_t d = FinishPrice(n);
    if (Data().diamond < d) {
        WarnNoDiamonds();
        return;
    }
    if (Notification::instance == nullptr) {
        return;
    }
    // The price in the box is an upper bound; ConfirmFinishWithDiamond works out the current one.
    Notification::instance->ConfirmSpending([this, d] { ConfirmFinishWithDiamond(d); },
                                            std::string(strings::kFinishBarrierConfirm) + std::to_string(d) +
                                                std::string(strings::kUnlockConfirm2));
}

void BarrierController::ConfirmFinishWithDiamond(std::int32_t offered) {
    // The countdown went on while the box stood open: a process that has finished meanwhile
    // costs nothing (and must not open a second barrier), and the price is never more than
    // offered nor than what the time left is worth now.
    if (barrierData->state != BarrierState::Process) {
        return;
    }
    // An offer of 6 that has dropped to 4 by now costs 4; an offer of 4 stays 4 even if the
    // current price were higher.
    const std::int32_t d = std::min(offered, FinishPrice(Floors()));
    if (Data().diamond < d) {
        WarnNoDiamonds();
        return;
    }
    GameManager::Instance().SetDiamond(-d);
    StopRoutine(processing);
    ProcessDone();
}

void BarrierController::ProcessDone() {
    // Cleared before the state check and before Refresh, so a later process can start its own
    // countdown.
    processRunning = false;
    // Only a running process opens the barrier: a second call must not skip the next one.
    if (barrierData->state != BarrierState::Process) {
        return;
    }
    // With a step of 5, passing the barrier at floor 5 sets the next one to 10. This is what lets
    // SlotOpen accept the current floor once the state leaves Unlocked.
    barrierData->nextBarrierFloor += config->kitchen.barrierStep;
    barrierData->state = BarrierState::Unlocked;
    Refresh();
}

void BarrierController::UnlockBarrierFinal() {
    if (barrierData->state != BarrierState::Unlocked) {
        return;
    }
    // Locked now refers to the next barrier, whose floor ProcessDone has already set, so Refresh
    // shows the floor slot rather than another barrier.
    barrierData->state = BarrierState::Locked;
    engine::SetShown(unlocked, false);
    Refresh();
    // Passing the K-th barrier moved the next one to the (K + 1)-th barrier's floor.
    if (barrierData->nextBarrierFloor == config->kitchen.barrierStep * (chain::kRatingBarrier + 1) &&
        rating != nullptr) {
        rating->Show(true);
    }
}

void BarrierController::OnCashChange(double cash) {
    const std::int32_t n = Floors();
    // Only the button of the panel on show is updated, and it is compared with the cash passed in.
    // A barrier in Process or Unlocked has no cash button to update.
    if (Shown(general.barrierEnabled)) {
        SetSprite(enable.unlockCashButton,
                  cash >= FloorPrice(n) ? general.buttonEnableSprite : general.buttonDisableSprite);
    } else if (Shown(general.barrierDisable) && barrierData->state == BarrierState::Locked) {
        SetSprite(locked.unlockButtonImage,
                  cash >= BarrierPrice(n) ? general.buttonEnableSprite : general.buttonDisableSprite);
    }
}

void BarrierController::OnIdleCashChange(double idleCash) {
    // The diamond price belongs to the floor slot, so nothing changes while the barrier panel
    // stands; Refresh fills it in when the slot comes back.
    if (!Shown(general.barrierEnabled)) {
        return;
    }
    engine::SetShown(enable.unlockButtonDiamond, idleCash > chain::kIdleCashNone);
    if (idleCash > chain::kIdleCashNone) {
        Text::ToText(enable.kitchenPriceDiamondText,
                     std::to_string(GameProcess::Instance().GetFloorPrice(Floors(), idleCash)));
    }
}

void BarrierController::OfflineTimeCalculate() {
    if (barrierData == nullptr || barrierData->state != BarrierState::Process) {
        return;
    }
    // By the clock rule: a clock set back is no time away and must not lengthen the process.
    const std::int32_t away = ClockRule::Elapsed(
        Data().restaurant[static_cast<std::size_t>(targetRestaurant)].dateTime, app().clock());
    // With 300 seconds left, 120 away leave 180, and 400 away leave 0 rather than a negative time.
    // The state stays Process even at 0; opening the barrier is left to the countdown, which ends
    // in ProcessDone.
    barrierData->unlockRemaining =
        barrierData->unlockRemaining < away ? 0 : barrierData->unlockRemaining - away;
}

}  // namespace game
