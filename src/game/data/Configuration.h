#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"
#include "game/data/AdReward.h"
#include "game/data/Enumerations.h"
#include "game/data/ShopCatalog.h"

namespace game {

// The authored tuning record: every gameplay number of the game. It is read from a JSON file
// whose member names are the field names below, shared read-only by every object that needs it,
// and never changed while the game runs. Pictures are sprite names; an empty name is no picture.
// Each record's `Fields` lists its members in the file's order, once: reading and writing both
// go through that list (JsonRecord), and ConfigurationValidator checks the rules.
struct Configuration {
    struct General {
        std::string dataName;              // store key of the saved game
        double startCash = 0.0;            // cash of a fresh saved game
        std::int32_t startDiamond = 0;     // diamonds of a fresh saved game
        std::int32_t idleCashRate = 0;     // multiplier of the idle cash rule
        std::int32_t minOfflineTime = 0;   // seconds: a shorter absence pays nothing
        std::int32_t maxOfflineTime = 0;   // seconds: the longest absence that is paid
        std::int32_t baseInstantCoin = 0;  // instant cash when the idle-based amount is too small
        std::int32_t instantCoinTime = 0;  // seconds of idle income in one instant-cash amount
        std::string storeUrl;              // the store page the rating prompt opens; empty: none

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("dataName", &General::dataName);
            visit("startCash", &General::startCash);
            visit("startDiamond", &General::startDiamond);
            visit("idleCashRate", &General::idleCashRate);
            visit("minOfflineTime", &General::minOfflineTime);
            visit("maxOfflineTime", &General::maxOfflineTime);
            visit("baseInstantCoin", &General::baseInstantCoin);
            visit("instantCoinTime", &General::instantCoinTime);
            visit("storeUrl", &General::storeUrl);
        }

        friend bool operator==(const General&, const General&) = default;
    };

    struct Boost {
        std::int32_t boostIncomeDuration = 0;     // seconds added to the ad boost per ad
        std::int32_t boostIncomeEffective = 0;    // income factor while the ad boost runs
        std::int32_t boostIncomeMaxDuration = 0;  // cap of the ad boost's remaining seconds
        std::int32_t onlineBoostEffective = 0;    // income factor while the boost pack is owned
        std::int32_t offlineBoostEffective = 0;   // offline earnings factor of the offline pack

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("boostIncomeDuration", &Boost::boostIncomeDuration);
            visit("boostIncomeEffective", &Boost::boostIncomeEffective);
            visit("boostIncomeMaxDuration", &Boost::boostIncomeMaxDuration);
            visit("onlineBoostEffective", &Boost::onlineBoostEffective);
            visit("offlineBoostEffective", &Boost::offlineBoostEffective);
        }

