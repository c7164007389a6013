#include "Bot.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/GetFreeCoin.h"
#include "game/boosts/OfflinePopup.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/chain/TransporterController.h"
#include "game/chain/WaiterController.h"
#include "game/data/Boost.h"
#include "game/data/BoostData.h"
#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/DataManager.h"
#include "game/data/Database.h"
#include "game/data/Item.h"
#include "game/data/KitchenProperties.h"
#include "game/data/RestaurantProperties.h"
#include "game/managers/ManagerController.h"
#include "game/panels/ElevatorPopup.h"
#include "game/panels/KitchenPopup.h"
#include "game/panels/ManagerPopup.h"
#include "game/panels/RestaurantPopup.h"
#include "game/presentation/AdService.h"
#include "game/presentation/Notification.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameProcess.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "game/shop/Inventory.h"
#include "game/shop/InventoryItem.h"
#include "game/shop/ShopManager.h"

namespace sim {

namespace {

using game::Location;
namespace buttons = game::buttons;

// Stages within this factor of the bottleneck count as tied with it.
constexpr double kNearBottleneck = 1.05;
// Levels bought in one visit to a panel, at most, before the bot looks around again.
constexpr int kLevelsPerVisit = 25;

bool Shown(const engine::Object* o) {
    return o != nullptr && o->activeInHierarchy();
}

// What a station moves per second while it never waits for stock: every cook of a floor, and
// every waiter of the restaurant, makes the trip the figure counts, side by side. The idle
// income counts one of each, so there a level that adds a cook or a waiter shows only the
// growth of any other level.
double KitchenRate(const game::KitchenProperties& p) {
    return p.totalExtraction * p.transporter;
}

double RestaurantRate(const game::RestaurantProperties& p) {
    return p.transportation * p.waiter;
}

}  // namespace

bool Bot::Press(engine::Object* under, std::string_view name) {
    if (under == nullptr) {
        return false;
    }
    engine::Object* o = under->name() == name ? under : under->FindDescendant(name);
    if (o == nullptr) {
        return false;
    }
    auto* button = o->GetComponent<engine::ui::Button>();
    if (button == nullptr) {
        return false;
    }
    ++presses_;
    return button->Click();
}

bool Bot::AllManaged() const {
    if (!g_.restaurant->managerController->hasManager || !g_.elevator->managerController->hasManager) {
        return false;
    }
    const auto& kitchens = g_.gameManager->kitchenController;
    return std::all_of(kitchens.begin(), kitchens.end(),
                       [](const game::KitchenController* k) { return k->managerController->hasManager; });
}

void Bot::LookForUnmanaged() {
    // Found again after a press, in a new look while some station has no manager (a free hire
    // paid out between looks may have seated one), or when a floor has come. A station loses
    // its manager only to a press, and a new floor comes without one, so a chain found all
    // managed stays so until then.
    const std::size_t floors = g_.gameManager->kitchenController.size();
    if (presses_ == managed_.presses && floors == managed_.floors &&
        (allManaged_ || looks_ == managed_.look)) {
        return;
    }
    allManaged_ = AllManaged();
    managed_ = {presses_, floors, looks_};
}

void Bot::Bought(double now) {
    timeline_.purchases.push_back(now);
}

int Bot::managers() const {
    int n = 0;
    for (const auto& p : g_.dataManager->database.played().profile) {
        n += p.assign ? 1 : 0;
    }
    return n;
}

Bot::Wait Bot::LongestWait(double until) const {
    Wait longest;
    double last = 0;
    for (double t : timeline_.purchases) {
        if (t > until) {
            break;
        }
        if (t - last > longest.length) {
            longest = {last, t - last};
        }
        last = t;
    }
    if (until - last > longest.length) {
        longest = {last, until - last};
    }
    return longest;
}

void Bot::Act(double now) {
    if (HandleAdvert()) {
        return;
    }
    CollectOffline();
    ClaimDiamonds();
    WatchAdBoost();
    // Whether every station has its manager is kept between the steps (and, while it holds,
    // between looks): while all are managed, the steps that look for a station without one
    // would find none.
    ++looks_;
    LookForUnmanaged();
    FreeHire(now);
    // The bot pays in cash only, so a question box left open is turned down.
    if (Shown(g_.notification->confirmPopup)) {
        Press(g_.notification->confirmPopup, buttons::kNo);
    }
    TapIdleStations();
    ActivateSkills();
    SeatRosterManagers(now);
    HandleBarrier(now);
    ShopAndUseItems();
    LookForUnmanaged();
    const Choice best = BestChoice();
    if (best.kind != Choice::Kind::None && g_.dataManager->database.cash >= best.price) {
        Buy(best, now);
    }
    const auto& kitchens = g_.gameManager->kitchenController;
    if (timeline_.firstFloor < 0 && !kitchens.empty()) {
        timeline_.firstFloor = now;
    }
    if (timeline_.firstManager < 0 && managers() > 0) {
        timeline_.firstManager = now;
    }
}

// --- Adverts and rewards ----------------------------------------------------------------------

bool Bot::AdDue(game::AdReward reward) const {
    return g_.adService != nullptr && !g_.adService->Playing() && g_.adService->StatusOf(reward).Available();
}

bool Bot::HandleAdvert() {
    game::AdService* ads = g_.adService;
    if (ads == nullptr || !ads->Playing()) {
        return false;
    }
    // Watched to the end, then closed: the reward is paid at the end.
    if (ads->closeLabel != nullptr && ads->closeLabel->text() == game::strings::kAdvertClose) {
        Press(ads->overlay, buttons::kAdvertClose);
        return false;
    }
    return true;
}

void Bot::CollectOffline() {
    game::OfflinePopup* offline = g_.offlinePopup;
    if (offline == nullptr || !Shown(offline->popup)) {
        return;
    }
    if (!AdDue(game::AdReward::OfflineDouble) || !Press(offline->popup, buttons::kOfflineDouble)) {
        Press(offline->popup, buttons::kOfflineCollect);
    }
}

void Bot::ClaimDiamonds() {
    game::GetFreeCoin* free = g_.freeCoin;
    if (free == nullptr || Shown(g_.offlinePopup != nullptr ? g_.offlinePopup->popup : nullptr)) {
        return;
    }
    if (Shown(free->freeCashButton)) {
        Press(free->freeCashButton, buttons::kFreeDiamonds);
    } else if (Shown(free->watchAdsButton) && Shown(free->watchAdsLabel) && AdDue(game::AdReward::Diamonds)) {
        Press(free->watchAdsButton, buttons::kAdDiamonds);
    }
}

void Bot::WatchAdBoost() {
    game::BoostManager* boost = g_.boostManager;
    if (boost == nullptr || boost->boostData == nullptr || boost->configuration == nullptr) {
        return;
    }
    // Only when a whole ad's time fits under the cap: no advert is watched for nothing. This is
    // asked before the advert's status, which costs more to work out.
    const auto& tuning = boost->configuration->boost;
    if (boost->boostData->boostRemaining + tuning.boostIncomeDuration > tuning.boostIncomeMaxDuration ||
        !AdDue(game::AdReward::IncomeBoost)) {
        return;
    }
    if (Press(g_.hud, buttons::kBoost)) {
        Press(boost->targetPopup, buttons::kWatchAd);
        Press(boost->targetPopup, buttons::kClose);
    }
}

void Bot::FreeHire(double now) {
    if (allManaged_) {
        return;
    }
    auto hire = [&](engine::Object& station) {
        // Whether the free hire is due is asked only once there is a station to seat it on: it
        // costs more to work out than the look along the stations.
        if (!AdDue(game::AdReward::FreeHire)) {
            return false;
        }
        if (!Press(&station, buttons::kManager)) {
            return false;
        }
        const bool pressed = Press(g_.managerPopup->targetPopup, buttons::kHireSpecial);
        Press(g_.managerPopup->targetPopup, buttons::kClose);
        if (pressed) {
            Bought(now);
        }
        return pressed;
    };
    if (!g_.restaurant->managerController->hasManager) {
        hire(g_.restaurant->object());
        return;
    }
    if (!g_.elevator->managerController->hasManager && !g_.gameManager->kitchenController.empty()) {
        hire(g_.elevator->object());
        return;
    }
    for (game::KitchenController* k : g_.gameManager->kitchenController) {
        if (!k->managerController->hasManager) {
            hire(k->object());
            return;
        }
    }
}

// --- Stations and purchases -------------------------------------------------------------------

void Bot::TapIdleStations() {
    LookForUnmanaged();
    if (allManaged_) {
        return;  // no station waits for a tap
    }
    for (game::KitchenController* k : g_.gameManager->kitchenController) {
        if (k->managerController->hasManager) {
            continue;
        }
        const bool idle = std::any_of(k->transporterController.begin(), k->transporterController.end(),
                                      [](const game::TransporterController* c) { return c->isIdle; });
        if (idle) {
            Press(&k->object(), buttons::kTap);
        }
    }
    if (!g_.elevator->managerController->hasManager && !g_.elevator->transporting) {
        Press(&g_.elevator->object(), buttons::kTap);
    }
    const auto& waiters = g_.restaurant->waiterController;
    if (!g_.restaurant->managerController->hasManager &&
        std::any_of(waiters.begin(), waiters.end(),
                    [](const game::WaiterController* w) { return w->isIdle; })) {
        Press(&g_.restaurant->object(), buttons::kTap);
    }
}

void Bot::ActivateSkills() {
    // Each station's slot and skill button, kept from one look to the next: they stay with
    // their station, and floors are only ever added, at the end.
    const auto& kitchens = g_.gameManager->kitchenController;
    if (skills_.size() != kitchens.size() + 2) {
        skills_.clear();
        for (game::KitchenController* k : kitchens) {
            skills_.push_back({k->managerController, k->managerController->activeButton});
        }
        for (game::ManagerController* slot :
             {g_.elevator->managerController, g_.restaurant->managerController}) {
            skills_.push_back({slot, slot->activeButton});
        }
    }
    LookForUnmanaged();
    // While every station has its manager, only the buttons are looked at; after a press the
    // slots are asked again.
    bool managed = allManaged_;
    for (const Skill& skill : skills_) {
        if ((managed || skill.slot->hasManager) && Shown(skill.button)) {
            Press(skill.button, buttons::kActivate);
            managed = false;
        }
    }
}

void Bot::SeatRosterManagers(double now) {
    LookForUnmanaged();
    if (allManaged_) {
        return;
    }
    const auto& profiles = g_.dataManager->database.played().profile;
    auto rosterHas = [&](Location where) {
        return std::any_of(profiles.begin(), profiles.end(),
                           [&](const game::ManagerProfile& p) { return !p.assign && p.location == where; });
    };
    auto seat = [&](engine::Object& station) {
        if (!Press(&station, buttons::kManager)) {
            return;
        }
        engine::Object* roster = g_.managerPopup->unassignContent;
        for (std::size_t i = 0; roster != nullptr && i < roster->ChildCount(); ++i) {
            if (Shown(&roster->Child(i)) && Press(&roster->Child(i), buttons::kAssign)) {
                Bought(now);
                break;
            }
        }
        Press(g_.managerPopup->targetPopup, buttons::kClose);
    };
    for (game::KitchenController* k : g_.gameManager->kitchenController) {
        if (!k->managerController->hasManager && rosterHas(Location::Kitchen)) {
            seat(k->object());
        }
    }
    if (!g_.elevator->managerController->hasManager && rosterHas(Location::Elevator)) {
        seat(g_.elevator->object());
    }
    if (!g_.restaurant->managerController->hasManager && rosterHas(Location::Restaurant)) {
        seat(g_.restaurant->object());
    }
}

void Bot::HandleBarrier(double now) {
    game::BarrierController& b = *g_.barrier;
    engine::Object& panel = b.object();
    if (Shown(b.locked.lockedContent) && timeline_.firstBarrierReached < 0) {
        timeline_.firstBarrierReached = now;
    }
    if (Shown(b.process.processContent)) {
        if (AdDue(game::AdReward::BarrierCut)) {
            Press(&panel, buttons::kReduceProcess);
        }
    }
    if (Shown(b.unlocked) && Press(&panel, buttons::kDismiss)) {
        if (timeline_.firstBarrierOpened < 0) {
            timeline_.firstBarrierOpened = now;
        }
    }
}

Bot::ShopPick Bot::WeighOffers(double idle, std::int64_t items, std::int32_t totalEffective) const {
    const game::ShopManager& shop = *g_.shopManager;
    const double others =
        items > 0 ? static_cast<double>(totalEffective) / static_cast<double>(items) : totalEffective;
    ShopPick pick;
    double bestValue = 0;
    auto consider = [&](const char* cardKind, int index, double cash, std::int32_t price) {
        const double value = cash / price;
        if (value > bestValue) {
            bestValue = value;
            pick = {cardKind, index, price};
        }
    };
    int index = 0;
    const double instant = shop.GetInstantCash();
    for (const auto& coin : shop.coinProduct) {
        consider("coin", index++, instant * coin.value, coin.price);
    }
    index = 0;
    for (const auto& boost : shop.boostProduct) {
        const double added = items > 0 ? boost.value : boost.value - 1;
        consider("boost", index++, idle * others * added * boost.time, boost.price);
    }
    return pick;
}

void Bot::ShopAndUseItems() {
    const game::ShopManager& shop = *g_.shopManager;
    const game::Database& db = g_.dataManager->database;
    // Only a product the diamonds pay for is ever bought: while none is, the offers need no
    // weighing.
    const bool affordable =
        std::any_of(shop.coinProduct.begin(), shop.coinProduct.end(),
                    [&](const game::ShopManager::CoinProduct& p) { return p.price <= db.diamond; }) ||
        std::any_of(shop.boostProduct.begin(), shop.boostProduct.end(),
                    [&](const game::ShopManager::BoostProduct& p) { return p.price <= db.diamond; });
    if (!affordable) {
        UseItems();
        return;
    }
    const double idle = db.played().idleCash;
    const game::BoostManager& boosts = *g_.boostManager;
    std::int64_t items = 0;
    for (const game::Boost& b : boosts.boostData->boosts) {
        items += b.effective;
    }
    // The products stay as the scene made them and the instant cash follows the idle income,
    // so the weighing comes out as it did the last time while these three are as they were.
    const ShopLook look{std::bit_cast<std::uint64_t>(idle), items, boosts.totalEffective};
    if (!shopKnown_ || !(look == shopLook_)) {
        shopLook_ = look;
        shopKnown_ = true;
        shopPick_ = WeighOffers(idle, items, boosts.totalEffective);
    }
    const char* kind = shopPick_.kind;
    const int card = shopPick_.card;
    const std::int32_t bestPrice = shopPick_.price;
    if (kind != nullptr && bestPrice <= db.diamond && idle > 0 && Press(g_.hud, buttons::kShop)) {
        engine::Object* product = shop.targetPopup->FindDescendant(kind + std::to_string(card));
        if (Press(product, buttons::kBuy) && Press(g_.notification->confirmPopup, buttons::kYes)) {
            ++timeline_.shopPurchases;
        }
        Press(shop.targetPopup, buttons::kClose);
    }
    UseItems();
}

void Bot::UseItems() {
    if (g_.dataManager->database.item.empty() || !Press(g_.hud, buttons::kInventory)) {
        return;
    }
    engine::Object& cards = *g_.inventory->itemContent;
    for (std::size_t i = 0; i < cards.ChildCount(); ++i) {
        engine::Object& card = cards.Child(i);
        const auto* shown = card.GetComponent<game::InventoryItem>();
        // As many presses as the card has copies, and no more: a press that uses nothing
        // must not keep the bot here.
        const int copies = shown != nullptr && shown->item != nullptr ? shown->item->itemCount : 0;
        for (int n = 0; n < copies && Shown(&card) && Press(&card, buttons::kUse); ++n) {
            ++timeline_.itemsUsed;
        }
    }
    Press(g_.inventory->popup, buttons::kClose);
}

double Bot::KitchenThroughputWith(std::size_t index, double figure, double total, double later) const {
    // The sum with the floor's figure swapped, worked out in another order, differs from the
    // one added floor by floor by a few rounding steps of the figures' size, far below this
    // margin; above it, the later stages bound the chain either way and the floors need not
    // be added up.
    constexpr double kMargin = 1e-9;
    const auto& kitchens = g_.gameManager->kitchenController;
    const double own = KitchenRate(kitchens[index]->kitchenProperties);
    if (total - own + figure - later > kMargin * (total + figure)) {
        return later;
    }
    // The floors below `index` come from the running sum, which adds them in the same order.
    double s = kitchenSums_[index] + figure;
    for (std::size_t i = index + 1; i < kitchens.size(); ++i) {
        s += KitchenRate(kitchens[i]->kitchenProperties);
    }
    return std::min(s, later);
}

const Bot::NextLevel& Bot::KitchenNext(std::size_t index) {
    const game::KitchenController& k = *g_.gameManager->kitchenController[index];
    if (kitchenNext_.size() <= index) {
        kitchenNext_.resize(index + 1);
    }
    NextLevel& n = kitchenNext_[index];
    const std::int32_t level = k.kitchenData->level;
    if (!n.Holds(level, k.distance)) {
        const game::GameProcess& rules = *g_.gameProcess;
        const std::int32_t floor = k.kitchenData->floor;
        n.level = level;
        n.distance = k.distance;
        n.next = KitchenRate(
            rules.GetKitchenProperties(k.distance, floor, level + 1, game::chain::kKitchenMultiplier));
        n.price = rules.GetUpgradePrice(level, 1, 0, Location::Kitchen, floor);
    }
    return n;
}

const Bot::NextLevel& Bot::ElevatorNext(float distance) {
    NextLevel& n = elevatorNext_;
    const std::int32_t level = g_.elevator->elevatorData->level;
    if (!n.Holds(level, distance)) {
        const game::GameProcess& rules = *g_.gameProcess;
        n.level = level;
        n.distance = distance;
        n.figure = rules.GetElevatorProperties(distance, level).transportation;
        n.next = rules.GetElevatorProperties(distance, level + 1).transportation;
        n.price = rules.GetUpgradePrice(level, 1, 0, Location::Elevator, 0);
    }
    return n;
}

const Bot::NextLevel& Bot::RestaurantNext() {
    NextLevel& n = restaurantNext_;
    const std::int32_t level = g_.restaurant->restaurantData->level;
    const float distance = game::layout::RestaurantWalkDistance();
    if (!n.Holds(level, distance)) {
        const game::GameProcess& rules = *g_.gameProcess;
        n.level = level;
        n.distance = distance;
        n.next = RestaurantRate(rules.GetRestaurantProperties(distance, level + 1));
        n.price = rules.GetUpgradePrice(level, 1, 0, Location::Restaurant, 0);
    }
    return n;
}

const Bot::NextLevel& Bot::NewFloor(std::int32_t floors) {
    NextLevel& n = newFloor_;
    const float distance = game::layout::KitchenWalkDistance();
    if (!n.Holds(floors, distance)) {
        const game::GameProcess& rules = *g_.gameProcess;
        n.level = floors;
        n.distance = distance;
        n.figure = KitchenRate(rules.GetKitchenProperties(distance, floors, game::kKitchenStartLevel,
                                                          game::chain::kKitchenMultiplier));
        n.price = rules.GetFloorPrice(floors);
    }
    return n;
}

double Bot::ManagerPrice(std::int32_t count, Location where) {
    Hire& h = hirePrice_[static_cast<std::size_t>(where)];
    if (h.count != count) {
        h.count = count;
        h.price = g_.gameProcess->GetManagerPrice(count, where);
    }
    return h.price;
}

Bot::Choice Bot::BestChoice() {
    const game::Database& db = g_.dataManager->database;
    const game::Restaurant& played = db.played();
    const auto& kitchens = g_.gameManager->kitchenController;
    Choice best;
    // Managers first: a station without one stops whenever the player looks away.
    auto hire = [&](engine::Object& station, Location where, int count) {
        Choice c{Choice::Kind::Hire, &station, ManagerPrice(count, where), 0};
        if (c.price <= db.cash) {
            c.value = 1e300;  // always worth it when affordable
            best = c;
        }
    };
    if (!allManaged_) {
        if (!g_.restaurant->managerController->hasManager) {
            hire(g_.restaurant->object(), Location::Restaurant, played.restaurantRecruitment);
        }
        if (!g_.elevator->managerController->hasManager && !kitchens.empty()) {
            hire(g_.elevator->object(), Location::Elevator, played.elevatorRecruitment);
        }
        for (game::KitchenController* k : kitchens) {
            if (!k->managerController->hasManager) {
                hire(k->object(), Location::Kitchen, played.kitchenRecruitment);
            }
        }
        if (best.kind == Choice::Kind::Hire) {
            return best;
        }
    }
    // The choice among upgrades and the next floor reads no cash: while nothing it reads has
    // changed since the last look, it is the one found then.
    if (!SameLook()) {
        upgradeChoice_ = BestUpgrade();
    }
    return upgradeChoice_;
}

Bot::Look::Kitchen Bot::KitchenLook(const game::KitchenController& k) {
    return {&k, k.kitchenData->level, k.kitchenData->floor, std::bit_cast<std::uint32_t>(k.distance),
            std::bit_cast<std::uint64_t>(k.kitchenProperties.totalExtraction)};
}

bool Bot::SameLook() {
    const auto& kitchens = g_.gameManager->kitchenController;
    Look::Others others;
    others.elevatorLevel = g_.elevator->elevatorData->level;
    others.restaurantLevel = g_.restaurant->restaurantData->level;
    others.restaurant = std::bit_cast<std::uint64_t>(g_.restaurant->restaurantProperties.transportation);
    others.recruitment = g_.dataManager->database.played().kitchenRecruitment;
    others.barrierEnabled = Shown(g_.barrier->general.barrierEnabled);
    others.barrierLocked = Shown(g_.barrier->locked.lockedContent);
    // Compared where it is kept; written afresh only when something differs.
    bool same = lookKnown_ && others == look_.others && kitchens.size() == look_.kitchens.size();
    // A floor's level, walk and figure change only with a purchase in its panel, a press, and
    // a floor is only ever added: with no press since the last look and as many floors, the
    // floors are as they were then.
    const bool floorsAsSeen = presses_ == lookPresses_;
    for (std::size_t i = 0; same && !floorsAsSeen && i < kitchens.size(); ++i) {
        same = KitchenLook(*kitchens[i]) == look_.kitchens[i];
    }
    lookPresses_ = presses_;
    if (same) {
        return true;
    }
    look_.others = others;
    look_.kitchens.clear();
    for (const game::KitchenController* k : kitchens) {
        look_.kitchens.push_back(KitchenLook(*k));
    }
    lookKnown_ = true;
    return false;
}

Bot::Choice Bot::BestUpgrade() {
    const game::GameProcess& rules = *g_.gameProcess;
    const game::Restaurant& played = g_.dataManager->database.played();
    const auto& kitchens = g_.gameManager->kitchenController;
    // The elevator's figure counts its ride past every floor it serves now (the stored figure
    // may still count fewer floors), so that now and after compare like with like.
    const float elevatorDistance =
        game::chain::kFloorHeight * static_cast<float>(std::max<std::size_t>(1, kitchens.size()));
    const NextLevel& elevator = ElevatorNext(elevatorDistance);
    const double e = elevator.figure;
    const double r = RestaurantRate(g_.restaurant->restaurantProperties);
    // The kitchens' running sum, floor by floor, shared by every figure below.
    std::vector<double>& sums = kitchenSums_;
    sums.assign(1, 0.0);
    for (const game::KitchenController* k : kitchens) {
        sums.push_back(sums.back() + KitchenRate(k->kitchenProperties));
    }
    const double now = std::min({sums.back(), e, r});
    Choice best;
    auto consider = [&](Choice c, double gain) {
        if (c.price <= 0 || gain <= 0) {
            return;  // a purchase that adds nothing is never the best
        }
        c.value = gain / c.price;
        if (c.value > best.value) {
            best = c;
        }
    };

    // A gain of zero means the station's stage is not the bottleneck. Where two stages are
    // close to each other at the bottom, raising either alone gains nothing; half of the
    // stage's own gain then stands in, so that the bot raises them in turn.
    const double total = sums.back();
    const double kitchenStage = std::min(total, 1e300);
    auto gainOf = [&](double after, double stage, double stageAfter) {
        const double gain = after - now;
        if (gain > 0) {
            return gain;
        }
        return stage <= now * kNearBottleneck ? (stageAfter - stage) * 0.5 : 0.0;
    };
    const double later = std::min(e, r);
    for (std::size_t i = 0; i < kitchens.size(); ++i) {
        const game::KitchenController& k = *kitchens[i];
        if (k.kitchenData->level >= rules.GetMaxLevel(Location::Kitchen)) {
            continue;
        }
        const double own = KitchenRate(k.kitchenProperties);
        const NextLevel& up = KitchenNext(i);
        consider({Choice::Kind::Upgrade, const_cast<engine::Object*>(&k.object()), up.price, 0},
                 gainOf(KitchenThroughputWith(i, up.next, total, later), kitchenStage,
                        kitchenStage - own + up.next));
    }
    if (!kitchens.empty() && g_.elevator->elevatorData->level < rules.GetMaxLevel(Location::Elevator)) {
        consider({Choice::Kind::Upgrade, &g_.elevator->object(), elevator.price, 0},
                 gainOf(std::min({total, elevator.next, r}), e, elevator.next));
    }
    if (g_.restaurant->restaurantData->level < rules.GetMaxLevel(Location::Restaurant)) {
        const NextLevel& up = RestaurantNext();
        consider({Choice::Kind::Upgrade, &g_.restaurant->object(), up.price, 0},
                 gainOf(std::min({total, e, up.next}), r, up.next));
    }
    // A new floor pays once it has a manager; its price counts both.
    const game::BarrierController& b = *g_.barrier;
    const int n = static_cast<int>(kitchens.size());
    if (n < g_.barrier->config->kitchen.maxFloor) {
        const NextLevel& floor = NewFloor(n);
        const double floorPrice = floor.price;
        const double managerPrice = ManagerPrice(played.kitchenRecruitment, Location::Kitchen);
        // The first floor, or a chain that has no throughput yet, is always worth a floor.
        const double gain = n == 0 || now <= 0 ? 1e9 : std::min({total + floor.figure, e, r}) - now;
        if (gain <= 0) {
            // not the bottleneck: another floor adds nothing yet
        } else if (Shown(b.general.barrierEnabled)) {
            Choice c{Choice::Kind::Floor, &g_.barrier->object(), floorPrice, 0};
            c.value = gain / (floorPrice + managerPrice);
            if (c.value > best.value) {
                best = c;
            }
        } else if (Shown(b.locked.lockedContent)) {
            const double barrierPrice = floorPrice / g_.barrier->config->kitchen.unlockBarrierFactor;
            Choice c{Choice::Kind::Floor, &g_.barrier->object(), barrierPrice, 0};
            c.value = gain / (barrierPrice + floorPrice + managerPrice);
            if (c.value > best.value) {
                best = c;
            }
        }
    }
    return best;
}

void Bot::Buy(const Choice& choice, double now) {
    switch (choice.kind) {
        case Choice::Kind::None:
            return;
        case Choice::Kind::Hire:
            if (Press(choice.station, buttons::kManager)) {
                if (Press(g_.managerPopup->targetPopup, buttons::kHire)) {
                    Bought(now);
                }
                Press(g_.managerPopup->targetPopup, buttons::kClose);
            }
            return;
        case Choice::Kind::Floor:
            if (Press(choice.station, Shown(g_.barrier->general.barrierEnabled) ? buttons::kUnlockCash
                                                                                : buttons::kStartProcess)) {
                Bought(now);
            }
            return;
        case Choice::Kind::Upgrade: {
            if (!Press(choice.station, buttons::kLevel)) {
                return;
            }
            engine::Object* panel = nullptr;
            for (engine::Object* p :
                 {g_.kitchenPopup->popup, g_.elevatorPopup->popup, g_.restaurantPopup->popup}) {
                if (Shown(p)) {
                    panel = p;
                }
            }
            Press(panel, buttons::kStep1);
            for (int i = 0; i < kLevelsPerVisit; ++i) {
                const Choice again = i == 0 ? choice : BestChoice();
                if (again.kind != Choice::Kind::Upgrade || again.station != choice.station ||
                    g_.dataManager->database.cash < again.price || !Press(panel, buttons::kUpgrade)) {
                    break;
                }
                Bought(now);
            }
            Press(panel, buttons::kClose);
            return;
        }
    }
}

}  // namespace sim
