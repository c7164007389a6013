#include "game/chain/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/BoostsConstants.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/chain/WaiterController.h"
#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/DataManager.h"
#include "game/data/ShellLink.h"
#include "game/managers/ManagerController.h"
#include "game/rules/FigureText.h"
#include "game/rules/GameUtilities.h"
#include "game/rules/Rounding.h"

namespace game {

namespace {

using Text = GameUtilities::String;

bool Managed(const ManagerController* slot) {
    return slot != nullptr && slot->hasManager;
}

// The room left under the last floor, so the barrier panel does not touch the screen's edge.
constexpr float kWorldBottomMargin = 40.0f;

}  // namespace

void GameManager::Awake() {
    app().SetTargetFrameRate(chain::kTargetFrameRate);
}

void GameManager::Start() {
    database = &DataManager::Instance().database;
    ShowDiamonds();
    ShowCash();

    InitKitchen();
    InitElevator();
    InitRestaurant();
    InitManager();
    FitWorld();

    if (barrier != nullptr) {
        barrier->Initialize();
    }
    if (boostManager != nullptr) {
        boostManager->onTotalEffectiveChange.Add(
            [this](std::int32_t) { ShowIdleCash(database->played().idleCash); });
        boostManager->Initialize();
    }
    // The income counter shows what is earned now, so it is first drawn once a boost running
    // in the saved game is counted in.
    ShowIdleCash(database->played().idleCash);
    onCashChange.Invoke(database->cash);
    if (ShellLink* link = ShellLink::Current()) {
        link->OnValueChangedEvent();
    }
}

KitchenController& GameManager::CreateFloor() {
    engine::Object& floor = kitchenPrefab.Instantiate(*kitchenContent);
    floor.SetSiblingIndex(chain::kFloorSiblingPosition);
    return *floor.GetComponent<KitchenController>();
}

void GameManager::InitKitchen() {
    kitchenController.clear();
    // The floors are laid out once, when all are made.
    engine::ui::LayoutGroup::Hold hold(
        kitchenContent != nullptr ? kitchenContent->GetComponent<engine::ui::LayoutGroup>() : nullptr);
    for (KitchenData& data : database->played().kitchen) {
        KitchenController& floor = CreateFloor();
        floor.kitchenData = &data;
        floor.Initialize();
        kitchenController.push_back(&floor);
    }
}

void GameManager::InitElevator() {
    if (elevator == nullptr) {
        return;
    }
    elevator->elevatorData = &database->played().elevator;
    elevator->kitchenController = &kitchenController;
    elevator->Initialize();
}

void GameManager::InitRestaurant() {
    if (restaurant == nullptr) {
        return;
    }
    restaurant->restaurantData = &database->played().restaurant;
    restaurant->Initialize();
}

ManagerController* GameManager::SlotFor(const ManagerProfile& profile) const {
    switch (profile.location) {
        case Location::Kitchen:
            if (profile.kitchenFloor < 0 ||
                static_cast<std::size_t>(profile.kitchenFloor) >= kitchenController.size()) {
                return nullptr;
            }
            return kitchenController[static_cast<std::size_t>(profile.kitchenFloor)]->managerController;
        case Location::Elevator:
            return elevator != nullptr ? elevator->managerController : nullptr;
        case Location::Restaurant:
            return restaurant != nullptr ? restaurant->managerController : nullptr;
    }
    return nullptr;
}

void GameManager::InitManager() {
    for (ManagerProfile& profile : database->played().profile) {
        if (!profile.assign) {
            continue;
        }
        // A profile that names no floor, or a slot another profile already holds, cannot be
        // seated: it goes back to the roster instead of stopping the start.
        ManagerController* slot = SlotFor(profile);
        if (slot == nullptr || slot->hasManager) {
            profile.assign = false;
            continue;
        }
        slot->managerProfile = &profile;
        slot->ManagerAssign();
    }
}

void GameManager::IdleCashCompute() {
    // What the managed chain really delivers per second: every managed floor's cooks, the
    // elevator's rides to the floors it has to visit, and the waiters. A floor without a manager
    // hands nothing over, but the cabin still rides past it.
    double idle = chain::kIdleCashUnmanaged;
    if (elevator != nullptr && Managed(elevator->managerController) && restaurant != nullptr &&
        Managed(restaurant->managerController)) {
        std::vector<double> floors;
        floors.reserve(kitchenController.size());
        for (const KitchenController* floor : kitchenController) {
            floors.push_back(Managed(floor->managerController) ? floor->SteadyRate() : 0.0);
        }
        const double through = std::min(elevator->SteadyRate(floors), restaurant->SteadyRate());
        const std::int32_t rate = configuration != nullptr ? configuration->general.idleCashRate : 0;
        idle = Rounding::HalfEven(through / chain::kIdleCashDivisor * rate);
    }
    database->played().idleCash = idle;
    onIdleCashChange.Invoke(idle);
    ShowIdleCash(idle);
}

void GameManager::UnlockKitchen() {
    KitchenController& floor = CreateFloor();
    // The record goes into the saved list first: the floor keeps a reference to it, and list
    // elements never move.
    KitchenData& data = database->played().kitchen.push_back(KitchenData{
        chain::kKitchenFloorStartLevel, static_cast<std::int32_t>(kitchenController.size()), 0.0});
    floor.kitchenData = &data;
    floor.Initialize();
    kitchenController.push_back(&floor);
    FitWorld();

    if (barrier != nullptr) {
        barrier->Refresh();
    }
    const auto count = static_cast<std::int32_t>(kitchenController.size());
    if (count == chain::kElevatorStartFloors && elevator != nullptr && Managed(elevator->managerController)) {
        elevator->StartTransport();
    }
}

void GameManager::SetCash(double amount, CashChange change) {
    // Past the largest number the balance stays at it: an infinite or undefined balance could
    // not be saved and would buy everything.
    const double cash = database->cash + amount;
    if (!std::isnan(cash)) {
        database->cash =
            std::clamp(cash, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    }
    ShowCash();
    onCashChange.Invoke(database->cash);
    DataManager::Changed(change == CashChange::Purchase ? kSaveDelay : kEarningsSaveDelay);
}

void GameManager::SetDiamond(std::int32_t amount) {
    // Saturates at the limits of the count instead of wrapping.
    const std::int64_t diamonds = static_cast<std::int64_t>(database->diamond) + amount;
    database->diamond = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        diamonds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    ShowDiamonds();
    DataManager::Changed(kSaveDelay);
}

void GameManager::RedrawNumbers() {
    if (database == nullptr) {
        return;
    }
    using Currencies = GameUtilities::Currencies;
    ShowCash();
    ShowIdleCash(database->played().idleCash);
    for (KitchenController* kitchen : kitchenController) {
        Currencies::ToText(kitchen->cashText, kitchen->kitchenData->cash);
    }
    if (elevator != nullptr) {
        Currencies::ToText(elevator->cashText, elevator->elevatorData->cash);
        Currencies::ToText(elevator->cabinText, elevator->totalCashTransport);
    }
    if (restaurant != nullptr) {
        for (WaiterController* waiter : restaurant->waiterController) {
            if (waiter->cashText != nullptr && waiter->cashText->object().activeSelf()) {
                Currencies::ToText(waiter->cashText, waiter->totalCashTransfer);
            }
        }
    }
    if (barrier != nullptr) {
        barrier->Refresh();
    }
    // The level panels and the hiring panel redraw their prices on a cash change.
    onCashChange.Invoke(database->cash);
}

void GameManager::ShowCash() {
    GameUtilities::Currencies::ToText(mainScreenCash, database->cash);
    GameUtilities::Currencies::ToText(shopScreenCash, database->cash);
}

void GameManager::ShowDiamonds() {
    const std::string diamonds = std::to_string(database->diamond);
    Text::ToText(mainScreenDiamond, diamonds);
    Text::ToText(shopScreenDiamond, diamonds);
}

void GameManager::ShowIdleCash(double idleCash) {
    (void)idleCash;  // the counter shows what is earned now, of which the idle income is a part
    // A running chain earns the same figure second after second: the widget writes its text
    // again only when the figure or the notation has changed.
    FigureText::ToText(idleCashText, IncomeNow());
}

void GameManager::Update() {
    sinceSample_ += time().deltaTime;
    if (sinceSample_ < 1.0f || restaurant == nullptr) {
        return;
    }
    sinceSample_ -= 1.0f;
    if (incomeSampled_ == kIncomeWindow) {
        std::copy(incomeSamples_.begin() + 1, incomeSamples_.end(), incomeSamples_.begin());
        --incomeSampled_;
    }
    incomeSamples_[incomeSampled_++] = restaurant->totalIncome;
    if (database != nullptr) {
        ShowIdleCash(database->played().idleCash);
    }
}

double GameManager::IncomeNow() const {
    const double idle = database != nullptr ? database->played().idleCash : 0.0;
    if (idle > 0.0) {
        const std::int32_t factor =
            boostManager != nullptr ? boostManager->totalEffective : boosts::kNeutralFactor;
        return idle * static_cast<double>(factor);
    }
    if (incomeSampled_ < 2) {
        return 0.0;
    }
    const double span = static_cast<double>(incomeSampled_ - 1);
    return Rounding::HalfEven((incomeSamples_[incomeSampled_ - 1] - incomeSamples_[0]) / span);
}

bool GameManager::IsDoneTutorial(std::int32_t step) {
    const std::vector<std::int32_t>& done = DataManager::Instance().database.tutorialCompleted;
    return std::find(done.begin(), done.end(), step) != done.end();
}

void GameManager::TutorialDone(std::int32_t step) {
    DataManager::Instance().database.tutorialCompleted.push_back(step);
}

void GameManager::FitWorld() {
    if (kitchenContent == nullptr) {
        return;
    }
    engine::ui::ScrollView* scroll = nullptr;
    for (engine::Object* o = kitchenContent->Parent(); o != nullptr && scroll == nullptr; o = o->Parent()) {
        scroll = o->GetComponent<engine::ui::ScrollView>();
    }
    if (scroll == nullptr || scroll->content == nullptr) {
        return;
    }
    engine::Object& world = *scroll->content;
    const auto* layout = kitchenContent->GetComponent<engine::ui::LayoutGroup>();
    const float floorsLength =
        layout != nullptr ? layout->ContentLength() : kitchenContent->transform().size.y;
    const float worldTop = world.transform().TopLeft().y;
    const float scale = world.transform().Scale().y != 0.0f ? world.transform().Scale().y : 1.0f;
    const float needed =
        (kitchenContent->transform().TopLeft().y - worldTop) / scale + floorsLength + kWorldBottomMargin;
    const float view = scroll->object().transform().size.y;
    const float height = std::max(view, needed);
    const float grow = height - world.transform().size.y;
    if (grow != 0.0f) {
        // The world grows downwards: its centre moves down by half the growth and every child
        // moves up by as much, so nothing moves on screen.
        world.transform().size.y = height;
        world.transform().localPosition.y += grow * 0.5f;
        for (std::size_t i = 0; i < world.ChildCount(); ++i) {
            world.Child(i).transform().localPosition.y -= grow * 0.5f;
        }
    }
    scroll->contentHeight = height;
    scroll->ScrollTo(scroll->offset());
}

}  // namespace game