        friend bool operator==(const Boost&, const Boost&) = default;
    };

    struct NextBonusLevel {
        std::int32_t level = 0;      // level at which the milestone is reached
        std::int32_t superCash = 0;  // diamonds paid when an upgrade reaches or passes it

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("level", &NextBonusLevel::level);
            visit("superCash", &NextBonusLevel::superCash);
        }

        friend bool operator==(const NextBonusLevel&, const NextBonusLevel&) = default;
    };

    struct Kitchen {
        std::int32_t maxLevel = 0;
        std::int32_t maxFloor = 0;
        std::int32_t barrierStep = 0;
        std::int32_t baseUnlockPrice = 0;
        std::int32_t baseManagerPrice = 0;
        std::int32_t minSuperCashUnlock = 0;
        std::int32_t maxSuperCashUnlock = 0;
        float baseCookingTime = 0.0f;
        float baseWalkingSpeed = 0.0f;
        float hireManagerFactor = 0.0f;
        float unlockPriceFactor = 0.0f;
        float upgradePriceFactor = 0.0f;
        float upgradeBonusFactor = 0.0f;
        float unlockBarrierFactor = 0.0f;
        float transporterCapacityFactor = 0.0f;
        std::vector<std::int32_t> bonusTransporterLevel;
        std::vector<NextBonusLevel> bonus;

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("maxLevel", &Kitchen::maxLevel);
            visit("maxFloor", &Kitchen::maxFloor);
            visit("barrierStep", &Kitchen::barrierStep);
            visit("baseUnlockPrice", &Kitchen::baseUnlockPrice);
            visit("baseManagerPrice", &Kitchen::baseManagerPrice);
            visit("minSuperCashUnlock", &Kitchen::minSuperCashUnlock);
            visit("maxSuperCashUnlock", &Kitchen::maxSuperCashUnlock);
            visit("baseCookingTime", &Kitchen::baseCookingTime);
            visit("baseWalkingSpeed", &Kitchen::baseWalkingSpeed);
            visit("hireManagerFactor", &Kitchen::hireManagerFactor);
            visit("unlockPriceFactor", &Kitchen::unlockPriceFactor);
            visit("upgradePriceFactor", &Kitchen::upgradePriceFactor);
            visit("upgradeBonusFactor", &Kitchen::upgradeBonusFactor);
            visit("unlockBarrierFactor", &Kitchen::unlockBarrierFactor);
            visit("transporterCapacityFactor", &Kitchen::transporterCapacityFactor);
            visit("bonusTransporterLevel", &Kitchen::bonusTransporterLevel);
            visit("bonus", &Kitchen::bonus);
        }

        friend bool operator==(const Kitchen&, const Kitchen&) = default;
    };

    struct Elevator {
        std::int32_t maxLevel = 0;
        std::int32_t baseManagerPrice = 0;
        std::int32_t baseUpgradePrice = 0;
        float loadFactor = 0.0f;
        float baseLoadingTime = 0.0f;
        float baseMovementSpeed = 0.0f;
        float hireManagerFactor = 0.0f;
        float upgradePriceFactor = 0.0f;
        float movementSpeedFactor = 0.0f;
        float upgradeLoadBonusFactor = 0.0f;
        std::vector<NextBonusLevel> bonus;

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("maxLevel", &Elevator::maxLevel);
            visit("baseManagerPrice", &Elevator::baseManagerPrice);
            visit("baseUpgradePrice", &Elevator::baseUpgradePrice);
            visit("loadFactor", &Elevator::loadFactor);
            visit("baseLoadingTime", &Elevator::baseLoadingTime);
            visit("baseMovementSpeed", &Elevator::baseMovementSpeed);
            visit("hireManagerFactor", &Elevator::hireManagerFactor);
            visit("upgradePriceFactor", &Elevator::upgradePriceFactor);
            visit("movementSpeedFactor", &Elevator::movementSpeedFactor);
            visit("upgradeLoadBonusFactor", &Elevator::upgradeLoadBonusFactor);
            visit("bonus", &Elevator::bonus);
        }

        friend bool operator==(const Elevator&, const Elevator&) = default;
    };

    struct Restaurant {
        std::int32_t maxLevel = 0;
        std::int32_t baseManagerPrice = 0;
        std::int32_t baseUpgradePrice = 0;
        float baseLoadingTime = 0.0f;
        float baseWalkingSpeed = 0.0f;
        float loadFactor = 0.0f;
        float hireManagerFactor = 0.0f;
        float upgradePriceFactor = 0.0f;
        float upgradeLoadBonusFactor = 0.0f;
        std::vector<std::int32_t> bonusWaiterLevel;
        std::vector<NextBonusLevel> bonus;

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("maxLevel", &Restaurant::maxLevel);
            visit("baseManagerPrice", &Restaurant::baseManagerPrice);
            visit("baseUpgradePrice", &Restaurant::baseUpgradePrice);
            visit("baseLoadingTime", &Restaurant::baseLoadingTime);
            visit("baseWalkingSpeed", &Restaurant::baseWalkingSpeed);
            visit("loadFactor", &Restaurant::loadFactor);
            visit("hireManagerFactor", &Restaurant::hireManagerFactor);
            visit("upgradePriceFactor", &Restaurant::upgradePriceFactor);
            visit("upgradeLoadBonusFactor", &Restaurant::upgradeLoadBonusFactor);
            visit("bonusWaiterLevel", &Restaurant::bonusWaiterLevel);
            visit("bonus", &Restaurant::bonus);
        }

        friend bool operator==(const Restaurant&, const Restaurant&) = default;
    };

    struct Barrier {
        std::int32_t unlockDuration = 0;     // seconds of the unlock process
        std::int32_t diamondToUnlock = 0;    // diamonds to finish the whole process at once
        std::int32_t reduceProcessTime = 0;  // seconds one speed-up takes off

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("unlockDuration", &Barrier::unlockDuration);
            visit("diamondToUnlock", &Barrier::diamondToUnlock);
            visit("reduceProcessTime", &Barrier::reduceProcessTime);
        }

        friend bool operator==(const Barrier&, const Barrier&) = default;
    };

    struct FreeCash {
        std::int32_t diamondBonus = 0;    // diamonds of the free reward and of one reward ad
        std::int32_t watchAdLimited = 0;  // reward ads per series
        std::int32_t cooldownPerAds = 0;  // seconds of cooldown after the last ad of a series

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("diamondBonus", &FreeCash::diamondBonus);
            visit("watchAdLimited", &FreeCash::watchAdLimited);
            visit("cooldownPerAds", &FreeCash::cooldownPerAds);
        }

        friend bool operator==(const FreeCash&, const FreeCash&) = default;
    };

    // How often the player may watch an advert for one reward.
    struct AdLimit {
        std::int32_t cooldown = 0;  // seconds after one advert before the next
        std::int32_t dailyCap = 0;  // adverts per local day

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("cooldown", &AdLimit::cooldown);
            visit("dailyCap", &AdLimit::dailyCap);
        }

        friend bool operator==(const AdLimit&, const AdLimit&) = default;
    };

    // The stand-in adverts and the limits of every reward that one earns.
    struct Ads {
        std::int32_t advertDuration = 0;  // seconds an advert plays before its reward
        AdLimit incomeBoost;
        AdLimit freeHire;
        AdLimit barrierCut;
        AdLimit diamonds;
        AdLimit fullSale;
        AdLimit offlineDouble;

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("advertDuration", &Ads::advertDuration);
            visit("incomeBoost", &Ads::incomeBoost);
            visit("freeHire", &Ads::freeHire);
            visit("barrierCut", &Ads::barrierCut);
            visit("diamonds", &Ads::diamonds);
            visit("fullSale", &Ads::fullSale);
            visit("offlineDouble", &Ads::offlineDouble);
        }

        const AdLimit& Of(AdReward reward) const;

        friend bool operator==(const Ads&, const Ads&) = default;
    };

    struct SkillRate {
        std::int32_t rate = 0;
        ManagerSkill skill = ManagerSkill::UpgradeCost;
        std::string enableSprite;
        std::string disableSprite;

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("rate", &SkillRate::rate);
            visit("skill", &SkillRate::skill);
            visit("enableSprite", &SkillRate::enableSprite);
            visit("disableSprite", &SkillRate::disableSprite);
        }

        friend bool operator==(const SkillRate&, const SkillRate&) = default;
    };

    struct ExperienceRate {
        std::int32_t rate = 0;
        std::string avatar;
        engine::Color textColor;
        engine::Color borderColor;
        Experience experience = Experience::Junior;

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("rate", &ExperienceRate::rate);
            visit("avatar", &ExperienceRate::avatar);
            visit("textColor", &ExperienceRate::textColor);
            visit("borderColor", &ExperienceRate::borderColor);
            visit("experience", &ExperienceRate::experience);
        }

        friend bool operator==(const ExperienceRate&, const ExperienceRate&) = default;
    };

    struct SkillEffective {
        std::int32_t effective = 0;  // strength while active
        std::int32_t cooldown = 0;   // seconds of cooldown after the skill ends
        std::int32_t remaining = 0;  // seconds the skill stays active
        ManagerSkill skill = ManagerSkill::UpgradeCost;
        Experience experience = Experience::Junior;

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("effective", &SkillEffective::effective);
            visit("cooldown", &SkillEffective::cooldown);
            visit("remaining", &SkillEffective::remaining);
            visit("skill", &SkillEffective::skill);
            visit("experience", &SkillEffective::experience);
        }

        friend bool operator==(const SkillEffective&, const SkillEffective&) = default;
    };

    General general;
    Boost boost;
    Kitchen kitchen;
    Elevator elevator;
    Restaurant restaurant;
    FreeCash freeCash;
    Ads ads;
    std::vector<Barrier> barrier;
    std::vector<SkillRate> skillRate;
    std::vector<ExperienceRate> experienceRate;
    std::vector<SkillEffective> skillEffective;
    ShopCatalog shop;  // the shop's products

    template <class Visit>
    static void Fields(Visit&& visit) {
        visit("general", &Configuration::general);
        visit("boost", &Configuration::boost);
        visit("kitchen", &Configuration::kitchen);
        visit("elevator", &Configuration::elevator);
        visit("restaurant", &Configuration::restaurant);
        visit("freeCash", &Configuration::freeCash);
        visit("ads", &Configuration::ads);
        visit("barrier", &Configuration::barrier);
        visit("skillRate", &Configuration::skillRate);
        visit("experienceRate", &Configuration::experienceRate);
        visit("skillEffective", &Configuration::skillEffective);
        visit("shop", &Configuration::shop);
    }

    friend bool operator==(const Configuration&, const Configuration&) = default;

    // Reads a configuration from JSON text. Every member must be present with the right type and
    // no other member may appear; on failure the result is empty and `error` names the first
    // offending member by its path, e.g. "kitchen.bonus[3].level: expected an integer".
    // Colours are arrays [r, g, b, a]; enumerations are their integer values.
    // Reading does not check the rules of Validate().
    static std::optional<Configuration> FromJson(std::string_view text, std::string& error);

    // Reads the file at `path` with FromJson; an unreadable file is an error naming the path.
    static std::optional<Configuration> FromFile(const std::string& path, std::string& error);

    // The record as JSON text in the form FromJson reads, members in declaration order.
    std::string ToJson() const;

    // The rules of the fields themselves (ConfigurationValidator). Returns one text per broken
    // rule, each starting with the path of the field it concerns; empty when the fields are sound.
    // The figures the rules compute from them are checked by ConfigurationCheck, which also loads
    // a file.
    std::vector<std::string> Validate() const;

    // How many barriers stand below `maxFloor` floors with one every `barrierStep` floors:
    // a barrier stands at every positive multiple of the step that is below the floor limit.
    static std::int32_t BarrierCount(std::int32_t maxFloor, std::int32_t barrierStep);
};

}  // namespace game
