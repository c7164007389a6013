#include "game/data/Configuration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/TextFile.h"
#include "game/data/DataConstants.h"
#include "game/data/JsonFields.h"

namespace game {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// Reading. Every member must be present with the right type, and no other member may appear.

JsonFields Fields(const Json& j, const std::string& path, std::string& error) {
    return JsonFields(j, path, error, JsonFields::Missing::Error, JsonFields::Unknown::Error);
}

bool Read(const Json& j, const std::string& path, Configuration::General& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::Boost& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::NextBonusLevel& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::Kitchen& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::Elevator& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::Restaurant& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::Barrier& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::FreeCash& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::SkillRate& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::ExperienceRate& o, std::string& error);
bool Read(const Json& j, const std::string& path, Configuration::SkillEffective& o, std::string& error);

// Any of the readers above, as a value to hand to JsonFields.
auto ReadAny = [](auto&&... a) { return Read(a...); };

// List elements start empty; every member is then read.
template <class T>
T Empty(std::size_t) {
    return T{};
}

bool Read(const Json& j, const std::string& path, Configuration::General& o, std::string& error) {
    return Fields(j, path, error)
        .Field("dataName", o.dataName)
        .Field("startCash", o.startCash)
        .Field("startDiamond", o.startDiamond)
        .Field("idleCashRate", o.idleCashRate)
        .Field("minOfflineTime", o.minOfflineTime)
        .Field("maxOfflineTime", o.maxOfflineTime)
        .Field("baseInstantCoin", o.baseInstantCoin)
        .Field("instantCoinTime", o.instantCoinTime)
        .Done();
}

bool Read(const Json& j, const std::string& path, Configuration::Boost& o, std::string& error) {
    return Fields(j, path, error)
        .Field("boostIncomeDuration", o.boostIncomeDuration)
        .Field("boostIncomeEffective", o.boostIncomeEffective)
        .Field("boostIncomeMaxDuration", o.boostIncomeMaxDuration)
        .Field("onlineBoostEffective", o.onlineBoostEffective)
        .Field("offlineBoostEffective", o.offlineBoostEffective)
        .Done();
}

bool Read(const Json& j, const std::string& path, Configuration::NextBonusLevel& o, std::string& error) {
    return Fields(j, path, error).Field("level", o.level).Field("superCash", o.superCash).Done();
}

bool Read(const Json& j, const std::string& path, Configuration::Kitchen& o, std::string& error) {
    return Fields(j, path, error)
        .Field("maxLevel", o.maxLevel)
        .Field("maxFloor", o.maxFloor)
        .Field("barrierStep", o.barrierStep)
        .Field("baseUnlockPrice", o.baseUnlockPrice)
        .Field("baseManagerPrice", o.baseManagerPrice)
        .Field("minSuperCashUnlock", o.minSuperCashUnlock)
        .Field("maxSuperCashUnlock", o.maxSuperCashUnlock)
        .Field("baseCookingTime", o.baseCookingTime)
        .Field("baseWalkingSpeed", o.baseWalkingSpeed)
        .Field("hireManagerFactor", o.hireManagerFactor)
        .Field("unlockPriceFactor", o.unlockPriceFactor)
        .Field("upgradePriceFactor", o.upgradePriceFactor)
        .Field("upgradeBonusFactor", o.upgradeBonusFactor)
        .Field("unlockBarrierFactor", o.unlockBarrierFactor)
        .Field("transporterCapacityFactor", o.transporterCapacityFactor)
        .Field("bonusTransporterLevel", o.bonusTransporterLevel)
        .List("bonus", o.bonus, Empty<Configuration::NextBonusLevel>, ReadAny)
        .Done();
}

bool Read(const Json& j, const std::string& path, Configuration::Elevator& o, std::string& error) {
    return Fields(j, path, error)
        .Field("maxLevel", o.maxLevel)
        .Field("baseManagerPrice", o.baseManagerPrice)
        .Field("baseUpgradePrice", o.baseUpgradePrice)
        .Field("loadFactor", o.loadFactor)
        .Field("baseLoadingTime", o.baseLoadingTime)
        .Field("baseMovementSpeed", o.baseMovementSpeed)
        .Field("hireManagerFactor", o.hireManagerFactor)
        .Field("upgradePriceFactor", o.upgradePriceFactor)
        .Field("movementSpeedFactor", o.movementSpeedFactor)
        .Field("upgradeLoadBonusFactor", o.upgradeLoadBonusFactor)
        .List("bonus", o.bonus, Empty<Configuration::NextBonusLevel>, ReadAny)
        .Done();
}

bool Read(const Json& j, const std::string& path, Configuration::Restaurant& o, std::string& error) {
    return Fields(j, path, error)
        .Field("maxLevel", o.maxLevel)
        .Field("baseManagerPrice", o.baseManagerPrice)
        .Field("baseUpgradePrice", o.baseUpgradePrice)
        .Field("baseLoadingTime", o.baseLoadingTime)
        .Field("baseWalkingSpeed", o.baseWalkingSpeed)
        .Field("loadFactor", o.loadFactor)
        .Field("hireManagerFactor", o.hireManagerFactor)
        .Field("upgradePriceFactor", o.upgradePriceFactor)
        .Field("upgradeLoadBonusFactor", o.upgradeLoadBonusFactor)
        .Field("bonusWaiterLevel", o.bonusWaiterLevel)
        .List("bonus", o.bonus, Empty<Configuration::NextBonusLevel>, ReadAny)
        .Done();
}

bool Read(const Json& j, const std::string& path, Configuration::Barrier& o, std::string& error) {
    return Fields(j, path, error)
        .Field("unlockDuration", o.unlockDuration)
        .Field("diamondToUnlock", o.diamondToUnlock)
        .Field("reduceProcessTime", o.reduceProcessTime)
        .Done();
}

bool Read(const Json& j, const std::string& path, Configuration::FreeCash& o, std::string& error) {
    return Fields(j, path, error)
        .Field("diamondBonus", o.diamondBonus)
        .Field("watchAdLimited", o.watchAdLimited)
        .Field("cooldownPerAds", o.cooldownPerAds)
        .Done();
}

bool Read(const Json& j, const std::string& path, Configuration::SkillRate& o, std::string& error) {
    return Fields(j, path, error)
        .Field("rate", o.rate)
        .Enum("skill", o.skill, kManagerSkillCount)
        .Field("enableSprite", o.enableSprite)
        .Field("disableSprite", o.disableSprite)
        .Done();
}

bool Read(const Json& j, const std::string& path, Configuration::ExperienceRate& o, std::string& error) {
    return Fields(j, path, error)
        .Field("rate", o.rate)
        .Field("avatar", o.avatar)
        .Field("textColor", o.textColor)
        .Field("borderColor", o.borderColor)
        .Enum("experience", o.experience, kExperienceCount)
        .Done();
}

bool Read(const Json& j, const std::string& path, Configuration::SkillEffective& o, std::string& error) {
    return Fields(j, path, error)
        .Field("effective", o.effective)
        .Field("cooldown", o.cooldown)
        .Field("remaining", o.remaining)
        .Enum("skill", o.skill, kManagerSkillCount)
        .Enum("experience", o.experience, kExperienceCount)
        .Done();
}

bool ReadConfiguration(const Json& j, Configuration& o, std::string& error) {
    return Fields(j, "", error)
        .Object("general", o.general, ReadAny)
        .Object("boost", o.boost, ReadAny)
        .Object("kitchen", o.kitchen, ReadAny)
        .Object("elevator", o.elevator, ReadAny)
        .Object("restaurant", o.restaurant, ReadAny)
        .Object("freeCash", o.freeCash, ReadAny)
        .List("barrier", o.barrier, Empty<Configuration::Barrier>, ReadAny)
        .List("skillRate", o.skillRate, Empty<Configuration::SkillRate>, ReadAny)
        .List("experienceRate", o.experienceRate, Empty<Configuration::ExperienceRate>, ReadAny)
        .List("skillEffective", o.skillEffective, Empty<Configuration::SkillEffective>, ReadAny)
        .Done();
}

// ---------------------------------------------------------------------------------------------
// Writing.

// A 32-bit float written with the fewest digits that read back as the same float, so that the
// file shows 1.08 rather than the double nearest to 1.08f.
OrderedJson Write(float v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    double shortest = v;
    std::from_chars(buffer, result.ptr, shortest);
    return shortest;
}

OrderedJson Write(std::int32_t v) {
    return v;
}
OrderedJson Write(ManagerSkill v) {
    return static_cast<std::int32_t>(v);
}
OrderedJson Write(Experience v) {
    return static_cast<std::int32_t>(v);
}

OrderedJson Write(const engine::Color& c) {
    return OrderedJson::array({Write(c.r), Write(c.g), Write(c.b), Write(c.a)});
}

OrderedJson Write(const Configuration::NextBonusLevel& o) {
    return {{"level", o.level}, {"superCash", o.superCash}};
}

OrderedJson Write(const Configuration::Barrier& o) {
    return {{"unlockDuration", o.unlockDuration},
            {"diamondToUnlock", o.diamondToUnlock},
            {"reduceProcessTime", o.reduceProcessTime}};
}

OrderedJson Write(const Configuration::SkillRate& o) {
    return {{"rate", o.rate},
            {"skill", Write(o.skill)},
            {"enableSprite", o.enableSprite},
            {"disableSprite", o.disableSprite}};
}

OrderedJson Write(const Configuration::ExperienceRate& o) {
    return {{"rate", o.rate},
            {"avatar", o.avatar},
            {"textColor", Write(o.textColor)},
            {"borderColor", Write(o.borderColor)},
            {"experience", Write(o.experience)}};
}

OrderedJson Write(const Configuration::SkillEffective& o) {
    return {{"effective", o.effective},
            {"cooldown", o.cooldown},
            {"remaining", o.remaining},
            {"skill", Write(o.skill)},
            {"experience", Write(o.experience)}};
}

template <typename T>
OrderedJson Write(const std::vector<T>& list) {
    OrderedJson out = OrderedJson::array();
    for (const T& item : list) {
        out.push_back(Write(item));
    }
    return out;
}

OrderedJson Write(const Configuration::General& o) {
    OrderedJson j = OrderedJson::object();
    j["dataName"] = o.dataName;
    j["startCash"] = o.startCash;
    j["startDiamond"] = o.startDiamond;
    j["idleCashRate"] = o.idleCashRate;
    j["minOfflineTime"] = o.minOfflineTime;
    j["maxOfflineTime"] = o.maxOfflineTime;
    j["baseInstantCoin"] = o.baseInstantCoin;
    j["instantCoinTime"] = o.instantCoinTime;
    return j;
}

OrderedJson Write(const Configuration::Boost& o) {
    OrderedJson j = OrderedJson::object();
    j["boostIncomeDuration"] = o.boostIncomeDuration;
    j["boostIncomeEffective"] = o.boostIncomeEffective;
    j["boostIncomeMaxDuration"] = o.boostIncomeMaxDuration;
    j["onlineBoostEffective"] = o.onlineBoostEffective;
    j["offlineBoostEffective"] = o.offlineBoostEffective;
    return j;
}

OrderedJson Write(const Configuration::Kitchen& o) {
    OrderedJson j = OrderedJson::object();
    j["maxLevel"] = o.maxLevel;
    j["maxFloor"] = o.maxFloor;
    j["barrierStep"] = o.barrierStep;
    j["baseUnlockPrice"] = o.baseUnlockPrice;
    j["baseManagerPrice"] = o.baseManagerPrice;
    j["minSuperCashUnlock"] = o.minSuperCashUnlock;
    j["maxSuperCashUnlock"] = o.maxSuperCashUnlock;
    j["baseCookingTime"] = Write(o.baseCookingTime);
    j["baseWalkingSpeed"] = Write(o.baseWalkingSpeed);
    j["hireManagerFactor"] = Write(o.hireManagerFactor);
    j["unlockPriceFactor"] = Write(o.unlockPriceFactor);
    j["upgradePriceFactor"] = Write(o.upgradePriceFactor);
    j["upgradeBonusFactor"] = Write(o.upgradeBonusFactor);
    j["unlockBarrierFactor"] = Write(o.unlockBarrierFactor);
    j["transporterCapacityFactor"] = Write(o.transporterCapacityFactor);
    j["bonusTransporterLevel"] = Write(o.bonusTransporterLevel);
    j["bonus"] = Write(o.bonus);
    return j;
}

OrderedJson Write(const Configuration::Elevator& o) {
    OrderedJson j = OrderedJson::object();
    j["maxLevel"] = o.maxLevel;
    j["baseManagerPrice"] = o.baseManagerPrice;
    j["baseUpgradePrice"] = o.baseUpgradePrice;
    j["loadFactor"] = Write(o.loadFactor);
    j["baseLoadingTime"] = Write(o.baseLoadingTime);
    j["baseMovementSpeed"] = Write(o.baseMovementSpeed);
    j["hireManagerFactor"] = Write(o.hireManagerFactor);
    j["upgradePriceFactor"] = Write(o.upgradePriceFactor);
    j["movementSpeedFactor"] = Write(o.movementSpeedFactor);
    j["upgradeLoadBonusFactor"] = Write(o.upgradeLoadBonusFactor);
    j["bonus"] = Write(o.bonus);
    return j;
}

OrderedJson Write(const Configuration::Restaurant& o) {
    OrderedJson j = OrderedJson::object();
    j["maxLevel"] = o.maxLevel;
    j["baseManagerPrice"] = o.baseManagerPrice;
    j["baseUpgradePrice"] = o.baseUpgradePrice;
    j["baseLoadingTime"] = Write(o.baseLoadingTime);
    j["baseWalkingSpeed"] = Write(o.baseWalkingSpeed);
    j["loadFactor"] = Write(o.loadFactor);
    j["hireManagerFactor"] = Write(o.hireManagerFactor);
    j["upgradePriceFactor"] = Write(o.upgradePriceFactor);
    j["upgradeLoadBonusFactor"] = Write(o.upgradeLoadBonusFactor);
    j["bonusWaiterLevel"] = Write(o.bonusWaiterLevel);
    j["bonus"] = Write(o.bonus);
    return j;
}

OrderedJson Write(const Configuration::FreeCash& o) {
    OrderedJson j = OrderedJson::object();
    j["diamondBonus"] = o.diamondBonus;
    j["watchAdLimited"] = o.watchAdLimited;
    j["cooldownPerAds"] = o.cooldownPerAds;
    return j;
}

}  // namespace

