/*
 * Checks a configuration that has already been read and collects every broken rule instead of
 * stopping at the first. Validate runs one check per section on a single validator object, and all
 * of them append to the same `check_`, so the order of calls is the order of the messages. Because
 * a later check runs even when an earlier one failed, each must cope with values already reported
 * as wrong. Rules that span sections, such as the barrier count against the kitchen's floors, read
 * the whole record through `c_`.
 */
#include "game/data/ConfigurationValidator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/DataConstants.h"
#include "game/data/JsonFields.h"
#include "game/data/ShopCatalogValidator.h"

namespace game {

namespace {

template <typename T>
std::string Text(T v) {
    return RuleChecker::Text(v);
}

// Indexed by the integer value of the skill, so the order must follow the enumeration and the
// length must cover kManagerSkillCount. The grade and location tables below work the same way.
constexpr const char* kSkillNames[] = {"UpgradeCost",  "WalkingSpeed",  "CookingSpeed",
                                       "LoadingSpeed", "MovementSpeed", "LoadExpansion"};
constexpr const char* kExperienceNames[] = {"Junior", "Senior", "Expert", "Master"};
constexpr const char* kLocationNames[] = {"kitchen", "elevator", "restaurant"};

// A value outside the table becomes text such as "skill 9" instead of reading past the end of the
// array.
std::string Name(ManagerSkill skill) {
    const auto i = static_cast<std::int32_t>(skill);
    return i >= 0 && i < kManagerSkillCount ? kSkillNames[i] : "skill " + std::to_string(i);
}

// CheckExperienceRates passes grades here before anything has checked their range, and its message
// is built even when the rule holds, so the fallback is needed for reading a bad number safely.
std::string Name(Experience experience) {
    const auto i = static_cast<std::int32_t>(experience);
    return i >= 0 && i < kExperienceCount ? kExperienceNames[i] : "grade " + std::to_string(i);
}

}  // namespace

std::vector<std::string> ConfigurationValidator::Validate(const Configuration& configuration) {
    ConfigurationValidator validator(configuration);
    validator.CheckGeneral();
    validator.CheckBoost();
    validator.CheckKitchen();
    validator.CheckElevator();
    validator.CheckRestaurant();
    validator.CheckFreeCash();
    validator.CheckAds();
    validator.CheckBarriers();
    validator.CheckSkillRates();
    validator.CheckExperienceRates();
    validator.CheckSkillEffective();
    // The shop's rules land in the same list, after the others, with "shop" as the root of their
    // paths.
    ShopCatalogValidator::Check(configuration.shop, "shop", validator.check_);
    // The list is a member of a local object, which a plain return would copy; the move hands it
    // over, and the validator is not used again.
    return std::move(validator.check_.broken);
}

// Tests the growth from one level to the next. With `ga` and `gb` both 100, a factor of 7 gives
// 1.07 and passes either way, a factor of 0 gives exactly 1 and passes only when not `strict`, and
// -5 gives 0.95 and fails.
void ConfigurationValidator::Ratio(float factor, float ga, float gb, bool strict, const std::string& path,
                                   const std::string& why) {
    const float ratio = (factor + ga) / gb;
    // The test uses the rounded float: a factor of 0.000001 added to 100 is lost, the ratio is
    // exactly 1 and the strict rule fails. The finite test is needed because an infinite ratio
    // would otherwise count as above 1.
    const bool ok = std::isfinite(ratio) && (strict ? ratio > 1.0f : ratio >= 1.0f);
    check_.Require(ok, path,
                   std::string("the per-level ratio (factor + ") + Text(ga) + ") / " + Text(gb) +
                       " must be " + (strict ? "above" : "at least") + " 1, " + why + " (ratio is " +
                       Text(ratio) + ")");
}

// Strict, because a ratio of exactly 1 makes both ratio - 1 and the logarithm of the ratio zero,
// leaving the price series with a division by zero.
void ConfigurationValidator::PriceRatio(float factor, const std::string& path) {
    Ratio(factor, kPercent, kPercent, true, path,
          "since the price series divides by ratio - 1 and takes its logarithm");
}

// Shared by the kitchen, elevator and restaurant lists. An empty list is a broken rule of its own,
// reported at the list's path because there is no entry to name.
void ConfigurationValidator::Milestones(const std::vector<Configuration::NextBonusLevel>& bonus,
                                        const std::string& path) {
    if (!check_.Require(!bonus.empty(), path, "must hold at least one milestone")) {
        return;
    }
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        check_.NotNegative(bonus[i].superCash, JsonFields::Index(path, i) + ".superCash");
        // Each entry is compared with its neighbour only, which is enough to order the whole list.
        // Levels 10, 25, 25 break the rule at index 2, since equal levels are refused too.
        if (i > 0) {
            check_.Require(bonus[i].level > bonus[i - 1].level, JsonFields::Index(path, i) + ".level",
                           "milestones must be in strictly ascending order of level (" +
                               Text(bonus[i].level) + " follows " + Text(bonus[i - 1].level) + ")");
        }
    }
}

