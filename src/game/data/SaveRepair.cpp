#include "game/data/SaveRepair.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/Database.h"
#include "game/data/JsonFields.h"

namespace game {

namespace {

constexpr std::int32_t kNoBound = std::numeric_limits<std::int32_t>::max();

// Fits one value into [low, high]; `what` names the bound for the repair note.
class Fitter {
  public:
    explicit Fitter(std::vector<std::string>& repairs) : repairs_(repairs) {}

    template <class T>
    void Fit(T& value, T low, T high, const std::string& path) {
        if (value < low) {
            Note(path, value, "below", low);
            value = low;
        } else if (value > high) {
            Note(path, value, "above", high);
            value = high;
        }
    }
    void AtLeast(std::int32_t& value, std::int32_t low, const std::string& path) {
        Fit(value, low, kNoBound, path);
    }
    void NotNegative(double& value, const std::string& path) {
        Fit(value, 0.0, std::numeric_limits<double>::max(), path);
    }
    void Note(std::string line) { repairs_.push_back(std::move(line)); }

  private:
    template <class T>
    void Note(const std::string& path, T value, const char* side, T bound) {
        repairs_.push_back(path + ": " + Text(value) + " is " + side + " " + Text(bound) + "; set to " +
                           Text(bound));
    }
    static std::string Text(std::int32_t v) { return std::to_string(v); }
    static std::string Text(double v) { return nlohmann::json(v).dump(); }

    std::vector<std::string>& repairs_;
};

// A tuning maximum, or no bound when the tuning leaves it unset.
std::int32_t Bound(std::int32_t max) {
    return max > 0 ? max : kNoBound;
}

// The next barrier stands at or above the floors (one below them would never stand again, and
// every later barrier would be skipped) and at most one step above them (one further up would
// skip the barrier between). A position that is not a multiple of the step is kept: a game
// saved under another step stands at such a barrier.
void FitBarrier(BarrierData& barrier, std::int32_t floors, std::int32_t step, const std::string& path,
                Fitter& fit) {
    if (step > 0) {
        // In 64 bits: a step near the 32-bit limit must not wrap.
        const std::int64_t low = std::max<std::int64_t>(floors, 1);
        const std::int64_t high = std::min<std::int64_t>(static_cast<std::int64_t>(floors) + step, kNoBound);
        std::int32_t& next = barrier.nextBarrierFloor;
        const std::int32_t before = next;
        next = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, low, high));
        if (next != before) {
            fit.Note(path + ".nextBarrierFloor: " + std::to_string(before) +
                     " is no barrier position beside " + std::to_string(floors) + " floors; set to " +
                     std::to_string(next));
        }
    }
    fit.AtLeast(barrier.unlockRemaining, 0, path + ".unlockRemaining");
}

void FitRestaurant(Restaurant& r, const Configuration& config, const std::string& path, Fitter& fit) {
    fit.NotNegative(r.idleCash, path + ".idleCash");
    fit.Fit(r.boost.boostRemaining, 0, Bound(config.boost.boostIncomeMaxDuration),
            path + ".boost.boostRemaining");
    for (std::size_t i = 0; i < r.boost.boosts.size(); ++i) {
        Boost& b = r.boost.boosts[i];
        const std::string at = JsonFields::Index(path + ".boost.boosts", i);
        fit.AtLeast(b.duration, 0, at + ".duration");
        fit.AtLeast(b.effective, 1, at + ".effective");
        // Using a second item of a running kind adds its time, so more may remain than one
        // item's duration: only a negative time is damage.
        fit.AtLeast(b.remaining, 0, at + ".remaining");
    }
    const std::int32_t maxFloor = Bound(config.kitchen.maxFloor);
    if (r.kitchen.size() > static_cast<std::size_t>(maxFloor)) {
        fit.Note(path + ".kitchen: " + std::to_string(r.kitchen.size()) + " floors are more than the " +
                 std::to_string(maxFloor) + " a game can have; the floors above them are dropped");
        while (r.kitchen.size() > static_cast<std::size_t>(maxFloor)) {
            r.kitchen.erase(r.kitchen.size() - 1);
        }
    }
    for (std::size_t i = 0; i < r.kitchen.size(); ++i) {
        KitchenData& k = r.kitchen[i];
        const std::string at = JsonFields::Index(path + ".kitchen", i);
        fit.Fit(k.level, kKitchenStartLevel, Bound(config.kitchen.maxLevel), at + ".level");
        fit.NotNegative(k.cash, at + ".cash");
    }
    FitBarrier(r.barrier, static_cast<std::int32_t>(r.kitchen.size()), config.kitchen.barrierStep,
               path + ".barrier", fit);
    fit.Fit(r.elevator.level, kStartLevel, Bound(config.elevator.maxLevel), path + ".elevator.level");
    fit.NotNegative(r.elevator.cash, path + ".elevator.cash");
    fit.Fit(r.restaurant.level, kStartLevel, Bound(config.restaurant.maxLevel), path + ".restaurant.level");
    for (std::size_t i = 0; i < r.profile.size(); ++i) {
        ManagerProfile& p = r.profile[i];
        const std::string at = JsonFields::Index(path + ".profile", i);
        fit.NotNegative(p.price, at + ".price");
        fit.AtLeast(p.remainingTime, 0, at + ".remainingTime");
    }
    fit.AtLeast(r.kitchenRecruitment, 0, path + ".kitchenRecruitment");
    fit.AtLeast(r.elevatorRecruitment, 0, path + ".elevatorRecruitment");
    fit.AtLeast(r.restaurantRecruitment, 0, path + ".restaurantRecruitment");
}

}  // namespace

void SaveRepair::Apply(Database& d, const Configuration& config, std::vector<std::string>& repairs) {
    Fitter fit(repairs);
    fit.NotNegative(d.cash, "cash");
    fit.AtLeast(d.diamond, 0, "diamond");
    if (d.targetRestaurant < 0 || static_cast<std::size_t>(d.targetRestaurant) >= d.restaurant.size()) {
        fit.Note("targetRestaurant: " + std::to_string(d.targetRestaurant) +
                 " names no restaurant (there are " + std::to_string(d.restaurant.size()) + "); set to 0");
        d.targetRestaurant = 0;
    }
    for (std::size_t i = 0; i < d.item.size(); ++i) {
        Item& item = d.item[i];
        const std::string at = JsonFields::Index("item", i);
        fit.AtLeast(item.duration, 0, at + ".duration");
        fit.AtLeast(item.effective, 1, at + ".effective");
        fit.AtLeast(item.itemCount, 0, at + ".itemCount");
    }
    fit.AtLeast(d.freeCashData.watchAds, 0, "freeCashData.watchAds");
    for (std::size_t i = 0; i < d.restaurant.size(); ++i) {
        FitRestaurant(d.restaurant[i], config, JsonFields::Index("restaurant", i), fit);
    }
}

}  // namespace game
