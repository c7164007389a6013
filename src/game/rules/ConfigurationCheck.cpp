/*
 * Judges a game configuration by the figures it leads to, not only by its single values. Figures
 * points the game's own rule formulas at the configuration, works out the values at the first and
 * highest levels of each station, and collects a line for each rule that fails. Broken puts the
 * configuration's own Validate results before those lines, and Load hands Broken to the file
 * loader as its check. Each station's figures are computed only when the inputs they rest on are
 * usable.
 */
#include "game/rules/ConfigurationCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/NumberText.h"
#include "game/data/AuthoredFile.h"
#include "game/data/DataConstants.h"
#include "game/data/Enumerations.h"
#include "game/rules/GameProcess.h"
#include "game/rules/RulesConstants.h"

namespace game {

namespace {

// A number in a report: integers in full, floats and doubles with the fewest digits that read
// back as the same value.
template <typename T>
std::string Text(T v) {
    // ToChars works on a plain character range and returns its end, so the string is built from
    // the two pointers and needs no terminating zero.
    char buffer[64];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// Collects the broken rules, each as "path: rule".
struct Checker {
    std::vector<std::string> broken;

    // A failed rule is recorded and the check goes on, so one run can report several problems.
    void Require(bool ok, const std::string& path, const std::string& rule) {
        if (!ok) {
            broken.push_back(path + ": " + rule);
        }
    }
};

}  // namespace

std::vector<std::string> ConfigurationCheck::Figures(const Configuration& c) {
    Checker check;
    GameProcess rules;
    // The rules object borrows the configuration by pointer; both are used only within this call.
    // The local name does not hide the namespace: before "::" the compiler looks only for
    // namespaces and types, so rules::kPriceGA still resolves.
    rules.configuration = &c;
    const auto& k = c.kitchen;
    const auto& e = c.elevator;
    const auto& r = c.restaurant;

    // Guards the formulas below, and the division by barrierStep. When it is false the kitchen
    // figures are skipped without a line from here. A NaN fails its comparison and so skips them
    // too. The capacity growth ratio may be exactly 1 (no growth), while the price ratio must be
    // above 1.
    const bool kitchenSound = k.maxLevel >= kKitchenStartLevel && k.maxFloor >= 1 && k.barrierStep > 0 &&
                              k.baseUnlockPrice > 0 && k.baseCookingTime > 0 && k.unlockPriceFactor > 0 &&
                              k.unlockBarrierFactor > 0 && k.transporterCapacityFactor > 0 &&
                              (k.upgradeBonusFactor + rules::kCapacityGA) / rules::kCapacityGB >= 1.0f &&
                              (k.upgradePriceFactor + rules::kPriceGA) / rules::kPriceGB > 1.0f;
    if (kitchenSound) {
        // Along the floors the capacity changes by a constant ratio per floor and a jump at each
        // barrier, so its least and greatest values lie at the first or last floor of the first,
        // the last full or the last block of floors between barriers.
        const std::int32_t last = k.maxFloor - 1;
        // Integer division rounds down to the first floor of the last block. With 30 floors and a
        // step of 5, last is 29 and lastBlock 25, giving the candidates 0, 4, 24, 25 and 29.
        const std::int32_t lastBlock = last / k.barrierStep * k.barrierStep;
        const std::int32_t candidates[] = {0, k.barrierStep - 1, lastBlock - 1, lastBlock, last};
        // Each figure is reported once, for the first floor where it fails.
        bool slow = false;
        bool capacityOverflows = false;
        bool pricesOverflow = false;
        for (std::int32_t floor : candidates) {
            // With few floors some candidates fall outside the range: 3 floors and a step of 5
            // give 0, 4, -1, 0 and 2, clamped to 0, 2, 0, 0 and 2. Repeats do no harm, since each
            // figure is reported once.
            floor = std::clamp(floor, 0, last);
            const KitchenProperties start =
                rules.GetKitchenProperties(0.0f, floor, kKitchenStartLevel, rules::kKitchenMultiplier);
            // Written as a negated "at least 1" so that a NaN, which fails every such comparison,
            // is reported as well.
            if (!slow && !(start.transporterCapacity >= 1.0 && start.workingSpeed >= 1.0)) {
                slow = true;
                check.Require(false, "kitchen",
                              "a cook on floor " + Text(floor) + " at the first level carries " +
                                  Text(start.transporterCapacity) + " and cooks " + Text(start.workingSpeed) +
                                  " per second; both must be at least 1 or the cooks never finish");
            }
            const KitchenProperties top =
                rules.GetKitchenProperties(0.0f, floor, k.maxLevel, rules::kKitchenMultiplier);
            if (!capacityOverflows && !std::isfinite(top.transporterCapacity)) {
                capacityOverflows = true;
                check.Require(
                    false, "kitchen",
                    "a cook's capacity on floor " + Text(floor) + " at the highest level overflows");
            }
            // Prices the whole climb in one call: the second argument is the number of levels to
            // buy, so a start level of 1 and a maximum of 100 would ask for 99. An infinite or NaN
            // total counts as overflow.
            const double series = rules.GetUpgradePrice(kKitchenStartLevel, k.maxLevel - kKitchenStartLevel,
                                                        0, Location::Kitchen, floor);
            if (!pricesOverflow && !std::isfinite(series)) {
                pricesOverflow = true;
                check.Require(
                    false, "kitchen",
                    "the upgrade prices of floor " + Text(floor) + " overflow before the highest level");
            }
        }
        check.Require(std::isfinite(rules.GetFloorPrice(last)), "kitchen",
                      "the price of the last floor overflows");
    }

    // The same kind of guard for the elevator. movementSpeedFactor is left out on purpose of the
    // conditions, because its effect is tested below through the speeds at both ends.
    const bool elevatorSound =
        e.maxLevel >= kStartLevel && e.baseUpgradePrice > 0 && e.baseLoadingTime > 0 &&
        e.baseMovementSpeed > 0 &&
        (e.upgradeLoadBonusFactor + rules::kElevatorGrowthGA) / rules::kElevatorGrowthGB >= 1.0f &&
        (e.upgradePriceFactor + rules::kPriceGA) / rules::kPriceGB > 1.0f;
    if (elevatorSound) {
        const ElevatorProperties start = rules.GetElevatorProperties(0.0f, kStartLevel);
        const ElevatorProperties top = rules.GetElevatorProperties(0.0f, e.maxLevel);
        check.Require(start.load >= 1.0 && start.loadingSpeed >= 1.0, "elevator",
                      "at the first level the elevator carries " + Text(start.load) + " and loads " +
                          Text(start.loadingSpeed) +
                          " per second; both must be at least 1 or it never finishes loading");
        // The speed changes linearly with the level, so it is positive throughout when it is at both ends.
        check.Require(start.movementSpeed > 0.0f && top.movementSpeed > 0.0f, "elevator.movementSpeedFactor",
                      "the movement speed must stay positive up to the highest level (first " +
                          Text(start.movementSpeed) + ", highest " + Text(top.movementSpeed) + ")");
        // The load and the upgrade total are checked apart, since they grow by different ratios
        // and either can overflow while the other stays finite.
        check.Require(std::isfinite(top.load), "elevator", "the load at the highest level overflows");
        check.Require(std::isfinite(rules.GetUpgradePrice(kStartLevel, e.maxLevel - kStartLevel, 0,
                                                          Location::Elevator, 0)),
                      "elevator", "the upgrade prices overflow before the highest level");
    }

    // The restaurant's guard has no movement speed condition, as none of the restaurant figures
    // checked below is a movement speed.
    const bool restaurantSound =
        r.maxLevel >= kStartLevel && r.baseUpgradePrice > 0 && r.baseLoadingTime > 0 &&
        (r.upgradeLoadBonusFactor + rules::kRestaurantGrowthGA) / rules::kRestaurantGrowthGB >= 1.0f &&
        (r.upgradePriceFactor + rules::kPriceGA) / rules::kPriceGB > 1.0f;
    if (restaurantSound) {
        const RestaurantProperties start = rules.GetRestaurantProperties(0.0f, kStartLevel);
        const RestaurantProperties top = rules.GetRestaurantProperties(0.0f, r.maxLevel);
        // Both figures share one rule, so the message gives both values and the reader can see
        // which one is below 1.
        check.Require(start.loadPerWaiter >= 1.0 && start.loadingSpeed >= 1.0, "restaurant",
                      "at the first level a waiter carries " + Text(start.loadPerWaiter) + " and loads " +
                          Text(start.loadingSpeed) +
                          " per second; both must be at least 1 or the waiters never finish loading");
        check.Require(std::isfinite(top.loadPerWaiter), "restaurant",
                      "the load at the highest level overflows");
        check.Require(std::isfinite(rules.GetUpgradePrice(kStartLevel, r.maxLevel - kStartLevel, 0,
                                                          Location::Restaurant, 0)),
                      "restaurant", "the upgrade prices overflow before the highest level");
    }
    return check.broken;
}

std::vector<std::string> ConfigurationCheck::Broken(const Configuration& configuration) {
    // Figures runs even when Validate has found faults, which is why it must guard its own inputs
    // and not count on validated ones. An empty result means that neither part found a broken
    // rule.
    std::vector<std::string> broken = configuration.Validate();
    std::vector<std::string> figures = Figures(configuration);
    broken.insert(broken.end(), figures.begin(), figures.end());
    return broken;
}

std::optional<Configuration> ConfigurationCheck::Load(const std::string& path, std::string& error) {
    // Broken is passed as a function for the loader to call on the configuration, so a loaded file
    // is held to the derived figures as well as to Validate. The loader's result is returned as it
    // is, and error is handed through to it.
    return AuthoredFile::Load<Configuration>(path, "configuration", ConfigurationCheck::Broken, error);
}

}  // namespace game