// Works for any entry type with a `rate`, here the skill and the experience weights. It checks the
// sum only; the callers check that each weight is positive.
template <typename Entry>
void ConfigurationValidator::WeightTotal(const std::vector<Entry>& entries, const std::string& path) {
    // Summed in 64 bits so that an excess can be seen: two weights of 2,000,000,000 make
    // 4,000,000,000, which an int32 sum could not hold.
    std::int64_t total = 0;
    for (const Entry& entry : entries) {
        // A negative weight counts as 0, so it cannot pull an excessive sum back under the limit.
        total += std::max<std::int64_t>(entry.rate, 0);
    }
    check_.Require(total <= std::numeric_limits<std::int32_t>::max(), path,
                   "the weights must add up to at most " + Text(std::numeric_limits<std::int32_t>::max()) +
                       " (sum is " + Text(total) + ")");
}

void ConfigurationValidator::CheckGeneral() {
    const auto& g = c_.general;
    check_.Require(!g.dataName.empty(), "general.dataName", "must not be empty (it is the saved game's key)");
    check_.NotNegative(g.startCash, "general.startCash");
    check_.NotNegative(g.startDiamond, "general.startDiamond");
    check_.NotNegative(g.idleCashRate, "general.idleCashRate");
    check_.NotNegative(g.minOfflineTime, "general.minOfflineTime");
    // Equal bounds are allowed: 600 and 600 pass, 599 after 600 does not.
    check_.Require(
        g.maxOfflineTime >= g.minOfflineTime, "general.maxOfflineTime",
        "must not be below minOfflineTime (" + Text(g.maxOfflineTime) + " < " + Text(g.minOfflineTime) + ")");
    check_.NotNegative(g.baseInstantCoin, "general.baseInstantCoin");
    check_.NotNegative(g.instantCoinTime, "general.instantCoinTime");
    // An empty address passes before the other tests are reached. The prefix must be in lower
    // case, and a space, tab or line break anywhere in the text breaks the rule.
    check_.Require(g.storeUrl.empty() || (g.storeUrl.starts_with("https://") &&
                                          g.storeUrl.find_first_of(" \t\r\n") == std::string::npos),
                   "general.storeUrl", "must be empty (no store page) or an https:// address without spaces");
}

void ConfigurationValidator::CheckBoost() {
    const auto& b = c_.boost;
    check_.NotNegative(b.boostIncomeDuration, "boost.boostIncomeDuration");
    check_.NotNegative(b.boostIncomeMaxDuration, "boost.boostIncomeMaxDuration");
    // These three are multipliers, so 1 leaves an amount unchanged and 0 would wipe it out. The
    // durations above may be 0.
    check_.AtLeast(b.boostIncomeEffective, 1, "boost.boostIncomeEffective");
    check_.AtLeast(b.onlineBoostEffective, 1, "boost.onlineBoostEffective");
    check_.AtLeast(b.offlineBoostEffective, 1, "boost.offlineBoostEffective");
}

