/*
 * Checks the game's rules for prices, affordable levels, milestones, production figures and the
 * drawing of managers. Most tests use a small hand-made tuning whose results can be worked out on
 * paper; two load the shipped configuration as well. The rules object reads the tuning and the
 * random source through pointers, so a test can change the fixture's configuration in place and
 * the next call sees it. Affordable levels are compared with a slow walk along the price series,
 * and draws are judged by counting the outcomes of many managers from a fixed seed.
 */
#include "game/rules/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/chain/ChainConstants.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/rules/RulesConstants.h"

namespace game {
namespace {

using rules::kNoneLast;
using rules::kNoneNext;

constexpr Location kStations[] = {Location::Kitchen, Location::Elevator, Location::Restaurant};
// A value outside the three stations, used to reach the answers the rules give for a location they
// do not know.
const Location kUnknownLocation = static_cast<Location>(7);

// A small tuning whose numbers are easy to follow by hand.
Configuration Fixture() {
    Configuration c;
    c.general.dataName = "fixture";
    c.general.baseInstantCoin = 500;
    c.general.instantCoinTime = 10;

    auto& k = c.kitchen;
    k.maxLevel = 50;
    k.maxFloor = 12;
    k.barrierStep = 5;
    k.baseUnlockPrice = 100;
    k.baseManagerPrice = 1000;
    k.minSuperCashUnlock = 5;
    k.maxSuperCashUnlock = 50;
    k.baseCookingTime = 4.0f;
    k.baseWalkingSpeed = 100.0f;
    k.hireManagerFactor = 1.5f;
    k.unlockPriceFactor = 2.0f;
    // The growth factors are percentages on top of 100: 10 means (10 + 100) / 100 = 1.1 per level.
    // The elevator's 20 gives 1.2 and the restaurant's 15 gives 1.15.
    k.upgradePriceFactor = 10.0f;  // ratio 1.1
    k.upgradeBonusFactor = 5.0f;
    k.unlockBarrierFactor = 3.0f;
    k.transporterCapacityFactor = 1.5f;
    k.bonusTransporterLevel = {30, 10, 20};  // out of order on purpose
    // Each pair is a level and the diamonds paid for reaching it.
    k.bonus = {{10, 1}, {20, 2}, {30, 4}};

    auto& e = c.elevator;
    e.maxLevel = 40;
    e.baseManagerPrice = 2000;
    e.baseUpgradePrice = 50;
    e.loadFactor = 100.0f;
    e.baseLoadingTime = 2.0f;
    e.baseMovementSpeed = 100.0f;
    e.hireManagerFactor = 2.0f;
    e.upgradePriceFactor = 20.0f;
    e.movementSpeedFactor = 0.333f;
    e.upgradeLoadBonusFactor = 10.0f;
    e.bonus = {{5, 1}, {15, 3}};

    auto& r = c.restaurant;
    r.maxLevel = 45;
    r.baseManagerPrice = 3000;
    r.baseUpgradePrice = 60;
    r.baseLoadingTime = 3.0f;
    r.baseWalkingSpeed = 120.0f;
    r.loadFactor = 150.0f;
    r.hireManagerFactor = 3.0f;
    r.upgradePriceFactor = 15.0f;
    r.upgradeLoadBonusFactor = 10.0f;
    r.bonusWaiterLevel = {25};
    r.bonus = {{25, 5}};

    // Entries follow the enum's numeric order and have equal weights. The picture names carry the
    // number, so on5 must belong to the skill whose value is 5.
    for (std::int32_t s = 0; s < kManagerSkillCount; ++s) {
        c.skillRate.push_back(
            {10, static_cast<ManagerSkill>(s), "on" + std::to_string(s), "off" + std::to_string(s)});
    }
    for (std::int32_t x = 0; x < kExperienceCount; ++x) {
        // Quarters are exact in binary, so colours can be compared for equality. The text colour
        // uses the red channel and the border colour the green one, so a mix-up of the two would
        // show.
        const float f = static_cast<float>(x) / 4.0f;
        c.experienceRate.push_back(
            {10, "avatar" + std::to_string(x), {f, 0, 0, 1}, {0, f, 0, 1}, static_cast<Experience>(x)});
    }
    // The numbers in an entry are strength, cooldown and duration, in that order: 3, 600 and 60
    // for the expert's cooking speed.
    c.skillEffective = {{3, 600, 60, ManagerSkill::CookingSpeed, Experience::Expert},
                        {25, 500, 90, ManagerSkill::UpgradeCost, Experience::Senior}};
    return c;
}

class GameProcessTest : public ::testing::Test {
  protected:
    void SetUp() override { Use(configuration); }
    // Only the address is kept, so the configuration passed in must live as long as the rules use
    // it. Tests with a loaded asset hold it in a local until they end.
    void Use(const Configuration& c) {
        rules.configuration = &c;
        rules.random = &random;
    }

