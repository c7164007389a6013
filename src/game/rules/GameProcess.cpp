/*
 * Computes prices, station figures and manager data from the configuration and the arguments,
 * storing nothing between calls. Prices and loads are a base times powers of a ratio, then
 * rounded. The floor price feeds both the kitchen's upgrade prices and its capacity, and a
 * station's rounded load and speed go through GetTotalPerformance to give its throughput.
 * GetMaxUpgradeLevel inverts GetUpgradePrice and checks its answer against it, so the two must
 * change together. The configuration pointer is used without a null check and must be set first;
 * random is needed only by GetManagerProfile.
 */
#include "game/rules/GameProcess.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/rules/Rounding.h"
#include "game/rules/RulesConstants.h"

namespace game {

namespace {

using rules::kL0;

// Rounds to a whole number, ties going to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double Round(double value) {
    return Rounding::HalfEven(value);
}

// Per-level ratio of a configured growth percentage, in 32-bit float arithmetic.
float Ratio(float factor, float ga, float gb) {
    // With ga and gb both 100, a factor of 7 gives 1.07. Callers widen the float result to double
    // before raising it to a power, so doing this division in double would shift the ratio
    // slightly, and high levels would magnify the shift in prices and loads.
    return (factor + ga) / gb;
}

// Number of entries of a bonus level list that are at or below `level`, in any order.
std::int32_t CountReached(const std::vector<std::int32_t>& levels, std::int32_t level) {
    // An entry listed twice counts twice.
    return static_cast<std::int32_t>(
        std::count_if(levels.begin(), levels.end(), [level](std::int32_t entry) { return entry <= level; }));
}

}  // namespace

double GameProcess::GetInstantCash(double idleCash) const {
    // Rounding comes before the comparison, so an income whose product is only 0.4 rounds to 0 and
    // gets the base amount instead.
    const double amount = Round(configuration->general.instantCoinTime * idleCash);
    if (amount > rules::kQ) {
        return amount;
    }
    return configuration->general.baseInstantCoin;
}

std::int32_t GameProcess::GetMaxLevel(Location location) const {
    switch (location) {
        case Location::Kitchen:
            return configuration->kitchen.maxLevel;
        case Location::Elevator:
            return configuration->elevator.maxLevel;
        case Location::Restaurant:
            return configuration->restaurant.maxLevel;
    }
    // Reached only when location is none of the three cases above.
    return rules::kFallbackMaxLevel;
}

double GameProcess::GetUpgradePrice(std::int32_t level, std::int32_t step, std::int32_t reduce,
                                    Location location, std::int32_t floor) const {
    double base = 0.0;
    float factor = 0.0f;
    switch (location) {
        case Location::Kitchen:
            // Kitchen upgrades have no base price of their own: they start from the floor's
            // rounded unlock price, so a change to unlock prices moves them too. The other
            // stations ignore floor.
            base = GetFloorPrice(floor);
            factor = configuration->kitchen.upgradePriceFactor;
            break;
        case Location::Elevator:
            base = configuration->elevator.baseUpgradePrice;
            factor = configuration->elevator.upgradePriceFactor;
            break;
        case Location::Restaurant:
            base = configuration->restaurant.baseUpgradePrice;
            factor = configuration->restaurant.upgradePriceFactor;
            break;
        default:
            return rules::kFallbackUpgradePrice;
    }
    const double d = Ratio(factor, rules::kPriceGA, rules::kPriceGB);
    const double from = static_cast<double>(level);
    const double to = from + static_cast<double>(step);
    // Closed form of the sum of base * d^n for n from level to level + step - 1. With base 100, d
    // 1.5, level 1 and step 2 it gives 100 * (3.375 - 1.5) / 0.5 = 375, which is 150 + 225. A
    // ratio equal to kGC would make the divisor zero.
    const double price = Round(base * (std::pow(d, to) - std::pow(d, from)) / (d - rules::kGC));
    if (!std::isfinite(price)) {
        // A series that overflows stays unaffordable; the discount must not turn it into NaN.
        return price;
    }
    // The discount comes off the rounded price and the result is not rounded again: 375 less 10
    // percent is 337.5.
    return price - price / rules::kP100 * reduce;
}