void ConfigurationValidator::CheckKitchen() {
    const auto& k = c_.kitchen;
    check_.AtLeast(k.maxLevel, kKitchenStartLevel, "kitchen.maxLevel");
    check_.AtLeast(k.maxFloor, 1, "kitchen.maxFloor");
    // This step is the divisor in Configuration::BarrierCount. A bad value is only reported here,
    // so CheckBarriers tests it again before using it.
    check_.Positive(k.barrierStep, "kitchen.barrierStep");
    check_.Positive(k.baseUnlockPrice, "kitchen.baseUnlockPrice");
    check_.NotNegative(k.baseManagerPrice, "kitchen.baseManagerPrice");
    check_.NotNegative(k.minSuperCashUnlock, "kitchen.minSuperCashUnlock");
    check_.Require(k.maxSuperCashUnlock >= k.minSuperCashUnlock, "kitchen.maxSuperCashUnlock",
                   "must not be below minSuperCashUnlock (" + Text(k.maxSuperCashUnlock) + " < " +
                       Text(k.minSuperCashUnlock) + ")");
    check_.Positive(k.baseCookingTime, "kitchen.baseCookingTime");
    check_.Positive(k.baseWalkingSpeed, "kitchen.baseWalkingSpeed");
    check_.Positive(k.hireManagerFactor, "kitchen.hireManagerFactor");
    check_.Positive(k.unlockPriceFactor, "kitchen.unlockPriceFactor");
    check_.Positive(k.unlockBarrierFactor, "kitchen.unlockBarrierFactor");
    check_.Positive(k.transporterCapacityFactor, "kitchen.transporterCapacityFactor");
    // The two growth factors differ in strictness: prices must rise with each level, while a
    // cook's capacity may stay level, so an upgradeBonusFactor of 0 is accepted and an
    // upgradePriceFactor of 0 is not.
    PriceRatio(k.upgradePriceFactor, "kitchen.upgradePriceFactor");
    Ratio(k.upgradeBonusFactor, kPercent, kPercent, false, "kitchen.upgradeBonusFactor",
          "or a cook's capacity shrinks towards zero with the levels");
    check_.Ascending(k.bonusTransporterLevel, "kitchen.bonusTransporterLevel");
    Milestones(k.bonus, "kitchen.bonus");
}

// Elevator and Restaurant share field names but no base type, hence the template. Their speed
// fields have different names, so the caller passes the value together with the name used in the
// path; the two must belong together. `ga` and `gb` go to the load ratio alone, since prices use
// the percent base through PriceRatio.
template <typename Station>
void ConfigurationValidator::CheckLoadStation(const Station& s, const std::string& name, float speed,
                                              const char* speedField, float ga, float gb) {
    check_.AtLeast(s.maxLevel, kStartLevel, name + ".maxLevel");
    check_.NotNegative(s.baseManagerPrice, name + ".baseManagerPrice");
    check_.Positive(s.baseUpgradePrice, name + ".baseUpgradePrice");
    check_.Positive(s.baseLoadingTime, name + ".baseLoadingTime");
    check_.Positive(speed, name + "." + speedField);
    check_.Positive(s.hireManagerFactor, name + ".hireManagerFactor");
    PriceRatio(s.upgradePriceFactor, name + ".upgradePriceFactor");
    Ratio(s.upgradeLoadBonusFactor, ga, gb, false, name + ".upgradeLoadBonusFactor",
          "or the load shrinks towards zero with the levels");
}

void ConfigurationValidator::CheckElevator() {
    const auto& e = c_.elevator;
    CheckLoadStation(e, "elevator", e.baseMovementSpeed, "baseMovementSpeed", kPercent, kPercent);
    Milestones(e.bonus, "elevator.bonus");
}

void ConfigurationValidator::CheckRestaurant() {
    const auto& r = c_.restaurant;
    CheckLoadStation(r, "restaurant", r.baseWalkingSpeed, "baseWalkingSpeed", kPercent, kPercent);
    check_.Ascending(r.bonusWaiterLevel, "restaurant.bonusWaiterLevel");
    Milestones(r.bonus, "restaurant.bonus");
}

void ConfigurationValidator::CheckAds() {
    // An advert of no length pays at once; a cap of 0 turns the reward off for good.
    check_.NotNegative(c_.ads.advertDuration, "ads.advertDuration");
    // The same index picks the reward and its name, so kAdRewardNames must follow the order of
    // AdReward, or a message would name the wrong member.
    for (std::int32_t i = 0; i < kAdRewardCount; ++i) {
        const auto reward = static_cast<AdReward>(i);
        const std::string path = "ads." + std::string(kAdRewardNames[i]);
        check_.NotNegative(c_.ads.Of(reward).cooldown, path + ".cooldown");
        check_.NotNegative(c_.ads.Of(reward).dailyCap, path + ".dailyCap");
    }
}