    Configuration configuration = Fixture();
    // The fixed seed makes the draws repeat from run to run, so the count limits in the drawing
    // tests do not fail by chance.
    engine::Random random{12345};
    GameProcess rules;
};

TEST_F(GameProcessTest, InstantCashIsIdleIncomeOverTimeOrTheBaseAmount) {
    // With no income, or a negative one, the base amount of 500 is paid; otherwise the income is
    // multiplied by the tuning's time of 10 and rounded.
    EXPECT_EQ(rules.GetInstantCash(0.0), 500.0);
    EXPECT_EQ(rules.GetInstantCash(-3.0), 500.0);
    EXPECT_EQ(rules.GetInstantCash(2.25), 22.0);  // 22.5 rounds to the even 22
    EXPECT_EQ(rules.GetInstantCash(2.35), 24.0);
}

TEST_F(GameProcessTest, FloorPriceTakesOneMoreBarrierFactorEveryStep) {
    struct Case {
        std::int32_t floor;
        double price;
    };
    // 100 * 2^floor * 3^(floor div 5)
    for (const Case& c :
         std::vector<Case>{{0, 100}, {1, 200}, {4, 1600}, {5, 9600}, {9, 153600}, {10, 921600}}) {
        // Floor 5 is the first to take the barrier factor: 100 * 32 * 3 = 9600. Floor 10 takes it
        // twice: 100 * 1024 * 9 = 921600.
        EXPECT_EQ(rules.GetFloorPrice(c.floor), c.price) << c.floor;
    }
}

TEST_F(GameProcessTest, DiamondPriceOfAFloorIsClampedAndZeroIdleGivesTheMinimum) {
    struct Case {
        double idleCash;
        std::int32_t diamonds;
    };
    const std::vector<Case> cases = {
        {0.0, 5},     // 100 / 0 is infinite, converted to the smallest int, clamped up
        {-1.0, 5},    // negative: below the minimum
        {1e12, 5},    // huge income: a fraction of a diamond
        {0.2, 8},     // 100 / 0.2 / 60 = 8.33
        {0.001, 50},  // tiny income: above the maximum
        {std::numeric_limits<double>::quiet_NaN(), 5},
    };
    for (const Case& c : cases) {
        // With a second argument the call gives a price in diamonds and not in cash: the cash
        // price divided by the income and by 60, cut to a whole number and held within 5 and 50.
        // For 0.001 that is about 1666, held to 50.
        EXPECT_EQ(rules.GetFloorPrice(0, c.idleCash), c.diamonds) << c.idleCash;
    }
    configuration.kitchen.minSuperCashUnlock = 20;
    configuration.kitchen.maxSuperCashUnlock = 10;  // crossed: the minimum wins
    // The raw price of about 1666 is cut to the maximum of 10 and then raised to the minimum of
    // 20, so the minimum has to be applied last. std::clamp is undefined when its limits are
    // crossed.
    EXPECT_EQ(rules.GetFloorPrice(0, 0.001), 20);
    EXPECT_EQ(rules.GetFloorPrice(0, 1e12), 20);
}

TEST_F(GameProcessTest, UpgradePriceIsTheRoundedGeometricSumLessTheDiscount) {
    // Zero levels cost nothing, and neither does anything at a discount of 100 percent.
    EXPECT_EQ(rules.GetUpgradePrice(7, 0, 0, Location::Elevator, 0), 0.0);
    EXPECT_EQ(rules.GetUpgradePrice(7, 5, 100, Location::Restaurant, 0), 0.0);
    for (Location location : kStations) {
        for (std::int32_t level : {1, 2, 17}) {
            for (std::int32_t step : {1, 3, 10}) {
                // The price of several levels asked for in one call, to be compared with the same
                // levels bought one at a time.
                const double price = rules.GetUpgradePrice(level, step, 0, location, 3);
                double sum = 0.0;
                for (std::int32_t i = level; i < level + step; ++i) {
                    sum += rules.GetUpgradePrice(i, 1, 0, location, 3);
                }
                // Each single price is rounded on its own, so the two differ by rounding only.
                EXPECT_NEAR(price, sum, 0.5 * (step + 1))
                    << static_cast<int>(location) << " " << level << " " << step;
                // However many levels are bought, the total is a whole number.
                EXPECT_EQ(price, std::nearbyint(price));
            }
        }
    }
    // A kitchen's series starts from its floor's price: 1600 * 1.1 for floor 4 at level 1.
    EXPECT_EQ(rules.GetUpgradePrice(1, 1, 0, Location::Kitchen, 4), 1760.0);
    // The discount is a percentage taken off the price: 1760 less 25 percent is 1320.
    EXPECT_EQ(rules.GetUpgradePrice(1, 1, 25, Location::Kitchen, 4), 1320.0);
    EXPECT_EQ(rules.GetUpgradePrice(1, 1, 0, kUnknownLocation, 0), rules::kFallbackUpgradePrice);
}

// The largest n whose total price does not exceed the cash, found by walking the price series.
std::int32_t AffordableByWalking(const GameProcess& rules, double cash, std::int32_t reduce,
                                 std::int32_t level, Location location, std::int32_t floor) {
    // Asks for the total of n + 1 levels each time and does not add up single prices, because
    // those are rounded one by one and their sum can differ from the real total. The walk stops at
    // the station's maximum level or at the first total above the cash; a total equal to the cash
    // is still affordable.
    std::int32_t n = 0;
    while (level + n < rules.GetMaxLevel(location) &&
           rules.GetUpgradePrice(level, n + 1, reduce, location, floor) <= cash) {
        ++n;
    }
    return n;
}

// Checks the affordable levels against the walked series at the exact price of every count,
// one step below and above it, for every level of every station.
void CheckAffordableLevels(const GameProcess& rules, std::int32_t floor, int& checked) {
    for (Location location : kStations) {
        const std::int32_t maxLevel = rules.GetMaxLevel(location);
        for (std::int32_t level = 1; level <= maxLevel; ++level) {
            for (std::int32_t reduce : {0, 30}) {
                // Goes one level past what is left to buy. At level 49 of 50 the loop also tries
                // the price of two levels, and the answer must stay at one.
                for (std::int32_t n = 1; n <= std::min(12, maxLevel - level + 1); ++n) {
                    const double price = rules.GetUpgradePrice(level, n, reduce, location, floor);
                    // The neighbouring doubles lie on either side of the exact price, so an answer
                    // that is off by a rounding error at the boundary is caught. The steps of 1
                    // test the same boundary from further away.
                    for (double cash : {price, std::nextafter(price, 0.0), std::nextafter(price, 1e300),
                                        price - 1, price + 1}) {
                        // A failed ASSERT leaves only this helper, which is why it returns void.
                        // The caller's loop still goes on to the next floor.
                        ASSERT_EQ(rules.GetMaxUpgradeLevel(cash, reduce, level, location, floor),
                                  AffordableByWalking(rules, cash, reduce, level, location, floor))
                            << "location " << static_cast<int>(location) << " level " << level << " reduce "
                            << reduce << " cash " << cash;
                        ++checked;
                    }
                }
            }
        }
    }
}

TEST_F(GameProcessTest, AffordableLevelsMatchTheSummedPriceSeriesAtEveryBoundary) {
    int checked = 0;
    for (std::int32_t floor : {0, 4, 11}) {
        CheckAffordableLevels(rules, floor, checked);
    }
    std::string error;
    const auto asset =
        Configuration::FromFile(std::string(STOCKPOT_ASSETS_DIR) + "/configuration.json", error);
    ASSERT_TRUE(asset) << error;
    // From here the rules read the shipped tuning; asset stays alive until the test ends.
    Use(*asset);
    for (std::int32_t floor : {0, 13, 29}) {
        CheckAffordableLevels(rules, floor, checked);
    }
    // Guards against loops that quietly check nothing. The fixture's tuning gives 14220 checks a
    // floor, 42660 for its three floors, so the shipped tuning has to supply the rest.
    EXPECT_GT(checked, 100000);
}

TEST_F(GameProcessTest, AffordableLevelsAtTheEdges) {
    const double next = rules.GetUpgradePrice(10, 1, 0, Location::Kitchen, 0);
    // One unit short of the next price buys nothing, while the exact price on the next line buys
    // one level.
    EXPECT_EQ(rules.GetMaxUpgradeLevel(next - 1, 0, 10, Location::Kitchen, 0), 0);
    EXPECT_EQ(rules.GetMaxUpgradeLevel(next, 0, 10, Location::Kitchen, 0), 1);
    EXPECT_EQ(rules.GetMaxUpgradeLevel(0.0, 0, 10, Location::Kitchen, 0), 0);
    EXPECT_EQ(rules.GetMaxUpgradeLevel(-5.0, 0, 10, Location::Kitchen, 0), 0);
    // Unlimited cash buys only up to the maximum: 50 - 10 = 40 kitchen levels, and 40 - 10 = 30
    // for the elevator, even with infinite cash.
    EXPECT_EQ(rules.GetMaxUpgradeLevel(1e300, 0, 10, Location::Kitchen, 0), 40);
    EXPECT_EQ(rules.GetMaxUpgradeLevel(std::numeric_limits<double>::infinity(), 0, 10, Location::Elevator, 0),
              30);
    // At or past the maximum nothing is left to buy, whatever the cash.
    for (double cash : {0.0, 1.0, 1e300}) {
        EXPECT_EQ(rules.GetMaxUpgradeLevel(cash, 0, 50, Location::Kitchen, 0), 0);
        EXPECT_EQ(rules.GetMaxUpgradeLevel(cash, 0, 60, Location::Kitchen, 0), 0);
    }
    // A full discount makes every level free: all are affordable, even with no cash.
    EXPECT_EQ(rules.GetMaxUpgradeLevel(0.0, 100, 10, Location::Restaurant, 0), 35);
    EXPECT_EQ(rules.GetMaxUpgradeLevel(5.0, 100, 10, Location::Restaurant, 0), 35);
    EXPECT_EQ(rules.GetMaxUpgradeLevel(1e300, 0, 1, kUnknownLocation, 0), 0);
}

TEST_F(GameProcessTest, MilestoneLookupsAtTheBoundaries) {
    struct Case {
        std::int32_t level, next, last;
    };
    // Kitchen milestones at 10, 20 and 30.
    const std::vector<Case> cases = {
        {1, 10, kNoneLast},
        {9, 10, kNoneLast},
        {10, 20, 10},
        {19, 20, 10},
        {20, 30, 20},
        {29, 30, 20},
        {30, kNoneNext, kNoneLast},
        {45, kNoneNext, kNoneLast},
    };
    // The next milestone must lie above the level, while the last one may equal it: level 10 gives
    // 20 and 10. From the final milestone on, both look-ups answer none, so level 30 does not
    // report 30 as its last.
    for (const Case& c : cases) {
        EXPECT_EQ(rules.GetNextBonusAtLevel(c.level, Location::Kitchen), c.next) << c.level;
        EXPECT_EQ(rules.GetLastBonusAtLevel(c.level, Location::Kitchen), c.last) << c.level;
    }
    // One milestone only: below it there is none before, at it none after.
    EXPECT_EQ(rules.GetNextBonusAtLevel(24, Location::Restaurant), 25);
    EXPECT_EQ(rules.GetLastBonusAtLevel(24, Location::Restaurant), kNoneLast);
    // The only milestone is also the final one, so reaching it gives none here as well.
    EXPECT_EQ(rules.GetLastBonusAtLevel(25, Location::Restaurant), kNoneLast);
    // Without milestones (a broken tuning) the look-ups say there are none.
    configuration.elevator.bonus.clear();
    EXPECT_EQ(rules.GetNextBonusAtLevel(3, Location::Elevator), kNoneNext);
    EXPECT_EQ(rules.GetLastBonusAtLevel(3, Location::Elevator), kNoneLast);
    // With no milestones in the tuning, a climb from level 1 to 30 pays nothing.
    EXPECT_EQ(rules.GetDiamondBonus(30, 1, Location::Elevator), 0);
    EXPECT_EQ(rules.GetNextBonusAtLevel(3, kUnknownLocation), kNoneNext);
}

TEST_F(GameProcessTest, DiamondBonusPaysEachMilestonePassedOnce) {
    struct Case {
        std::int32_t from, to, diamonds;
    };
    // Kitchen milestones: 10 pays 1, 20 pays 2, 30 pays 4.
    const std::vector<Case> cases = {
        {5, 5, 0},
        {9, 10, 1},
        {10, 10, 0},
        {10, 11, 0},  // a milestone equal to the current level is not
                      // paid again
        {5, 25, 3},
        {1, 50, 7},
        {10, 30, 6},
        {29, 30, 4},
        {30, 40, 0},
        {31, 40, 0},
        {25, 15, 0},
    };
    for (const Case& c : cases) {
        // The new level comes first and the old one second. A milestone counts when it is above
        // the old level and not above the new one: from 10 to 30 pays 2 + 4 = 6, and a move
        // downwards pays nothing.
        EXPECT_EQ(rules.GetDiamondBonus(c.to, c.from, Location::Kitchen), c.diamonds)
            << c.from << "->" << c.to;
    }
}

TEST_F(GameProcessTest, TotalPerformanceIsCapacityPerCycle) {
    // Work 100 / 50 * 2 = 4 s, walk 2 * 50 / 100 = 1 s: 100 per 5 s.
    EXPECT_EQ(rules.GetTotalPerformance(2, 50.0f, 100.0f, 50.0, 100.0), 20.0);
    // Nothing to carry and nothing to do is no production, not 0 / 0.
    EXPECT_EQ(rules.GetTotalPerformance(1, 0.0f, 100.0f, 0.0, 0.0), 0.0);
}

TEST_F(GameProcessTest, KitchenFigures) {
    // The arguments are walking distance, floor, level and a multiplier. Working speed is the
    // capacity over the cooking time, 150 / 4 = 37.5, and the total is the capacity over cooking
    // time plus the walk there and back, about 25.2 before rounding.
    const KitchenProperties p = rules.GetKitchenProperties(100.0f, 0, 1, 1.0f);
    EXPECT_EQ(p.transporter, 1);
    EXPECT_EQ(p.walkingSpeed, 100.0f);
    EXPECT_EQ(p.transporterCapacity, 150.0);  // 100 * 1.5
    EXPECT_EQ(p.workingSpeed, 38.0);          // 37.5 rounds to the even 38
    EXPECT_EQ(p.totalExtraction, 25.0);       // 150 / (150 / 38 + 2 * 100 / 100)
    // A deeper floor follows its price, damped by 1.5 per floor.
    EXPECT_EQ(rules.GetKitchenProperties(100.0f, 2, 1, 1.0f).transporterCapacity, 267.0);  // 400 / 1.5
    // The multiplier scales the capacity directly: 150 * 2 = 300.
    EXPECT_EQ(rules.GetKitchenProperties(100.0f, 0, 1, 2.0f).transporterCapacity, 300.0);
}

TEST_F(GameProcessTest, CookAndWaiterCountsDoNotDependOnTheOrderOfTheirLevels) {
    struct Case {
        std::int32_t level, cooks;
    };
    // A kitchen starts with one cook and gains one for each listed level it has reached. At level
    // 20 the entries 10 and 20 count, which makes three, although 30 stands first in the list.
    for (const Case& c : std::vector<Case>{{9, 1}, {10, 2}, {19, 2}, {20, 3}, {29, 3}, {30, 4}, {50, 4}}) {
        EXPECT_EQ(rules.GetKitchenProperties(1.0f, 0, c.level, 1.0f).transporter, c.cooks) << c.level;
        std::vector<std::int32_t> sorted = configuration.kitchen.bonusTransporterLevel;
        std::sort(sorted.begin(), sorted.end());
        Configuration ordered = configuration;
        ordered.kitchen.bonusTransporterLevel = sorted;
        // A second rules object reads the same tuning with the levels sorted and must give the
        // same number. It gets no random source, as these figures draw nothing.
        GameProcess other;
        other.configuration = &ordered;
        EXPECT_EQ(other.GetKitchenProperties(1.0f, 0, c.level, 1.0f).transporter, c.cooks) << c.level;
    }
    EXPECT_EQ(rules.GetRestaurantProperties(1.0f, 24).waiter, 1);
    EXPECT_EQ(rules.GetRestaurantProperties(1.0f, 25).waiter, 2);
    configuration.kitchen.bonusTransporterLevel.clear();
    configuration.restaurant.bonusWaiterLevel.clear();
    // With the lists empty, the one cook and one waiter a station starts with remain, even at the
    // maximum level.
    EXPECT_EQ(rules.GetKitchenProperties(1.0f, 0, 50, 1.0f).transporter, 1);
    EXPECT_EQ(rules.GetRestaurantProperties(1.0f, 45).waiter, 1);
}

TEST_F(GameProcessTest, ElevatorAndRestaurantFigures) {
    const ElevatorProperties e = rules.GetElevatorProperties(200.0f, 1);
    EXPECT_EQ(e.load, 100.0);  // (100 + 100) / 100 * 50
    EXPECT_EQ(e.loadingSpeed, 50.0);
    // The speed grows by a fixed amount per level and not by a ratio: 100 + 7 * 0.333 = 102.331.
    EXPECT_FLOAT_EQ(rules.GetElevatorProperties(200.0f, 7).movementSpeed, 102.33f);  // 102.331 to two places
    EXPECT_EQ(rules.GetElevatorProperties(200.0f, 3).load, 121.0);                   // 100 * 1.1^2
    EXPECT_EQ(e.transportation, 17.0);  // 100 / (100 / 50 + 2 * 200 / 100.33) = 16.7
    const RestaurantProperties r = rules.GetRestaurantProperties(120.0f, 1);
    EXPECT_EQ(r.loadPerWaiter, 90.0);  // 150 / 100 * 60, no offset
    EXPECT_EQ(r.loadingSpeed, 30.0);
    EXPECT_EQ(r.walkingSpeed, 120.0f);
    // The restaurant's cycle counts the loading time twice, 6 s, plus a walk of 2 s there and
    // back. The elevator's cycle above counts its loading time once.
    EXPECT_EQ(r.transportation, 11.0);  // 90 / (2 * 90 / 30 + 2 * 120 / 120) = 11.25
}

TEST_F(GameProcessTest, ManagerPriceGrowsWithEveryHire) {
    struct Case {
        std::int32_t count;
        Location location;
        double price;
    };
    const std::vector<Case> cases = {
        {0, Location::Kitchen, 1000},
        {1, Location::Kitchen, 1500},
        {2, Location::Kitchen, 2250},
        {3, Location::Kitchen, 3375},
        {0, Location::Elevator, 2000},
        {4, Location::Elevator, 32000},
        {0, Location::Restaurant, 3000},
        {2, Location::Restaurant, 27000},
        {3, kUnknownLocation, rules::kFallbackManagerPrice},
    };
    for (const Case& c : cases) {
        // The base price is multiplied by the station's hire factor once for each manager already
        // hired: 2000 * 2^4 = 32000 for a fifth elevator manager. An unknown location gives the
        // fallback price.
        EXPECT_EQ(rules.GetManagerPrice(c.count, c.location), c.price) << c.count;
    }
    configuration.kitchen.baseManagerPrice = 5;
    EXPECT_EQ(rules.GetManagerPrice(1, Location::Kitchen), 8.0);   // 7.5 rounds to the even 8
    EXPECT_EQ(rules.GetManagerPrice(3, Location::Kitchen), 17.0);  // 16.875
}

TEST_F(GameProcessTest, SkillNumbersAndPicturesComeFromTheFirstMatchingEntry) {
    EXPECT_EQ(rules.GetManagerSkillDuration(Experience::Expert, ManagerSkill::CookingSpeed), 60);
    EXPECT_EQ(rules.GetManagerSkillCooldown(Experience::Expert, ManagerSkill::CookingSpeed), 600);
    EXPECT_EQ(rules.GetManagerSkillEffective(Experience::Expert, ManagerSkill::CookingSpeed), 3);
    EXPECT_EQ(rules.GetManagerSkillEffective(Experience::Senior, ManagerSkill::UpgradeCost), 25);
    // The colours and picture names follow from the fixture's index: Master is entry 3, so its red
    // is 3 / 4 = 0.75.
    EXPECT_EQ(rules.GetManagerTextColor(Experience::Master), (engine::Color{0.75f, 0, 0, 1}));
    EXPECT_EQ(rules.GetManagerBorderColor(Experience::Expert), (engine::Color{0, 0.5f, 0, 1}));
    EXPECT_EQ(rules.GetManagerAvatarSprite(Experience::Senior), "avatar1");
    EXPECT_EQ(rules.GetManagerSkillSprite(ManagerSkill::LoadExpansion, true), "on5");
    EXPECT_EQ(rules.GetManagerSkillSprite(ManagerSkill::LoadExpansion, false), "off5");
    // A second entry for the same pair goes to the end of the list and must not change the answer,
    // since the search stops at the first match.
    configuration.skillEffective.push_back({9, 9, 9, ManagerSkill::CookingSpeed, Experience::Expert});
    EXPECT_EQ(rules.GetManagerSkillEffective(Experience::Expert, ManagerSkill::CookingSpeed), 3);
}

TEST_F(GameProcessTest, MissingEntriesGiveZerosTransparentBlackAndNoPicture) {
    // A pair that is not in the list: a manager with no activity, cooldown or strength.
    EXPECT_EQ(rules.GetManagerSkillDuration(Experience::Junior, ManagerSkill::CookingSpeed), 0);
    EXPECT_EQ(rules.GetManagerSkillCooldown(Experience::Junior, ManagerSkill::CookingSpeed), 0);
    EXPECT_EQ(rules.GetManagerSkillEffective(Experience::Junior, ManagerSkill::CookingSpeed), 0);
    // With both lists empty the look-ups still have to return something: a default colour or an
    // empty name.
    configuration.experienceRate.clear();
    configuration.skillRate.clear();
    EXPECT_EQ(rules.GetManagerTextColor(Experience::Senior), engine::Color{});
    EXPECT_EQ(rules.GetManagerBorderColor(Experience::Senior), engine::Color{});
    EXPECT_EQ(rules.GetManagerAvatarSprite(Experience::Senior), "");
    EXPECT_EQ(rules.GetManagerSkillSprite(ManagerSkill::WalkingSpeed, true), "");
    EXPECT_EQ(rules.GetManagerSkillSprite(ManagerSkill::WalkingSpeed, false), "");
}

TEST_F(GameProcessTest, NewManagerIsFreshWithTheGivenPriceAndLocation) {
    // The price and the location are handed through unchanged, while skill and grade are drawn.
    // The checks below cover the fields that must start out the same for any new manager.
    const ManagerProfile p = rules.GetManagerProfile(Location::Restaurant, 1234.5, false);
    EXPECT_EQ(p.price, 1234.5);
    EXPECT_EQ(p.location, Location::Restaurant);
    EXPECT_FALSE(p.assign);
    EXPECT_EQ(p.kitchenFloor, 0);
    EXPECT_EQ(p.remainingTime, 0);
    EXPECT_EQ(p.state, ManagerState::Ready);
    EXPECT_EQ(p.lastActive, "");
}

TEST_F(GameProcessTest, DrawnSkillsAlwaysActWhereTheManagerWorks) {
    for (Location location : kStations) {
        std::map<ManagerSkill, int> seen;
        for (int i = 0; i < 3000; ++i) {
            const ManagerSkill skill = rules.GetManagerProfile(location, 1.0, false).skill;
            ASSERT_TRUE(SkillActsAt(skill, location))
                << static_cast<int>(skill) << " at " << static_cast<int>(location);
            ++seen[skill];
        }
        // Every acting skill does come up.
        for (std::int32_t s = 0; s < kManagerSkillCount; ++s) {
            const auto skill = static_cast<ManagerSkill>(s);
            // Works in both directions: a skill that acts here must have come up, and one that
            // does not must be absent. It uses count because operator[] would add the missing
            // skill to the map.
            EXPECT_EQ(seen.count(skill) > 0, SkillActsAt(skill, location))
                << s << " at " << static_cast<int>(location);
        }
    }
}

TEST_F(GameProcessTest, NoJuniorIsNeverDrawnWhenJuniorsAreLeftOut) {
    // Juniors now weigh 1000000 against 30 for the other grades together, so a draw that did not
    // leave them out would meet one almost at once.
    configuration.experienceRate[0].rate = 1000000;
    std::map<Experience, int> seen;
    for (int i = 0; i < 2000; ++i) {
        const Experience grade = rules.GetManagerProfile(Location::Kitchen, 1.0, true).experience;
        ASSERT_NE(grade, Experience::Junior);
        ++seen[grade];
    }
    // The three other grades still come up with juniors left out.
    EXPECT_EQ(seen.size(), 3u);
    int juniors = 0;
    for (int i = 0; i < 200; ++i) {
        juniors += rules.GetManagerProfile(Location::Kitchen, 1.0, false).experience == Experience::Junior;
    }
    // The same weights with juniors allowed give almost only juniors, which shows that the flag,
    // and not the tuning, kept them away above.
    EXPECT_GT(juniors, 190);
}

TEST_F(GameProcessTest, WeightZeroEntriesComeUpOnlyAsTheFirstEntryOnADrawOfZero) {
    // Draws g in [0, 10): g = 0 stops at the first entry whatever its weight; the second entry,
    // also of weight 0, is passed by every draw.
    configuration.skillRate = {{0, ManagerSkill::CookingSpeed, "", ""},
                               {0, ManagerSkill::WalkingSpeed, "", ""},
                               {10, ManagerSkill::UpgradeCost, "", ""}};
    // The running sums of the weights are 0, 0 and 10. Of the ten possible draws, 0 stops at the
    // first entry and 1 to 9 at the third, so about 300 and 2700 of the 3000 managers are
    // expected. The limits of 200 and 2400 leave room for chance.
    std::map<ManagerSkill, int> seen;
    for (int i = 0; i < 3000; ++i) {
        ++seen[rules.GetManagerProfile(Location::Kitchen, 1.0, false).skill];
    }
    EXPECT_EQ(seen[ManagerSkill::WalkingSpeed], 0);
    EXPECT_GT(seen[ManagerSkill::CookingSpeed], 200);  // about one draw in ten
    EXPECT_GT(seen[ManagerSkill::UpgradeCost], 2400);
}

TEST_F(GameProcessTest, WalksCompareWithLessOrEqual) {
    // With weights 1 and 1, g is 0 or 1 and both stop at the first entry.
    configuration.skillRate = {{1, ManagerSkill::UpgradeCost, "", ""},
                               {1, ManagerSkill::WalkingSpeed, "", ""}};
    configuration.experienceRate = {{1, "", {}, {}, Experience::Junior}, {1, "", {}, {}, Experience::Senior}};
    // The running sums are 1 and 2, and a draw stops at the first sum it does not exceed. The
    // second entry would need a draw of 2, which does not occur, so the first must win on all 200
    // rounds for both skill and grade.
    for (int i = 0; i < 200; ++i) {
        const ManagerProfile p = rules.GetManagerProfile(Location::Kitchen, 1.0, false);
        ASSERT_EQ(p.skill, ManagerSkill::UpgradeCost);
        ASSERT_EQ(p.experience, Experience::Junior);
    }
}

TEST_F(GameProcessTest, ADrawWithNoActingSkillEndsWithTheDiscount) {
    // Only cooks' skills: an elevator manager could never be drawn; the draw must still end.
    configuration.skillRate = {{5, ManagerSkill::CookingSpeed, "", ""},
                               {5, ManagerSkill::WalkingSpeed, "", ""}};
    // UpgradeCost is not in the list at all; it is the answer that ends a search which could not
    // succeed.
    EXPECT_EQ(rules.GetManagerProfile(Location::Elevator, 1.0, false).skill, ManagerSkill::UpgradeCost);
    EXPECT_EQ(rules.GetManagerProfile(Location::Kitchen, 1.0, false).location, Location::Kitchen);
}

// The shipped tuning plays as intended: the first floor is affordable at once, the first trip
// of its cook pays for a first upgrade, and prices grow faster per level than what they buy.
TEST_F(GameProcessTest, ShippedTuningOpensWellAndPricesOutgrowOutput) {
    std::string error;
    // Goes through ConfigurationCheck, so the shipped file must also be accepted by that loader
    // before its numbers are looked at.
    const auto asset =
        ConfigurationCheck::Load(std::string(STOCKPOT_ASSETS_DIR) + "/configuration.json", error);
    ASSERT_TRUE(asset) << error;
    Use(*asset);
    EXPECT_GE(asset->general.startCash, rules.GetFloorPrice(0));
    const double firstTrip =
        rules.GetKitchenProperties(300.0f, 0, kKitchenStartLevel, chain::kKitchenMultiplier)
            .transporterCapacity;
    // Only the cheapest of the three first upgrades has to be within reach, so a tuning may make
    // one or two stations dearer without failing here.
    const double cheapest = std::min({rules.GetUpgradePrice(kStartLevel, 1, 0, Location::Kitchen, 0),
                                      rules.GetUpgradePrice(kStartLevel, 1, 0, Location::Elevator, 0),
                                      rules.GetUpgradePrice(kStartLevel, 1, 0, Location::Restaurant, 0)});
    EXPECT_LE(cheapest, firstTrip);
    // Turns a percentage factor into growth per level, as the rules do: 10 becomes 1.1. The checks
    // below need the price to grow faster than the capacity it buys, so an upgrade takes longer to
    // pay back as the level rises.
    const auto ratio = [](float factor) { return (factor + 100.0f) / 100.0f; };
    EXPECT_GT(ratio(asset->kitchen.upgradePriceFactor), ratio(asset->kitchen.upgradeBonusFactor));
    EXPECT_GT(ratio(asset->elevator.upgradePriceFactor), ratio(asset->elevator.upgradeLoadBonusFactor));
    EXPECT_GT(ratio(asset->restaurant.upgradePriceFactor), ratio(asset->restaurant.upgradeLoadBonusFactor));
    // A new floor costs more per unit of output than the one before it.
    EXPECT_GT(asset->kitchen.transporterCapacityFactor, 1.0f);
}

}  // namespace
}  // namespace game