std::optional<Configuration> Configuration::FromJson(std::string_view text, std::string& error) {
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {  // a syntax error or a number too large for a double
        error = std::string("configuration: not valid JSON: ") + e.what();
        return std::nullopt;
    }
    Configuration configuration;
    if (!ReadConfiguration(json, configuration, error)) {
        return std::nullopt;
    }
    error.clear();
    return configuration;
}

std::optional<Configuration> Configuration::FromFile(const std::string& path, std::string& error) {
    const std::optional<std::string> text = engine::TextFile::Read(path);
    if (!text) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    auto configuration = FromJson(*text, error);
    if (!configuration) {
        error = path + ": " + error;
    }
    return configuration;
}

std::string Configuration::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["general"] = Write(general);
    j["boost"] = Write(boost);
    j["kitchen"] = Write(kitchen);
    j["elevator"] = Write(elevator);
    j["restaurant"] = Write(restaurant);
    j["freeCash"] = Write(freeCash);
    j["barrier"] = Write(barrier);
    j["skillRate"] = Write(skillRate);
    j["experienceRate"] = Write(experienceRate);
    j["skillEffective"] = Write(skillEffective);
    return j.dump(2) + "\n";
}

std::int32_t Configuration::BarrierCount(std::int32_t maxFloor, std::int32_t barrierStep) {
    if (maxFloor <= 1 || barrierStep <= 0) {
        return 0;
    }
    return (maxFloor - 1) / barrierStep;
}

