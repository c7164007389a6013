/*
 * Runs the panel for hiring, seating, unseating and selling managers at one station at a time. A
 * Show overload records the station, and ShowStation fills one area with the seated manager and
 * another with the unassigned managers of that location. The entries point straight at records in
 * the saved list found by Bind, so a change to a record is a change to the save data. Entry
 * objects form a pool in which a hidden one is free for reuse. Hires, moves and sales update the
 * list, the slot and the entries together, and Close releases the entries and asks for a save.
 */
#include "game/panels/ManagerPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/data/DataManager.h"
#include "game/data/KitchenData.h"
#include "game/data/ManagerProfile.h"
#include "game/data/ShellLink.h"
#include "game/managers/ManagerController.h"
#include "game/panels/ManagerItem.h"
#include "game/panels/ManagerPanelConstants.h"
#include "game/panels/SellManagerPopup.h"
#include "game/presentation/Notification.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/rules/Rounding.h"

namespace game {

namespace {

using engine::SetShown;

// The hint of the hire step is due once the panel step is done and until a manager is hired.
bool HireHintDue() {
    return !GameManager::IsDoneTutorial(managers::kTutorialHire) &&
           GameManager::IsDoneTutorial(managers::kTutorialOpenPanel);
}

}  // namespace

void ManagerPopup::Start() {
    // The handler may run before a restaurant is bound or a station is shown, and OnCashChange
    // covers both cases.
    GameManager::Instance().onCashChange.Add([this](double cash) { OnCashChange(cash); });
    Bind();
    ShowTutorialHint();
}

// Binds once: after a success further calls return at once. An index outside the list, such as 3
// with three restaurants, leaves profile null, so the methods that need it call this again and
// then test profile.
void ManagerPopup::Bind() {
    if (profile != nullptr) {
        return;
    }
    Database& database = DataManager::Instance().database;
    if (database.targetRestaurant < 0 ||
        static_cast<std::size_t>(database.targetRestaurant) >= database.restaurant.size()) {
        return;
    }
    targetRestaurant = database.targetRestaurant;
    profile = &database.restaurant[static_cast<std::size_t>(targetRestaurant)].profile;
}

// The index is not checked here, so Bind must have succeeded before this is called.
Restaurant& ManagerPopup::Played() const {
    return DataManager::Instance().database.restaurant[static_cast<std::size_t>(targetRestaurant)];
}

bool ManagerPopup::StationShown() const {
    return kitchen != nullptr || elevator != nullptr || restaurant != nullptr;
}

// Kitchen is also the answer when nothing is shown, so StationShown has to be asked where that
// difference matters.
Location ManagerPopup::ShownLocation() const {
    if (elevator != nullptr) {
        return Location::Elevator;
    }
    if (restaurant != nullptr) {
        return Location::Restaurant;
    }
    return Location::Kitchen;
}

// Each Show overload sets one station pointer and clears the other two, so the order of these
// tests does not change the result.
ManagerController* ManagerPopup::ShownSlot() const {
    if (kitchen != nullptr) {
        return kitchen->managerController;
    }
    if (elevator != nullptr) {
        return elevator->managerController;
    }
    if (restaurant != nullptr) {
        return restaurant->managerController;
    }
    return nullptr;
}

// Returns a reference so that a hire can raise the saved counter itself. Each location has its own
// counter, while all kitchen floors share one.
std::int32_t& ManagerPopup::Recruitment(Location location) const {
    Restaurant& played = Played();
    switch (location) {
        case Location::Elevator:
            return played.elevatorRecruitment;
        case Location::Restaurant:
            return played.restaurantRecruitment;
        case Location::Kitchen:
            break;
    }
    return played.kitchenRecruitment;
}

double ManagerPopup::HirePrice() const {
    const Location location = ShownLocation();
    return GameProcess::Instance().GetManagerPrice(Recruitment(location), location);
}

// With a price of 100 and cash of 60 the button is dark and the hint reports 40 missing without
// its arrow. At exactly 100 nothing is missing, so the button is lit and the arrow appears.
void ManagerPopup::DrawPrice(double price, double cash) {
    GameUtilities::Currencies::ToText(managerPriceText, price);
    if (hireManagerButton != nullptr) {
        hireManagerButton->sprite = cash < price ? disableSprite : enableSprite;
    }
    // The hire hint points at the button only when the hire can be paid; until then it says
    // how much cash is missing.
    if (tutorial_6 != nullptr && tutorial_6->activeSelf()) {
        const double missing = price - cash;
        SetShown(tutorial_6Arrow, missing <= 0.0);
        if (tutorial_6Text != nullptr) {
            GameUtilities::String::ToText(tutorial_6Text, missing <= 0.0
                                                              ? std::string(strings::kManagerHintHire)
                                                              : KitchenController::CashMissingHint(missing));
        }
    }
}

void ManagerPopup::ShowTutorialHint() {
    SetShown(tutorial_6, HireHintDue());
}

void ManagerPopup::Show(KitchenController& station) {
    // The pointers are set before ShowStation, because the price drawn there depends on the
    // location they give.
    kitchen = &station;
    elevator = nullptr;
    restaurant = nullptr;
    ShowStation(station.managerController, Location::Kitchen);
    if (titleText != nullptr) {
        // Floors are stored from 0 and titled from 1, so stored floor 2 reads as 3. A station
        // without data is titled as floor 1.
        const int floor = station.kitchenData != nullptr ? station.kitchenData->floor + 1 : 1;
        titleText->SetText(std::string(strings::kManagerTitleFloor1) + std::to_string(floor) +
                           std::string(strings::kManagerTitleFloor2));
    }
    // The hire step is a floor's: its hint shows on a floor's panel only.
    const bool due = HireHintDue();
    SetShown(tutorial_6, due);
    if (due) {
        // ShowStation drew the price while the hint could still be hidden, and DrawPrice fills the
        // hint only when it is active. This second call gives it its text and arrow.
        DrawPrice(HirePrice(), DataManager::Instance().database.cash);
        Tracking::Tutorial_Start(managers::kTutorialHireName);
    }
}

void ManagerPopup::Show(ElevatorController& station) {
    kitchen = nullptr;
    elevator = &station;
    restaurant = nullptr;
    ShowStation(station.managerController, Location::Elevator);
    if (titleText != nullptr) {
        titleText->SetText(strings::kManagerTitleElevator);
    }
    SetShown(tutorial_6, false);
}

void ManagerPopup::Show(RestaurantController& station) {
    kitchen = nullptr;
    elevator = nullptr;
    restaurant = &station;
    ShowStation(station.managerController, Location::Restaurant);
    if (titleText != nullptr) {
        titleText->SetText(strings::kManagerTitleRestaurant);
    }
    SetShown(tutorial_6, false);
}

void ManagerPopup::ShowStation(ManagerController* slot, Location location) {
    Bind();
    // A panel opened over itself starts from empty areas rather than listing everyone twice.
    ReleaseEntries();
    // The seated manager is taken from the slot and not searched for in the list, so a kitchen
    // shows its own manager and not another floor's.
    if (slot != nullptr && slot->hasManager && slot->managerProfile != nullptr && assignContent != nullptr) {
        CreateProfileItem(*assignContent, *slot->managerProfile);
    }
    if (profile != nullptr && unassignContent != nullptr) {
        {
            // The roster is laid out once, when every entry is in.
            engine::ui::LayoutGroup::Hold hold(unassignContent->GetComponent<engine::ui::LayoutGroup>());
            // Each new entry is placed at the top of its area, so records A, B, C appear as C, B,
            // A and the latest hire comes first.
            for (ManagerProfile& p : *profile) {
                if (!p.assign && p.location == location) {
                    CreateProfileItem(*unassignContent, p);
                }
            }
        }
        // The inner block has ended the layout hold by now, so the height is measured on the
        // finished roster.
        FitRoster();
    }
    if (profile != nullptr) {
        DrawPrice(HirePrice(), DataManager::Instance().database.cash);
    }
    SoundManager::Instance().Play(sounds::kPanelOpen);
    SetShown(targetPopup, true);
}

void ManagerPopup::Close() {
    // An open sale box keeps pointers to a record and an entry, so it is cancelled before the
    // entries are released.
    if (sellManager != nullptr) {
        sellManager->Cancel();
    }
    ReleaseEntries();
    kitchen = nullptr;
    elevator = nullptr;
    restaurant = nullptr;
    SetShown(targetPopup, false);
    Tracking::UI_Interaction(managers::kTrackPanel, managers::kTrackClose);
    ShellLink::RequestSave();
}

void ManagerPopup::HireManager(bool value) {
    Bind();
    // HireManagerApply reports nothing and can stop early, so the list size tells the outcome: 4
    // growing to 5 is a hire, 4 staying 4 is a refusal.
    const std::size_t before = profile != nullptr ? profile->size() : 0;
    HireManagerApply(value);
    const bool hired = profile != nullptr && profile->size() > before;
    if (value) {
        Tracking::Ads_Impress(managers::kAdsType, managers::kAdsHire);
    }
    // The step is done by a hire, not by a press that could not pay. Any hire teaches what
    // the manager steps are for: the free one, or one from the elevator's or the restaurant's
    // panel, ends both steps, and their hints go with them.
    if (hired && !GameManager::IsDoneTutorial(managers::kTutorialHire)) {
        if (!GameManager::IsDoneTutorial(managers::kTutorialOpenPanel)) {
            GameManager::TutorialDone(managers::kTutorialOpenPanel);
        }
        GameManager::TutorialDone(managers::kTutorialHire);
        // A paid first hire hides the special hire button; a special one leaves it as it is.
        if (!value) {
            SetShown(hireSpecialButton, false);
        }
        SetShown(tutorial_6, false);
        for (KitchenController* floor : GameManager::Instance().kitchenController) {
            floor->Tutorial_5Done();
        }
        Tracking::Tutorial_Done(managers::kTutorialHireName);
    }
    Tracking::UI_Interaction(managers::kTrackPanel,
                             value ? managers::kTrackHireSpecial : managers::kTrackHire);
}

// The checks come before the first change, so a refused hire leaves the counter, the list and the
// cash untouched. With noJunior set the hire costs nothing and cash is not compared.
void ManagerPopup::HireManagerApply(bool noJunior) {
    Bind();
    ManagerController* slot = ShownSlot();
    if (profile == nullptr || slot == nullptr) {
        return;
    }
    if (kitchen != nullptr && kitchen->kitchenData == nullptr) {
        return;
    }
    const Location location = ShownLocation();
    double x = managers::kNoPrice;
    if (!noJunior) {
        // Read before the counter goes up, so the player pays the price on the button. With 2
        // earlier hires this one is priced for 2 and the next for 3.
        x = HirePrice();
        if (DataManager::Instance().database.cash < x) {
            return;
        }
    }
    std::int32_t& counter = Recruitment(location);
    const ManagerProfile drawn = GameProcess::Instance().GetManagerProfile(location, x, noJunior);
    ++counter;
    // The record joins the saved list first: the slot and the entry refer to the saved record
    // itself, never to a copy that goes away.
    ManagerProfile& hired = profile->push_back(drawn);
    // A taken slot is not disturbed: the newcomer waits on the roster. An empty slot seats the
    // newcomer at once.
    if (slot->hasManager) {
        if (unassignContent != nullptr) {
            CreateProfileItem(*unassignContent, hired);
        }
    } else {
        hired.assign = true;
        if (kitchen != nullptr) {
            // All floors share the kitchen location, so the floor number is what ties the manager
            // to this one.
            hired.kitchenFloor = kitchen->kitchenData->floor;
        }
        // The slot gets its profile before ManagerAssign runs, and the entry is made afterwards so
        // that it draws the resulting state.
        slot->managerProfile = &hired;
        slot->ManagerAssign();
        if (assignContent != nullptr) {
            CreateProfileItem(*assignContent, hired);
        }
    }
    GameManager& gm = GameManager::Instance();
    // SetCash takes a change and not a new balance: a price of 50 is passed as -50. A free hire
    // skips it.
    if (x != managers::kNoPrice) {
        gm.SetCash(-x);
    }
    SoundManager::Instance().Play(sounds::kHire);
    gm.IdleCashCompute();
}

// Released entries keep their parent, so hidden leftovers can still lie in this area. Only an
// active child counts as the seated manager's entry.
ManagerItem* ManagerPopup::AssignedEntry() const {
    if (assignContent == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < assignContent->ChildCount(); ++i) {
        engine::Object& child = assignContent->Child(i);
        if (child.activeSelf()) {
            if (auto* item = child.GetComponent<ManagerItem>()) {
                return item;
            }
        }
    }
    return nullptr;
}

void ManagerPopup::Assign(ManagerProfile& targetProfile) {
    ManagerController* slot = ShownSlot();
    if (slot == nullptr || (kitchen != nullptr && kitchen->kitchenData == nullptr)) {
        // ManagerItem::Assign set the flag before calling and reads it afterwards, so clearing it
        // here is the refusal that keeps the roster entry visible.
        targetProfile.assign = false;  // no slot takes it: it stays on the roster
        return;
    }
    // The old manager leaves before the new one is written to the slot, because Unassign acts on
    // the slot only while it still refers to the manager leaving. Seating the manager already
    // there skips this step.
    if (slot->hasManager && slot->managerProfile != &targetProfile) {
        // The present manager goes back to the roster, through its own entry when it is shown.
        ManagerItem* present = AssignedEntry();
        // Going through the entry also hides it. Without a matching entry the flag is cleared here
        // and the panel's own Unassign does the rest.
        if (present != nullptr && present->profile == slot->managerProfile) {
            present->Unassign();
        } else if (slot->managerProfile != nullptr) {
            slot->managerProfile->assign = false;
            Unassign(*slot->managerProfile);
        }
    }
    if (kitchen != nullptr) {
        targetProfile.kitchenFloor = kitchen->kitchenData->floor;
    }
    targetProfile.assign = true;
    slot->managerProfile = &targetProfile;
    slot->ManagerAssign();
    // Shown once the slot has settled its timers, so the entry draws the state it ends up in.
    if (assignContent != nullptr) {
        CreateProfileItem(*assignContent, targetProfile);
    }
    GameManager::Instance().IdleCashCompute();
}

void ManagerPopup::Unassign(ManagerProfile& targetProfile) {
    ManagerController* slot = ShownSlot();
    if (slot == nullptr || slot->managerProfile != &targetProfile) {
        targetProfile.assign = slot != nullptr && slot->managerProfile == &targetProfile;
        return;
    }
    // The slot lets go first and the flag is cleared next, so the roster entry is drawn with the
    // manager's final state and the roster's buttons.
    slot->ManagerUnassign();
    targetProfile.assign = false;
    if (unassignContent != nullptr) {
        CreateProfileItem(*unassignContent, targetProfile);
    }
    GameManager::Instance().IdleCashCompute();
}

void ManagerPopup::SellConfirm(ManagerProfile& targetProfile, engine::Object& tag) {
    // A seated manager is not for sale: selling does not empty the slot that refers to it.
    if (targetProfile.assign || sellManager == nullptr) {
        return;
    }
    ManagerProfile* target = &targetProfile;
    engine::Object* entry = &tag;
    // The first callback sells for half the price and the second for the full price. Both hold
    // plain pointers to the record and the entry, and nothing is sold until one of them runs.
    sellManager->Show(
        targetProfile, [this, target, entry] { SellApply(*target, *entry, false); },
        [this, target, entry] { SellApply(*target, *entry, true); });
}

void ManagerPopup::SellApply(ManagerProfile& targetProfile, engine::Object& tag, bool full) {
    Bind();
    // Tested again because the answer comes later than the question, and the manager may have been
    // seated in between.
    if (profile == nullptr || targetProfile.assign) {
        return;
    }
    // A price of 100 gives 100 in full or 50 at half, and a free hire gives 0. The amount is
    // worked out now because the record must not be read once it has been removed.
    const double refund = full ? Rounding::HalfEven(targetProfile.price)
                               : Rounding::HalfEven(targetProfile.price / managers::kSaleDivisor);
    ManagerItem* item = tag.GetComponent<ManagerItem>();
    // The pool may have given the entry to another manager since the box opened. The addresses are
    // compared while the record still exists, and an entry that shows someone else is left alone.
    const bool entryShowsIt = item != nullptr && item->profile == &targetProfile;
    // Only a manager still on the list is sold, and only once.
    if (!profile->Remove(targetProfile)) {
        return;
    }
    if (entryShowsIt) {
        // The record is gone, so the pooled entry must not keep pointing at it until its next
        // Initialize.
        item->profile = nullptr;
        tag.SetActive(false);
    }
    GameManager::Instance().SetCash(refund);
    if (Notification::instance != nullptr) {
        Notification::instance->Warning(std::string(strings::kSoldPrefix) +
                                        GameUtilities::Currencies::Convert(refund) +
                                        std::string(strings::kSoldSuffix));
    }
}

void ManagerPopup::OnCashChange(double cash) {
    Bind();
    // The price depends on the shown station's counter, so without a station or a bound list the
    // fallback is drawn instead.
    const double price = StationShown() && profile != nullptr ? HirePrice() : managers::kFallbackPrice;
    DrawPrice(price, cash);
}

// Takes the first hidden entry of the pool and makes a new one only when none is free. With three
// entries hidden and four managers to show, one is created. The entry is moved to the wanted area
// because it may last have been used in the other one.
void ManagerPopup::CreateProfileItem(engine::Object& parent, ManagerProfile& shown) {
    engine::Object* entry = nullptr;
    for (engine::Object* pooled : profileItem) {
        if (pooled != nullptr && !pooled->activeSelf()) {
            entry = pooled;
            break;
        }
    }
    if (entry != nullptr) {
        entry->SetParent(parent);
        entry->SetActive(true);
    } else {
        entry = &managerItem.Instantiate(parent);
        profileItem.push_back(entry);
    }
    entry->SetSiblingIndex(0);
    if (auto* item = entry->GetComponent<ManagerItem>()) {
        item->Initialize(shown);
    }
    FitRoster();
}

void ManagerPopup::FitRoster() {
    if (rosterScroll != nullptr) {
        if (unassignContent != nullptr) {
            if (auto* layout = unassignContent->GetComponent<engine::ui::LayoutGroup>()) {
                // The height is updated before scrolling, so the move to the top works with the
                // current length of the roster.
                rosterScroll->contentHeight = layout->ContentLength();
            }
        }
        rosterScroll->ScrollTo(managers::kRosterScrollStart);
    }
}

// Entries are hidden and not destroyed, which marks them as free for CreateProfileItem. Their
// profile pointers stay until the next Initialize.
void ManagerPopup::ReleaseEntries() {
    for (engine::Object* entry : profileItem) {
        if (entry != nullptr) {
            entry->SetActive(false);
        }
    }
}

}  // namespace game
