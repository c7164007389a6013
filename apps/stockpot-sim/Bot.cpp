#include "Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/chain/TransporterController.h"
#include "game/chain/WaiterController.h"
#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/DataManager.h"
#include "game/data/Database.h"
#include "game/managers/ManagerController.h"
#include "game/panels/ElevatorPopup.h"
#include "game/panels/KitchenPopup.h"
#include "game/panels/ManagerPopup.h"
#include "game/panels/RestaurantPopup.h"
#include "game/presentation/Notification.h"
#include "game/rules/GameProcess.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"

namespace sim {

namespace {

using game::Location;
namespace buttons = game::buttons;

// How often the bot shortens a running barrier: a player who watches an ad now and then.
constexpr double kReduceInterval = 120.0;
// Stages within this factor of the bottleneck count as tied with it.
constexpr double kNearBottleneck = 1.05;
// Levels bought in one visit to a panel, at most, before the bot looks around again.
constexpr int kLevelsPerVisit = 25;

bool Shown(const engine::Object* o) {
    return o != nullptr && o->activeInHierarchy();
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
    return button != nullptr && button->Click();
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

double Bot::LongestWait(double until) const {
    double last = 0, longest = 0;
    for (double t : timeline_.purchases) {
        if (t > until) {
            break;
        }
        longest = std::max(longest, t - last);
        last = t;
    }
    return std::max(longest, until - last);
}

void Bot::Act(double now) {
    // The bot pays in cash only, so a question box left open is turned down.
    if (Shown(g_.notification->confirmPopup)) {
        Press(g_.notification->confirmPopup, buttons::kNo);
    }
    TapIdleStations();
    ActivateSkills();
    SeatRosterManagers(now);
    HandleBarrier(now);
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

void Bot::TapIdleStations() {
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
    auto activate = [this](game::ManagerController* slot) {
        if (slot->hasManager && Shown(slot->activeButton)) {
            Press(slot->activeButton, buttons::kActivate);
        }
    };
    for (game::KitchenController* k : g_.gameManager->kitchenController) {
        activate(k->managerController);
    }
    activate(g_.elevator->managerController);
    activate(g_.restaurant->managerController);
}

void Bot::SeatRosterManagers(double now) {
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
        if (now - lastReduce_ >= kReduceInterval && Press(&panel, buttons::kReduceProcess)) {
            lastReduce_ = now;
        }
    }
    if (Shown(b.unlocked) && Press(&panel, buttons::kDismiss)) {
        if (timeline_.firstBarrierOpened < 0) {
            timeline_.firstBarrierOpened = now;
        }
    }
}

double Bot::Throughput(int kitchenIndex, double kitchenFigure, double elevatorFigure,
                       double restaurantFigure) const {
    double s = 0;
    const auto& kitchens = g_.gameManager->kitchenController;
    for (std::size_t i = 0; i < kitchens.size(); ++i) {
        s += static_cast<int>(i) == kitchenIndex ? kitchenFigure
                                                 : kitchens[i]->kitchenProperties.totalExtraction;
    }
    if (kitchenIndex >= static_cast<int>(kitchens.size())) {
        s += kitchenFigure;  // a floor not bought yet
    }
    return std::min({s, elevatorFigure, restaurantFigure});
}

Bot::Choice Bot::BestChoice() const {
    const game::GameProcess& rules = *g_.gameProcess;
    const game::Database& db = g_.dataManager->database;
    const game::Restaurant& played = db.played();
    const auto& kitchens = g_.gameManager->kitchenController;
    // The elevator's figure counts its ride past every floor it serves now (the stored figure
    // may still count fewer floors), so that now and after compare like with like.
    const float elevatorDistance =
        game::chain::kFloorHeight * static_cast<float>(std::max<std::size_t>(1, kitchens.size()));
    const double e =
        rules.GetElevatorProperties(elevatorDistance, g_.elevator->elevatorData->level).transportation;
    const double r = g_.restaurant->restaurantProperties.transportation;
    const double now = Throughput(-1, 0, e, r);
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

    // Managers first: a station without one stops whenever the player looks away.
    auto hire = [&](engine::Object& station, Location where, int count) {
        Choice c{Choice::Kind::Hire, &station, rules.GetManagerPrice(count, where), 0};
        if (c.price <= db.cash) {
            c.value = 1e300;  // always worth it when affordable
            best = c;
        }
    };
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

    // A gain of zero means the station's stage is not the bottleneck. Where two stages are
    // close to each other at the bottom, raising either alone gains nothing; half of the
    // stage's own gain then stands in, so that the bot raises them in turn.
    const double kitchenStage = Throughput(-1, 0, 1e300, 1e300);
    auto gainOf = [&](double after, double stage, double stageAfter) {
        const double gain = after - now;
        if (gain > 0) {
            return gain;
        }
        return stage <= now * kNearBottleneck ? (stageAfter - stage) * 0.5 : 0.0;
    };
    for (std::size_t i = 0; i < kitchens.size(); ++i) {
        const game::KitchenController& k = *kitchens[i];
        const int level = k.kitchenData->level;
        if (level >= rules.GetMaxLevel(Location::Kitchen)) {
            continue;
        }
        const double own = k.kitchenProperties.totalExtraction;
        const double next = rules
                                .GetKitchenProperties(k.distance, k.kitchenData->floor, level + 1,
                                                      game::chain::kKitchenMultiplier)
                                .totalExtraction;
        const double price = rules.GetUpgradePrice(level, 1, 0, Location::Kitchen, k.kitchenData->floor);
        consider(
            {Choice::Kind::Upgrade, const_cast<engine::Object*>(&k.object()), price, 0},
            gainOf(Throughput(static_cast<int>(i), next, e, r), kitchenStage, kitchenStage - own + next));
    }
    if (!kitchens.empty()) {
        const int level = g_.elevator->elevatorData->level;
        if (level < rules.GetMaxLevel(Location::Elevator)) {
            const double next = rules.GetElevatorProperties(elevatorDistance, level + 1).transportation;
            consider({Choice::Kind::Upgrade, &g_.elevator->object(),
                      rules.GetUpgradePrice(level, 1, 0, Location::Elevator, 0), 0},
                     gainOf(Throughput(-1, 0, next, r), e, next));
        }
    }
    {
        const int level = g_.restaurant->restaurantData->level;
        if (level < rules.GetMaxLevel(Location::Restaurant)) {
            const double next =
                rules.GetRestaurantProperties(game::layout::RestaurantWalkDistance(), level + 1)
                    .transportation;
            consider({Choice::Kind::Upgrade, &g_.restaurant->object(),
                      rules.GetUpgradePrice(level, 1, 0, Location::Restaurant, 0), 0},
                     gainOf(Throughput(-1, 0, e, next), r, next));
        }
    }
    // A new floor pays once it has a manager; its price counts both.
    const game::BarrierController& b = *g_.barrier;
    const int n = static_cast<int>(kitchens.size());
    if (n < g_.barrier->config->kitchen.maxFloor) {
        const double figure =
            rules
                .GetKitchenProperties(game::layout::KitchenWalkDistance(), n, game::kKitchenStartLevel,
                                      game::chain::kKitchenMultiplier)
                .totalExtraction;
        const double floorPrice = rules.GetFloorPrice(n);
        const double managerPrice = rules.GetManagerPrice(played.kitchenRecruitment, Location::Kitchen);
        // The first floor, or a chain that has no throughput yet, is always worth a floor.
        const double gain = n == 0 || now <= 0 ? 1e9 : Throughput(n, figure, e, r) - now;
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