// ---------------------------------------------------------------------------------------------
// Validation.

namespace {

// A number in a report: integers in full, floats and doubles with the fewest digits that read
// back as the same value.
template <typename T>
std::string Text(T v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

constexpr const char* kSkillNames[] = {"UpgradeCost",  "WalkingSpeed",  "CookingSpeed",
                                       "LoadingSpeed", "MovementSpeed", "LoadExpansion"};
constexpr const char* kExperienceNames[] = {"Junior", "Senior", "Expert", "Master"};
constexpr const char* kLocationNames[] = {"kitchen", "elevator", "restaurant"};

std::string Name(ManagerSkill skill) {
    const auto i = static_cast<std::int32_t>(skill);
    return i >= 0 && i < kManagerSkillCount ? kSkillNames[i] : "skill " + std::to_string(i);
}

std::string Name(Experience experience) {
    const auto i = static_cast<std::int32_t>(experience);
    return i >= 0 && i < kExperienceCount ? kExperienceNames[i] : "grade " + std::to_string(i);
}

// Collects the broken rules, each as "path: rule".
class Checker {
  public:
    std::vector<std::string> broken;

    bool Require(bool ok, const std::string& path, const std::string& rule) {
        if (!ok) {
            broken.push_back(path + ": " + rule);
        }
        return ok;
    }

    template <typename T>
    bool AtLeast(T value, T minimum, const std::string& path) {
        return Require(value >= minimum, path,
                       "must be at least " + Text(minimum) + " (is " + Text(value) + ")");
    }

    template <typename T>
    bool Positive(T value, const std::string& path) {
        return Require(std::isfinite(static_cast<double>(value)) && value > T{0}, path,
                       "must be positive (is " + Text(value) + ")");
    }

    template <typename T>
    bool NotNegative(T value, const std::string& path) {
        return Require(std::isfinite(static_cast<double>(value)) && value >= T{0}, path,
                       "must not be negative (is " + Text(value) + ")");
    }

    // A growth percentage whose per-level ratio (factor + ga) / gb, in float, must be above 1
    // (strict) or at least 1.
    bool Ratio(float factor, float ga, float gb, bool strict, const std::string& path,
               const std::string& why) {
        const float ratio = (factor + ga) / gb;
        const bool ok = std::isfinite(ratio) && (strict ? ratio > 1.0f : ratio >= 1.0f);
        return Require(ok, path,
                       std::string("the per-level ratio (factor + ") + Text(ga) + ") / " + Text(gb) +
                           " must be " + (strict ? "above" : "at least") + " 1, " + why + " (ratio is " +
                           Text(ratio) + ")");
    }

    void Ascending(const std::vector<std::int32_t>& levels, const std::string& path) {
        for (std::size_t i = 1; i < levels.size(); ++i) {
            if (!Require(levels[i] >= levels[i - 1], JsonFields::Index(path, i),
                         "levels must be in ascending order (" + Text(levels[i]) + " follows " +
                             Text(levels[i - 1]) + ")")) {
                return;
            }
        }
    }

    void Milestones(const std::vector<Configuration::NextBonusLevel>& bonus, const std::string& path) {
        if (!Require(!bonus.empty(), path, "must hold at least one milestone")) {
            return;
        }
        for (std::size_t i = 0; i < bonus.size(); ++i) {
            NotNegative(bonus[i].superCash, JsonFields::Index(path, i) + ".superCash");
            if (i > 0) {
                Require(bonus[i].level > bonus[i - 1].level, JsonFields::Index(path, i) + ".level",
                        "milestones must be in strictly ascending order of level (" + Text(bonus[i].level) +
                            " follows " + Text(bonus[i - 1].level) + ")");
            }
        }
    }

    template <typename Entry>
    void WeightTotal(const std::vector<Entry>& entries, const std::string& path) {
        std::int64_t total = 0;
        for (const Entry& entry : entries) {
            total += std::max<std::int64_t>(entry.rate, 0);
        }
        Require(total <= std::numeric_limits<std::int32_t>::max(), path,
                "the weights must add up to at most " + Text(std::numeric_limits<std::int32_t>::max()) +
                    " (sum is " + Text(total) + ")");
    }
};

}  // namespace

std::vector<std::string> Configuration::Validate() const {
    Checker check;

    const auto& g = general;
    check.Require(!g.dataName.empty(), "general.dataName", "must not be empty (it is the saved game's key)");
    check.NotNegative(g.startCash, "general.startCash");
    check.NotNegative(g.startDiamond, "general.startDiamond");
    check.NotNegative(g.idleCashRate, "general.idleCashRate");
    check.NotNegative(g.minOfflineTime, "general.minOfflineTime");
    check.Require(
        g.maxOfflineTime >= g.minOfflineTime, "general.maxOfflineTime",
        "must not be below minOfflineTime (" + Text(g.maxOfflineTime) + " < " + Text(g.minOfflineTime) + ")");
    check.NotNegative(g.baseInstantCoin, "general.baseInstantCoin");
    check.NotNegative(g.instantCoinTime, "general.instantCoinTime");

    const auto& b = boost;
    check.NotNegative(b.boostIncomeDuration, "boost.boostIncomeDuration");
    check.NotNegative(b.boostIncomeMaxDuration, "boost.boostIncomeMaxDuration");
    check.AtLeast(b.boostIncomeEffective, 1, "boost.boostIncomeEffective");
    check.AtLeast(b.onlineBoostEffective, 1, "boost.onlineBoostEffective");
    check.AtLeast(b.offlineBoostEffective, 1, "boost.offlineBoostEffective");

    const auto& k = kitchen;
    check.AtLeast(k.maxLevel, kKitchenStartLevel, "kitchen.maxLevel");
    check.AtLeast(k.maxFloor, 1, "kitchen.maxFloor");
    check.Positive(k.barrierStep, "kitchen.barrierStep");
    check.Positive(k.baseUnlockPrice, "kitchen.baseUnlockPrice");
    check.NotNegative(k.baseManagerPrice, "kitchen.baseManagerPrice");
    check.NotNegative(k.minSuperCashUnlock, "kitchen.minSuperCashUnlock");
    check.Require(k.maxSuperCashUnlock >= k.minSuperCashUnlock, "kitchen.maxSuperCashUnlock",
                  "must not be below minSuperCashUnlock (" + Text(k.maxSuperCashUnlock) + " < " +
                      Text(k.minSuperCashUnlock) + ")");
    check.Positive(k.baseCookingTime, "kitchen.baseCookingTime");
    check.Positive(k.baseWalkingSpeed, "kitchen.baseWalkingSpeed");
    check.Positive(k.hireManagerFactor, "kitchen.hireManagerFactor");
    check.Positive(k.unlockPriceFactor, "kitchen.unlockPriceFactor");
    check.Positive(k.unlockBarrierFactor, "kitchen.unlockBarrierFactor");
    check.Positive(k.transporterCapacityFactor, "kitchen.transporterCapacityFactor");
    check.Ratio(k.upgradePriceFactor, kPercent, kPercent, true, "kitchen.upgradePriceFactor",
                "since the price series divides by ratio - 1 and takes its logarithm");
    check.Ratio(k.upgradeBonusFactor, kPercent, kPercent, false, "kitchen.upgradeBonusFactor",
                "or a cook's capacity shrinks towards zero with the levels");
    check.Ascending(k.bonusTransporterLevel, "kitchen.bonusTransporterLevel");
    check.Milestones(k.bonus, "kitchen.bonus");

    const auto& e = elevator;
    check.AtLeast(e.maxLevel, kStartLevel, "elevator.maxLevel");
    check.NotNegative(e.baseManagerPrice, "elevator.baseManagerPrice");
    check.Positive(e.baseUpgradePrice, "elevator.baseUpgradePrice");
    check.Positive(e.baseLoadingTime, "elevator.baseLoadingTime");
    check.Positive(e.baseMovementSpeed, "elevator.baseMovementSpeed");
    check.Positive(e.hireManagerFactor, "elevator.hireManagerFactor");
    check.Ratio(e.upgradePriceFactor, kPercent, kPercent, true, "elevator.upgradePriceFactor",
                "since the price series divides by ratio - 1 and takes its logarithm");
    check.Ratio(e.upgradeLoadBonusFactor, kPercent, kPercent, false, "elevator.upgradeLoadBonusFactor",
                "or the load shrinks towards zero with the levels");
    check.Milestones(e.bonus, "elevator.bonus");

    const auto& r = restaurant;
    check.AtLeast(r.maxLevel, kStartLevel, "restaurant.maxLevel");
    check.NotNegative(r.baseManagerPrice, "restaurant.baseManagerPrice");
    check.Positive(r.baseUpgradePrice, "restaurant.baseUpgradePrice");
    check.Positive(r.baseLoadingTime, "restaurant.baseLoadingTime");
    check.Positive(r.baseWalkingSpeed, "restaurant.baseWalkingSpeed");
    check.Positive(r.hireManagerFactor, "restaurant.hireManagerFactor");
    check.Ratio(r.upgradePriceFactor, kPercent, kPercent, true, "restaurant.upgradePriceFactor",
                "since the price series divides by ratio - 1 and takes its logarithm");
    check.Ratio(r.upgradeLoadBonusFactor, kPercent, kPercent, false, "restaurant.upgradeLoadBonusFactor",
                "or the load shrinks towards zero with the levels");
    check.Ascending(r.bonusWaiterLevel, "restaurant.bonusWaiterLevel");
    check.Milestones(r.bonus, "restaurant.bonus");

    check.NotNegative(freeCash.diamondBonus, "freeCash.diamondBonus");
    check.NotNegative(freeCash.watchAdLimited, "freeCash.watchAdLimited");
    check.NotNegative(freeCash.cooldownPerAds, "freeCash.cooldownPerAds");

    if (k.barrierStep > 0) {
        const std::int32_t needed = BarrierCount(k.maxFloor, k.barrierStep);
        check.Require(static_cast<std::int64_t>(barrier.size()) == needed, "barrier",
                      "must hold one entry per barrier: " + Text(needed) + " for maxFloor " +
                          Text(k.maxFloor) + " and barrierStep " + Text(k.barrierStep) + " (holds " +
                          Text(static_cast<std::int64_t>(barrier.size())) + ")");
    }
    for (std::size_t i = 0; i < barrier.size(); ++i) {
        check.Positive(barrier[i].unlockDuration, JsonFields::Index("barrier", i) + ".unlockDuration");
        check.NotNegative(barrier[i].diamondToUnlock, JsonFields::Index("barrier", i) + ".diamondToUnlock");
        check.NotNegative(barrier[i].reduceProcessTime,
                          JsonFields::Index("barrier", i) + ".reduceProcessTime");
    }

    // Skills: each exactly once, with a positive weight.
    bool seenSkill[kManagerSkillCount] = {};
    for (std::size_t i = 0; i < skillRate.size(); ++i) {
        const auto skill = static_cast<std::int32_t>(skillRate[i].skill);
        check.Positive(skillRate[i].rate, JsonFields::Index("skillRate", i) + ".rate");
        if (skill >= 0 && skill < kManagerSkillCount) {
            check.Require(!seenSkill[skill], JsonFields::Index("skillRate", i) + ".skill",
                          "second entry for " + Name(skillRate[i].skill));
            seenSkill[skill] = true;
        } else {
            check.Require(false, JsonFields::Index("skillRate", i) + ".skill",
                          "not a valid skill (" + Text(skill) + ")");
        }
    }
    for (std::int32_t s = 0; s < kManagerSkillCount; ++s) {
        check.Require(seenSkill[s], "skillRate", "no entry for " + Name(static_cast<ManagerSkill>(s)));
    }
    check.WeightTotal(skillRate, "skillRate");
    for (std::int32_t l = 0; l < kLocationCount; ++l) {
        const auto location = static_cast<Location>(l);
        const bool acting = std::any_of(skillRate.begin(), skillRate.end(), [&](const SkillRate& entry) {
            return entry.rate > 0 && SkillActsAt(entry.skill, location);
        });
        check.Require(acting, "skillRate",
                      std::string("no skill of positive weight acts at the ") + kLocationNames[l] +
                          ", so a manager for it could never be drawn");
    }

    // Grades: one per grade, in grade order, Junior first.
    check.Require(experienceRate.size() == static_cast<std::size_t>(kExperienceCount), "experienceRate",
                  "must hold one entry per grade, " + Text(kExperienceCount) + " in all (holds " +
                      Text(static_cast<std::int64_t>(experienceRate.size())) + ")");
    for (std::size_t i = 0; i < experienceRate.size(); ++i) {
        check.Positive(experienceRate[i].rate, JsonFields::Index("experienceRate", i) + ".rate");
        if (i < static_cast<std::size_t>(kExperienceCount)) {
            const auto expected = static_cast<Experience>(i);
            check.Require(experienceRate[i].experience == expected,
                          JsonFields::Index("experienceRate", i) + ".experience",
                          "grades must be in grade order starting with Junior: expected " + Name(expected) +
                              ", found " + Name(experienceRate[i].experience));
        }
    }
    check.WeightTotal(experienceRate, "experienceRate");

    // Skill numbers: one entry per (skill, grade) pair.
    bool seenPair[kManagerSkillCount][kExperienceCount] = {};
    for (std::size_t i = 0; i < skillEffective.size(); ++i) {
        const auto& entry = skillEffective[i];
        const std::string path = JsonFields::Index("skillEffective", i);
        const auto s = static_cast<std::int32_t>(entry.skill);
        const auto x = static_cast<std::int32_t>(entry.experience);
        if (s < 0 || s >= kManagerSkillCount || x < 0 || x >= kExperienceCount) {
            check.Require(false, path, "not a valid skill and grade");
            continue;
        }
        check.Require(!seenPair[s][x], path,
                      "second entry for " + Name(entry.skill) + " of a " + Name(entry.experience));
        seenPair[s][x] = true;
        check.NotNegative(entry.remaining, path + ".remaining");
        check.NotNegative(entry.cooldown, path + ".cooldown");
        if (entry.skill == ManagerSkill::UpgradeCost) {
            check.Require(entry.effective >= 0 && entry.effective <= static_cast<double>(kPercent),
                          path + ".effective",
                          "an upgrade discount must be a percentage from 0 to " +
                              Text(static_cast<double>(kPercent)) + " (is " + Text(entry.effective) + ")");
        } else {
            check.Require(entry.effective > 0, path + ".effective",
                          "a speed or load factor must be positive, 0 stops the station (is " +
                              Text(entry.effective) + ")");
        }
    }
    for (std::int32_t s = 0; s < kManagerSkillCount; ++s) {
        for (std::int32_t x = 0; x < kExperienceCount; ++x) {
            check.Require(seenPair[s][x], "skillEffective",
                          "no entry for " + Name(static_cast<ManagerSkill>(s)) + " of a " +
                              Name(static_cast<Experience>(x)));
        }
    }

    return check.broken;
}

}  // namespace game