void ConfigurationValidator::CheckFreeCash() {
    check_.NotNegative(c_.freeCash.diamondBonus, "freeCash.diamondBonus");
    check_.NotNegative(c_.freeCash.watchAdLimited, "freeCash.watchAdLimited");
    check_.NotNegative(c_.freeCash.cooldownPerAds, "freeCash.cooldownPerAds");
}

void ConfigurationValidator::CheckBarriers() {
    const auto& k = c_.kitchen;
    const auto& barrier = c_.barrier;
    // With a step of 0 or less BarrierCount returns 0, and a filled list would then be blamed for
    // having too many entries. The step itself is already reported by CheckKitchen.
    if (k.barrierStep > 0) {
        const std::int32_t needed = Configuration::BarrierCount(k.maxFloor, k.barrierStep);
        // The count must match exactly, so surplus entries break the rule as missing ones do. A
        // maxFloor of 31 with a step of 10 needs 30 / 10 = 3 entries.
        check_.Require(static_cast<std::int64_t>(barrier.size()) == needed, "barrier",
                       "must hold one entry per barrier: " + Text(needed) + " for maxFloor " +
                           Text(k.maxFloor) + " and barrierStep " + Text(k.barrierStep) + " (holds " +
                           Text(static_cast<std::int64_t>(barrier.size())) + ")");
    }
    // Runs over whatever entries exist, even when their number is wrong, so one pass reports both
    // kinds of mistake.
    for (std::size_t i = 0; i < barrier.size(); ++i) {
        check_.Positive(barrier[i].unlockDuration, JsonFields::Index("barrier", i) + ".unlockDuration");
        check_.NotNegative(barrier[i].diamondToUnlock, JsonFields::Index("barrier", i) + ".diamondToUnlock");
        check_.NotNegative(barrier[i].reduceProcessTime,
                           JsonFields::Index("barrier", i) + ".reduceProcessTime");
    }
}

void ConfigurationValidator::CheckSkillRates() {
    // Each skill exactly once, with a positive weight.
    const auto& skillRate = c_.skillRate;
    // Marks the skills met so far; it serves the duplicate test in the loop and the search for
    // missing ones after it.
    bool seenSkill[kManagerSkillCount] = {};
    for (std::size_t i = 0; i < skillRate.size(); ++i) {
        const auto skill = static_cast<std::int32_t>(skillRate[i].skill);
        check_.Positive(skillRate[i].rate, JsonFields::Index("skillRate", i) + ".rate");
        // The range test must come before the array is indexed, as the number may lie outside the
        // enumeration.
        if (skill >= 0 && skill < kManagerSkillCount) {
            check_.Require(!seenSkill[skill], JsonFields::Index("skillRate", i) + ".skill",
                           "second entry for " + Name(skillRate[i].skill));
            // Marked even when the weight was refused, so a skill with a weight of 0 is not also
            // reported as having no entry.
            seenSkill[skill] = true;
        } else {
            check_.Require(false, JsonFields::Index("skillRate", i) + ".skill",
                           "not a valid skill (" + Text(skill) + ")");
        }
    }
    for (std::int32_t s = 0; s < kManagerSkillCount; ++s) {
        check_.Require(seenSkill[s], "skillRate", "no entry for " + Name(static_cast<ManagerSkill>(s)));
    }
    WeightTotal(skillRate, "skillRate");
    // Having every skill is not enough by itself: for each location at least one skill that acts
    // there needs a positive weight, or a draw limited to that location would have nothing to
    // choose from. With an empty list any_of is false, so every location is reported.
    for (std::int32_t l = 0; l < kLocationCount; ++l) {
        const auto location = static_cast<Location>(l);
        const bool acting =
            std::any_of(skillRate.begin(), skillRate.end(), [&](const Configuration::SkillRate& entry) {
                return entry.rate > 0 && SkillActsAt(entry.skill, location);
            });
        check_.Require(acting, "skillRate",
                       std::string("no skill of positive weight acts at the ") + kLocationNames[l] +
                           ", so a manager for it could never be drawn");
    }
}