std::int32_t GameProcess::GetMaxUpgradeLevel(double cash, std::int32_t reduce, std::int32_t level,
                                             Location location, std::int32_t floor) const {
    float factor = 0.0f;
    switch (location) {
        case Location::Kitchen:
            factor = configuration->kitchen.upgradePriceFactor;
            break;
        case Location::Elevator:
            factor = configuration->elevator.upgradePriceFactor;
            break;
        case Location::Restaurant:
            factor = configuration->restaurant.upgradePriceFactor;
            break;
        default:
            return rules::kFallbackMaxUpgradeLevel;
    }
    // Levels left below the maximum, computed wide so that no sum overflows; a level past the
    // maximum leaves none.
    const std::int64_t left64 = std::max<std::int64_t>(
        0, static_cast<std::int64_t>(GetMaxLevel(location)) - static_cast<std::int64_t>(level));
    // A negative level can leave more than 32 bits hold, such as 2147483647 - (-1), so the count
    // is capped before it is narrowed.
    const auto left =
        static_cast<std::int32_t>(std::min<std::int64_t>(left64, std::numeric_limits<std::int32_t>::max()));
    if (left == 0) {
        return 0;
    }

    // Inverse of the geometric price series: with P1 the price of the next level and d the ratio,
    // n levels cost P1 (d^n - 1) / (d - 1), so n = log_d(cash / P1 (d - 1) + 1).
    const double p1 = GetUpgradePrice(level, kL0, reduce, location, floor);
    // This ratio is built from its own pair of constants, not from those of GetUpgradePrice. A
    // difference between the two only makes the estimate worse, since the check against the real
    // prices below decides the result.
    const double d = Ratio(factor, rules::kAffordGA, rules::kAffordGB);
    const double x = (cash / p1) * (d - rules::kGC) + rules::kGL;
    const double logarithm = std::log(x) / std::log(d);
    std::int32_t n = 0;
    if (logarithm == std::numeric_limits<double>::infinity()) {
        n = left;  // the next level is free: every level is affordable
    } else {
        // Clamping keeps the estimate within the levels left, so the check below never asks for
        // the price of a level past the maximum.
        n = std::clamp(Rounding::TruncateToInt32(logarithm), 0, left);
    }

    // The logarithm is an estimate: P1 is a rounded price and the floating-point logarithm can
    // land just below a whole number at an exact boundary. Confirm n against the price series
    // itself and fall back to a search of the (non-decreasing) series when it is off.
    const auto affordable = [&](std::int64_t count) {
        // Zero levels count as affordable whatever the cash, which gives the search a valid lower
        // end. A price that came out NaN fails the comparison and so counts as too expensive.
        return count == 0 ||
               GetUpgradePrice(level, static_cast<std::int32_t>(count), reduce, location, floor) <= cash;
    };
    // n is right when it can be paid and n + 1 cannot. Testing n == left first keeps n + 1 from
    // passing the maximum or overflowing.
    if (affordable(n) && (n == left || !affordable(n + 1))) {
        return n;
    }
    std::int64_t low = 0;                        // affordable
    std::int64_t high = std::int64_t{left} + 1;  // treated as unaffordable
    if (affordable(n)) {
        low = n;
    } else {
        high = n;
    }
    // Keeps low affordable and high unaffordable until they are neighbours. With 5 levels left, a
    // true answer of 3 and an estimate of 2, the range starts at 2 and 6; 4 fails, 3 passes, and
    // low ends at 3. Since mid stays below high, it never exceeds left and fits 32 bits.
    while (high - low > 1) {
        const std::int64_t mid = low + (high - low) / 2;
        if (affordable(mid)) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return static_cast<std::int32_t>(low);
}

// Points into the configuration's own list, without a copy, so the result must not outlive it.
// Callers test for null and for an empty list before they use front or back.
const std::vector<Configuration::NextBonusLevel>* GameProcess::Milestones(Location location) const {
    switch (location) {
        case Location::Kitchen:
            return &configuration->kitchen.bonus;
        case Location::Elevator:
            return &configuration->elevator.bonus;
        case Location::Restaurant:
            return &configuration->restaurant.bonus;
    }
    return nullptr;
}

std::int32_t GameProcess::GetNextBonusAtLevel(std::int32_t level, Location location) const {
    const auto* bonus = Milestones(location);
    // Takes the last entry as the highest, so the list has to be in ascending order. With
    // milestones 10, 25 and 50, level 10 gives 25 and level 50 gives kNoneNext.
    if (bonus == nullptr || bonus->empty() || level >= bonus->back().level) {
        return rules::kNoneNext;
    }
    for (const auto& entry : *bonus) {
        if (entry.level > level) {
            return entry.level;
        }
    }
    return rules::kNoneNext;
}

std::int32_t GameProcess::GetLastBonusAtLevel(std::int32_t level, Location location) const {
    const auto* bonus = Milestones(location);
    if (bonus == nullptr || bonus->empty() || level < bonus->front().level) {
        return rules::kNoneLast;
    }
    // Returns the entry before the first one above level: with 10, 25 and 50, level 30 stops at 50
    // and gives 25. A list of a single reached milestone skips the loop and gives kNoneLast.
    for (std::size_t i = 1; i < bonus->size(); ++i) {
        if ((*bonus)[i].level > level) {
            return (*bonus)[i - 1].level;
        }
    }
    return rules::kNoneLast;
}

std::int32_t GameProcess::GetDiamondBonus(std::int32_t nextLevel, std::int32_t currentLevel,
                                          Location location) const {
    const auto* bonus = Milestones(location);
    if (bonus == nullptr || bonus->empty() || bonus->back().level < currentLevel) {
        return 0;
    }
    std::int64_t sum = 0;
    for (const auto& entry : *bonus) {
        // The lower end is excluded and the upper end included, so going from 10 to 50 in two
        // upgrades pays the same as in one: a milestone at 25 is paid by the step that reaches it
        // and not again by the next.
        if (currentLevel < entry.level && entry.level <= nextLevel) {
            sum += entry.superCash;
        }
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

double GameProcess::GetTotalPerformance(std::int32_t loop, float distance, float movementSpeed,
                                        double workingSpeed, double capacity) const {
    // A capacity of 100 at a working speed of 20 takes 5 seconds per loop; with one loop and 5
    // seconds of walking, the result is 100 / 10 = 10. When capacity and speed are both 0 this is
    // NaN, which carries through to the test at the end.
    const double work = capacity / workingSpeed * loop;
    const float walk = rules::kW * distance / movementSpeed;
    const double result = Round(capacity / (work + walk));
    // A stage with nothing to carry and nothing to do produces nothing (not 0 / 0).
    return std::isnan(result) ? 0.0 : result;
}

double GameProcess::GetFloorPrice(std::int32_t floor) const {
    const auto& kitchen = configuration->kitchen;
    // Whole steps only: with a step of 5, floors 0 to 4 pass no barrier and floor 5 passes one. A
    // step of 0 or less turns barriers off and avoids a division by zero.
    const std::int32_t barriers = kitchen.barrierStep > 0 ? floor / kitchen.barrierStep : 0;
    // With base 100, unlock factor 2, barrier factor 10 and a step of 5, floor 5 costs 100 * 32 *
    // 10 = 32000.
    return Round(kitchen.baseUnlockPrice * std::pow(static_cast<double>(kitchen.unlockPriceFactor), floor) *
                 std::pow(static_cast<double>(kitchen.unlockBarrierFactor), barriers));
}

std::int32_t GameProcess::GetFloorPrice(std::int32_t floor, double idleCash) const {
    const auto& kitchen = configuration->kitchen;
    std::int32_t diamonds = Rounding::TruncateToInt32(GetFloorPrice(floor) / idleCash / rules::kDS);
    if (diamonds > kitchen.maxSuperCashUnlock) {
        diamonds = kitchen.maxSuperCashUnlock;
    }
    // The minimum is applied last, so it wins if the configured bounds cross.
    if (diamonds < kitchen.minSuperCashUnlock) {
        diamonds = kitchen.minSuperCashUnlock;
    }
    return diamonds;
}

KitchenProperties GameProcess::GetKitchenProperties(float distance, std::int32_t floor, std::int32_t level,
                                                    float multiplier) const {
    const auto& kitchen = configuration->kitchen;
    KitchenProperties p;
    // Starts at kC0 and adds kC0 for each bonus entry reached: with entries 10, 50 and 100, level
    // 60 has reached two and gives three times kC0.
    p.transporter = rules::kC0 + rules::kC0 * CountReached(kitchen.bonusTransporterLevel, level);
    p.walkingSpeed = kitchen.baseWalkingSpeed;
    const double g = Ratio(kitchen.upgradeBonusFactor, rules::kCapacityGA, rules::kCapacityGB);
    const double t = kitchen.transporterCapacityFactor;
    // The factor t / t^floor offsets part of the floor price's growth: with t = 4 it is 4 on floor
    // 0, 1 on floor 1 and 0.25 on floor 2. At level kL0 the growth exponent is 0, so only the
    // floor and the multiplier count.
    p.transporterCapacity =
        Round(GetFloorPrice(floor) * (t / std::pow(t, floor)) * std::pow(g, level - kL0) * multiplier);
    // Derived from the rounded capacity and rounded again, so the real cooking time can drift:
    // capacity 10 over 4 seconds gives 2.5, rounded to 2, and so 5 seconds. A capacity of 1 would
    // give speed 0, an endless cycle and an extraction of 0.
    p.workingSpeed = Round(p.transporterCapacity / kitchen.baseCookingTime);
    // kL0 is the loop count here, the level offset above and the step of one level in
    // GetMaxUpgradeLevel, so changing it affects all three. The number of transporters does not
    // enter this figure.
    p.totalExtraction =
        GetTotalPerformance(kL0, distance, p.walkingSpeed, p.workingSpeed, p.transporterCapacity);
    return p;
}

ElevatorProperties GameProcess::GetElevatorProperties(float distance, std::int32_t level) const {
    const auto& elevator = configuration->elevator;
    ElevatorProperties p;
    const float base = Ratio(elevator.loadFactor, rules::kElevatorLoadGA, rules::kElevatorLoadGB) *
                       static_cast<float>(elevator.baseUpgradePrice);
    const double g =
        Ratio(elevator.upgradeLoadBonusFactor, rules::kElevatorGrowthGA, rules::kElevatorGrowthGB);
    p.load = Round(std::pow(g, level - kL0) * base);
    p.loadingSpeed = Round(p.load / elevator.baseLoadingTime);
    const float s = elevator.baseMovementSpeed;
    // Speed grows linearly, unlike the load, and by level itself rather than level - kL0. With s =
    // 2 and a quotient of 0.01, level 50 gives 2 + 2 * 0.01 * 50 = 3.
    const float speed = s + s * (elevator.movementSpeedFactor / rules::kMS) * static_cast<float>(level);
    // Rounded before it is used below, so the transportation figure matches the speed stored
    // beside it.
    p.movementSpeed = static_cast<float>(Rounding::HalfEven(speed, rules::kMD));
    p.transportation = GetTotalPerformance(kL0, distance, p.movementSpeed, p.loadingSpeed, p.load);
    return p;
}

RestaurantProperties GameProcess::GetRestaurantProperties(float distance, std::int32_t level) const {
    const auto& restaurant = configuration->restaurant;
    RestaurantProperties p;
    p.waiter = rules::kC0 + rules::kC0 * CountReached(restaurant.bonusWaiterLevel, level);
    p.walkingSpeed = restaurant.baseWalkingSpeed;
    const float base = restaurant.loadFactor / rules::kRL * static_cast<float>(restaurant.baseUpgradePrice);
    const double g =
        Ratio(restaurant.upgradeLoadBonusFactor, rules::kRestaurantGrowthGA, rules::kRestaurantGrowthGB);
    p.loadPerWaiter = Round(std::pow(g, level - kL0) * base);
    p.loadingSpeed = Round(p.loadPerWaiter / restaurant.baseLoadingTime);
    // Uses the load of one waiter; the waiter count is reported separately and is not multiplied
    // in.
    p.transportation =
        GetTotalPerformance(rules::kNR, distance, p.walkingSpeed, p.loadingSpeed, p.loadPerWaiter);
    return p;
}

ManagerProfile GameProcess::GetManagerProfile(Location location, double price, bool noJunior) const {
    ManagerProfile profile;
    profile.price = price;
    profile.location = location;

    // Grade: a weighted walk over the grades, leaving out the first (Junior) one on request.
    const auto& grades = configuration->experienceRate;
    // Skips by position, so Junior must be the first entry of experienceRate. The total and the
    // walk both start here, which keeps the draw within the weights it is compared with.
    const std::size_t first = noJunior ? 1 : 0;
    std::int64_t total = 0;
    for (std::size_t i = first; i < grades.size(); ++i) {
        total += grades[i].rate;
    }
    std::int64_t g = random->Range(0, static_cast<int>(std::clamp<std::int64_t>(total, 0, INT32_MAX)));
    for (std::size_t i = first; i < grades.size(); ++i) {
        // With rates 70, 20 and 10, a draw of 75 passes the first grade, leaves 5 and picks the
        // second. The comparison includes equality, so a draw equal to the total still lands on
        // the last grade.
        if (g <= grades[i].rate) {
            profile.experience = grades[i].experience;
            break;
        }
        g -= grades[i].rate;
    }

    // Skill: a weighted walk over all skills, drawn again until the skill acts at `location`.
    const auto& skills = configuration->skillRate;
    std::int64_t skillTotal = 0;
    for (const auto& entry : skills) {
        skillTotal += entry.rate;
    }
    // The draw can end only if an acting skill can come up: one of positive weight, or the first
    // entry, which a draw of 0 picks whatever its weight. Without one the redraw would never
    // end; the discount, which acts everywhere, is kept instead.
    const bool canDraw =
        !skills.empty() &&
        (SkillActsAt(skills.front().skill, location) ||
         std::any_of(skills.begin(), skills.end(), [&](const Configuration::SkillRate& entry) {
             return entry.rate > 0 && SkillActsAt(entry.skill, location);
         }));
    if (!canDraw) {
        profile.skill = ManagerSkill::UpgradeCost;
        return profile;
    }
    const int skillBound = static_cast<int>(std::clamp<std::int64_t>(skillTotal, 0, INT32_MAX));
    // Redrawing discards skills that do not act here and leaves the others' relative weights
    // nearly unchanged: with weights 60, 30 and 10 and the first one not acting, even draws give
    // the other two at about 3 to 1.
    do {
        std::int64_t s = random->Range(0, skillBound);
        for (const auto& entry : skills) {
            if (s <= entry.rate) {
                profile.skill = entry.skill;
                break;
            }
            s -= entry.rate;
        }
    } while (!SkillActsAt(profile.skill, location));
    return profile;
}

double GameProcess::GetManagerPrice(std::int32_t count, Location position) const {
    double base = 0.0;
    float factor = 0.0f;
    switch (position) {
        case Location::Kitchen:
            base = configuration->kitchen.baseManagerPrice;
            factor = configuration->kitchen.hireManagerFactor;
            break;
        case Location::Elevator:
            base = configuration->elevator.baseManagerPrice;
            factor = configuration->elevator.hireManagerFactor;
            break;
        case Location::Restaurant:
            base = configuration->restaurant.baseManagerPrice;
            factor = configuration->restaurant.hireManagerFactor;
            break;
        default:
            return rules::kFallbackManagerPrice;
    }
    // The first manager, with count 0, costs the rounded base; with base 100 and factor 1.5, a
    // count of 2 gives 225.
    return Round(base * std::pow(static_cast<double>(factor), count));
}

Configuration::SkillEffective GameProcess::FindSkillEffective(Experience experience,
                                                              ManagerSkill skill) const {
    for (const auto& entry : configuration->skillEffective) {
        // The first matching entry wins, so a later duplicate of the same grade and skill has no
        // effect.
        if (entry.experience == experience && entry.skill == skill) {
            return entry;
        }
    }
    return {};
}

Configuration::ExperienceRate GameProcess::FindExperienceRate(Experience experience) const {
    for (const auto& entry : configuration->experienceRate) {
        if (entry.experience == experience) {
            return entry;
        }
    }
    return {};
}

std::int32_t GameProcess::GetManagerSkillDuration(Experience experience, ManagerSkill skill) const {
    return FindSkillEffective(experience, skill).remaining;
}

std::int32_t GameProcess::GetManagerSkillCooldown(Experience experience, ManagerSkill skill) const {
    return FindSkillEffective(experience, skill).cooldown;
}

std::int32_t GameProcess::GetManagerSkillEffective(Experience experience, ManagerSkill skill) const {
    return FindSkillEffective(experience, skill).effective;
}

engine::Color GameProcess::GetManagerTextColor(Experience experience) const {
    return FindExperienceRate(experience).textColor;
}

engine::Color GameProcess::GetManagerBorderColor(Experience experience) const {
    return FindExperienceRate(experience).borderColor;
}

std::string GameProcess::GetManagerAvatarSprite(Experience experience) const {
    // The lookup returns a temporary copy of the entry, so the name has to be returned by value; a
    // reference to it would dangle.
    return FindExperienceRate(experience).avatar;
}

std::string GameProcess::GetManagerSkillSprite(ManagerSkill skill, bool value) const {
    for (const auto& entry : configuration->skillRate) {
        if (entry.skill == skill) {
            // Pictures come from skillRate, the list that also holds the draw weights, so removing
            // a skill there to stop it being drawn also removes its pictures.
            return value ? entry.enableSprite : entry.disableSprite;
        }
    }
    return {};
}

}  // namespace game