void ConfigurationValidator::CheckExperienceRates() {
    // One entry per grade, in grade order, Junior first.
    const auto& experienceRate = c_.experienceRate;
    // A wrong size does not end the check; the entries that are there are still examined below.
    check_.Require(experienceRate.size() == static_cast<std::size_t>(kExperienceCount), "experienceRate",
                   "must hold one entry per grade, " + Text(kExperienceCount) + " in all (holds " +
                       Text(static_cast<std::int64_t>(experienceRate.size())) + ")");
    for (std::size_t i = 0; i < experienceRate.size(); ++i) {
        check_.Positive(experienceRate[i].rate, JsonFields::Index("experienceRate", i) + ".rate");
        // An entry past the last grade has no grade to be compared with. Its weight is still
        // checked, and the size rule above reports the surplus.
        if (i < static_cast<std::size_t>(kExperienceCount)) {
            // The position stands for the grade, so code may index the list by grade. Swapping the
            // first two entries gives two messages: Junior expected but Senior found, then the
            // reverse.
            const auto expected = static_cast<Experience>(i);
            check_.Require(experienceRate[i].experience == expected,
                           JsonFields::Index("experienceRate", i) + ".experience",
                           "grades must be in grade order starting with Junior: expected " + Name(expected) +
                               ", found " + Name(experienceRate[i].experience));
        }
    }
    WeightTotal(experienceRate, "experienceRate");
}

void ConfigurationValidator::CheckSkillEffective() {
    // One entry of skill numbers per (skill, grade) pair.
    const auto& skillEffective = c_.skillEffective;
    // One flag per pair, with the skill as row and the grade as column; the order of the entries
    // in the list does not matter.
    bool seenPair[kManagerSkillCount][kExperienceCount] = {};
    for (std::size_t i = 0; i < skillEffective.size(); ++i) {
        const auto& entry = skillEffective[i];
        const std::string path = JsonFields::Index("skillEffective", i);
        const auto s = static_cast<std::int32_t>(entry.skill);
        const auto x = static_cast<std::int32_t>(entry.experience);
        if (s < 0 || s >= kManagerSkillCount || x < 0 || x >= kExperienceCount) {
            check_.Require(false, path, "not a valid skill and grade");
            // Without a valid pair there is no flag to set, and which rule applies to `effective`
            // is unknown, so the entry's numbers are left unchecked.
            continue;
        }
        check_.Require(!seenPair[s][x], path,
                       "second entry for " + Name(entry.skill) + " of a " + Name(entry.experience));
        seenPair[s][x] = true;
        check_.NotNegative(entry.remaining, path + ".remaining");
        check_.NotNegative(entry.cooldown, path + ".cooldown");
        // The meaning of `effective` depends on the skill. For UpgradeCost it is a percentage
        // taken off, where 0 merely gives no discount; for the others it is a factor, where 0
        // would bring work to a halt.
        if (entry.skill == ManagerSkill::UpgradeCost) {
            // The comparison is made in double, which holds every int32 exactly; float would round
            // large values.
            check_.Require(entry.effective >= 0 && entry.effective <= static_cast<double>(kPercent),
                           path + ".effective",
                           "an upgrade discount must be a percentage from 0 to " +
                               Text(static_cast<double>(kPercent)) + " (is " + Text(entry.effective) + ")");
        } else {
            check_.Require(entry.effective > 0, path + ".effective",
                           "a speed or load factor must be positive, 0 stops the station (is " +
                               Text(entry.effective) + ")");
        }
    }
    // Completes the rule of one entry per pair: doubles were caught above, gaps are caught here.
    // An entry whose numbers were refused still counts as present, while one with an invalid skill
    // or grade fills no gap.
    for (std::int32_t s = 0; s < kManagerSkillCount; ++s) {
        for (std::int32_t x = 0; x < kExperienceCount; ++x) {
            check_.Require(seenPair[s][x], "skillEffective",
                           "no entry for " + Name(static_cast<ManagerSkill>(s)) + " of a " +
                               Name(static_cast<Experience>(x)));
        }
    }
}

}  // namespace game
