/*
 * Tests the game's balance data in two stages: turning JSON text into a Configuration, where a
 * wrong member gives an error with its path, and checking the values, where each broken rule gives
 * a report of its own. The two fault tables take the shipped asset, make one change per case on a
 * fresh copy and compare the message. They therefore need the asset to be valid, and they rely on
 * some of its values and on the order of its lists. Changing the asset can mean changing the cases
 * too.
 */
#include "game/data/Configuration.h"
#include "game/rules/ConfigurationCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/TextFile.h"

namespace game {
namespace {

const std::string kAssetPath = std::string(STOCKPOT_ASSETS_DIR) + "/configuration.json";

// Gives an empty string when the asset cannot be read. Parsing that as JSON throws, so a test that
// uses it still fails instead of passing on nothing.
std::string AssetText() {
    return engine::TextFile::Read(kAssetPath).value_or("");
}

// A fatal assertion cannot be used in a function that returns a value, so a failed load is
// recorded here and the caller goes on with a default Configuration. When this expectation fails,
// later failures in the same test are likely to be its consequences.
Configuration Asset() {
    std::string error;
    auto configuration = Configuration::FromFile(kAssetPath, error);
    EXPECT_TRUE(configuration) << error;
    return configuration.value_or(Configuration{});
}

// Puts each report on its own line, both for failure messages and so that one search can cover the
// whole list.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line + "\n";
    }
    return out;
}

TEST(ConfigurationTest, ShippedAssetLoadsAndBreaksNoRule) {
    std::string error;
    // Load both reads the file and applies the rules, so a value here means that the asset passed
    // both stages.
    const auto configuration = ConfigurationCheck::Load(kAssetPath, error);
    ASSERT_TRUE(configuration) << error;
    EXPECT_EQ(configuration->general.dataName, "stockpot.game");
    // The floor limit may be tuned within this range, but the barrier cases in the rule table
    // spell out maxFloor 30 and five barriers. Another limit needs those cases and the asset's
    // barrier list changed with it.
    EXPECT_GE(configuration->kitchen.maxFloor, 20);
    EXPECT_LE(configuration->kitchen.maxFloor, 30);
    EXPECT_EQ(configuration->kitchen.barrierStep, 5);
}

TEST(ConfigurationTest, WrittenTextReadsBackEqual) {
    const Configuration original = Asset();
    std::string error;
    // Compares whole values after a round trip, so a member that is written but not read back, or
    // that loses precision on the way, shows up as a difference.
    const auto again = Configuration::FromJson(original.ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, original);
    // Floats are written with their shortest form, not as the nearest double.
    EXPECT_NE(original.ToJson().find("\"transporterCapacityFactor\": 1.4,"), std::string::npos);
}

TEST(ConfigurationTest, WrittenMembersFollowDeclarationOrder) {
    const std::string text = Asset().ToJson();
    // The closing quote is part of each name, so "barrier" does not match "barrierStep" inside the
    // kitchen section. Only the order of the names listed here is checked, and a section left out
    // of the list goes unnoticed.
    const std::vector<std::string> order = {
        "\"general\"",  "\"boost\"",   "\"kitchen\"",   "\"elevator\"",       "\"restaurant\"",
        "\"freeCash\"", "\"barrier\"", "\"skillRate\"", "\"experienceRate\"", "\"skillEffective\""};
    // Starting from 0 is enough for the first name, because the text opens with a brace and no
    // member can stand at position 0.
    std::size_t last = 0;
    for (const auto& name : order) {
        const std::size_t at = text.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name;
        last = at;
    }
}

// One fault per case, applied to the shipped asset's JSON, and the error it must produce.
struct ReadCase {
    const char* name;
    // Edits the parsed JSON rather than the text, so a case can remove, retype or add a member
    // without depending on the layout of the asset.
    std::function<void(nlohmann::json&)> change;
    // The whole message, compared for equality, so a case must cause a single fault and a change
    // of wording must be made here as well.
    const char* error;
};

TEST(ConfigurationTest, ReadingErrorsNameTheMemberByPath) {
    // The numbers are picked to fail in one way only. 3000000000 is a good integer but lies above
    // 2147483647, and 1e39 fits a double but not a 32-bit float, whose limit is about 3.4e38. The
    // misspelt maxLevels is added beside the correct maxLevel, so the error is the unknown member
    // and not a missing one. An enumeration value must be one of the listed numbers, so skill 6
    // fails just past the end and grade -1 just before the start.
    const std::vector<ReadCase> cases = {
        {"missing member", [](auto& j) { j["kitchen"].erase("maxLevel"); }, "kitchen.maxLevel: missing"},
        {"missing section", [](auto& j) { j.erase("freeCash"); }, "freeCash: missing"},
        {"text for an integer", [](auto& j) { j["kitchen"]["bonus"][3]["level"] = "ten"; },
         "kitchen.bonus[3].level: expected an integer"},
        {"fraction for an integer", [](auto& j) { j["kitchen"]["bonus"][3]["level"] = 2.5; },
         "kitchen.bonus[3].level: expected an integer"},
        {"integer out of range", [](auto& j) { j["general"]["startDiamond"] = 3000000000LL; },
         "general.startDiamond: out of range for a 32-bit integer"},
        {"negative out of range", [](auto& j) { j["general"]["startDiamond"] = -3000000000LL; },
         "general.startDiamond: out of range for a 32-bit integer"},
        {"text for a number", [](auto& j) { j["general"]["startCash"] = "lots"; },
         "general.startCash: expected a number"},
        {"float out of range", [](auto& j) { j["kitchen"]["baseCookingTime"] = 1e39; },
         "kitchen.baseCookingTime: out of range for a 32-bit float"},
        {"number for a string", [](auto& j) { j["skillRate"][2]["enableSprite"] = 7; },
         "skillRate[2].enableSprite: expected a string"},
        {"short colour",
         [](auto& j) {
             // The braces make a JSON array of three numbers. The fault is the missing fourth
             // part, so the path stops at the colour and names no element.
             j["experienceRate"][1]["textColor"] = {1, 0, 0};
         },
         "experienceRate[1].textColor: expected a colour [r, g, b, a]"},
        {"colour part", [](auto& j) { j["experienceRate"][1]["borderColor"][2] = "blue"; },
         "experienceRate[1].borderColor[2]: expected a number"},
        {"unknown skill", [](auto& j) { j["skillRate"][0]["skill"] = 6; },
         "skillRate[0].skill: not one of the values 0 to 5"},
        {"unknown grade", [](auto& j) { j["skillEffective"][4]["experience"] = -1; },
         "skillEffective[4].experience: not one of the values 0 to 3"},
        {"object for an array", [](auto& j) { j["barrier"] = nlohmann::json::object(); },
         "barrier: expected an array"},
        {"array for an object", [](auto& j) { j["general"] = nlohmann::json::array(); },
         "general: expected an object"},
        {"misspelt member", [](auto& j) { j["elevator"]["maxLevels"] = 3; },
         "elevator.maxLevels: unknown member"},
        {"list element", [](auto& j) { j["restaurant"]["bonusWaiterLevel"][1] = true; },
         "restaurant.bonusWaiterLevel[1]: expected an integer"},
    };
    // Parsed once and copied for each case, so one case's fault does not carry over into the next.
    const nlohmann::json asset = nlohmann::json::parse(AssetText());
    for (const auto& c : cases) {
        nlohmann::json j = asset;
        c.change(j);
        std::string error;
        // Going back through text exercises the real reading path. The dump sorts members by name,
        // so these cases also show that reading does not depend on the order in which ToJson
        // writes.
        EXPECT_FALSE(Configuration::FromJson(j.dump(), error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(ConfigurationTest, TextThatIsNotAConfigurationIsAnError) {
    std::string error;
    EXPECT_FALSE(Configuration::FromJson("{\"general\": ", error));
    // Only the start is compared, because the rest of the message comes from the JSON parser.
    EXPECT_EQ(error.rfind("configuration: not valid JSON", 0), 0u) << error;
    // This is valid JSON of the wrong shape. The fault lies at the root, where there is no member
    // name, so the path reads (top).
    EXPECT_FALSE(Configuration::FromJson("[1, 2]", error));
    EXPECT_EQ(error, "(top): expected an object");
    // A file that cannot be opened is reported by its path, unlike bad text, which is reported
    // under the word configuration.
    EXPECT_FALSE(Configuration::FromFile("/nonexistent/configuration.json", error));
    EXPECT_EQ(error, "/nonexistent/configuration.json: cannot be read");
}

TEST(ConfigurationTest, BarriersStandAtEveryMultipleOfTheStepBelowTheFloorLimit) {
    struct Case {
        std::int32_t maxFloor, step, count;
    };
    // A barrier stands at each multiple of the step strictly below the limit. With 25 and 5 these
    // are 5, 10, 15 and 20, which makes 4, and a limit of 26 lets 25 in as the fifth. Limits at or
    // below the step give 0, as does a limit of 0.
    for (const Case& c :
         std::vector<Case>{{30, 5, 5}, {25, 5, 4}, {26, 5, 5}, {5, 5, 0}, {6, 5, 1}, {1, 5, 0}, {0, 5, 0}}) {
        EXPECT_EQ(Configuration::BarrierCount(c.maxFloor, c.step), c.count) << c.maxFloor << "/" << c.step;
    }
}

// One broken rule per case, applied to the shipped asset, and the report it must produce:
// `path` starts the first report and `phrase` is part of it; `only` says no other rule broke.
struct RuleCase {
    const char* name;
    // Changes a loaded Configuration, not JSON, so a case can set values without passing through
    // the reader.
    std::function<void(Configuration&)> change;
    const char* path;
    const char* phrase;
    // Set to false where one change may upset further rules. The number of reports is then not
    // checked, but the expected one must still come first.
    bool only = true;
};

TEST(ConfigurationTest, EachBrokenRuleIsReportedWithItsField) {
    using S = ManagerSkill;
    // Where a bound depends on another field, the case steps just past it, as with minOfflineTime
    // - 1, so it holds whatever the asset says. Cases that use an index rely on the shipped order:
    // skillEffective[4] is WalkingSpeed for a Junior and [5] the same skill for a Senior. Copying
    // 4 over 5 thus gives a second Junior entry and also leaves the Senior without one, which is
    // why that case is not marked as the only fault. For lists that must ascend, the report names
    // the later entry of the pair.
    const std::vector<RuleCase> cases = {
        {"store key", [](auto& c) { c.general.dataName.clear(); }, "general.dataName", "must not be empty"},
        {"negative start cash", [](auto& c) { c.general.startCash = -1; }, "general.startCash",
         "must not be negative"},
        {"offline bounds cross", [](auto& c) { c.general.maxOfflineTime = c.general.minOfflineTime - 1; },
         "general.maxOfflineTime", "must not be below minOfflineTime"},
        {"boost below neutral", [](auto& c) { c.boost.boostIncomeEffective = 0; },
         "boost.boostIncomeEffective", "must be at least 1"},
        {"barrier step", [](auto& c) { c.kitchen.barrierStep = 0; }, "kitchen.barrierStep",
         "must be positive"},
        {"max level below start", [](auto& c) { c.kitchen.maxLevel = 0; }, "kitchen.maxLevel",
         "must be at least 1"},
        {"no floor", [](auto& c) { c.kitchen.maxFloor = 0; }, "kitchen.maxFloor", "must be at least 1",
         false},
        {"base floor price", [](auto& c) { c.kitchen.baseUnlockPrice = 0; }, "kitchen.baseUnlockPrice",
         "must be positive"},
        {"diamond bounds cross",
         [](auto& c) { c.kitchen.maxSuperCashUnlock = c.kitchen.minSuperCashUnlock - 1; },
         "kitchen.maxSuperCashUnlock", "must not be below minSuperCashUnlock"},
        {"cooking time", [](auto& c) { c.kitchen.baseCookingTime = 0; }, "kitchen.baseCookingTime",
         "must be positive"},
        {"cook speed", [](auto& c) { c.kitchen.baseWalkingSpeed = -1; }, "kitchen.baseWalkingSpeed",
         "must be positive"},
        {"hire factor", [](auto& c) { c.elevator.hireManagerFactor = 0; }, "elevator.hireManagerFactor",
         "must be positive"},
        {"barrier factor", [](auto& c) { c.kitchen.unlockBarrierFactor = 0; }, "kitchen.unlockBarrierFactor",
         "must be positive"},
        {"capacity damping", [](auto& c) { c.kitchen.transporterCapacityFactor = 0; },
         "kitchen.transporterCapacityFactor", "must be positive"},
        {"flat price series", [](auto& c) { c.kitchen.upgradePriceFactor = 0; }, "kitchen.upgradePriceFactor",
         "must be above 1"},
        // Positive, but (1e-6 + 100) / 100 is exactly 1 in 32-bit floats.
        {"price ratio 1 in float", [](auto& c) { c.restaurant.upgradePriceFactor = 1e-6f; },
         "restaurant.upgradePriceFactor", "must be above 1"},
        {"shrinking capacity", [](auto& c) { c.kitchen.upgradeBonusFactor = -1; },
         "kitchen.upgradeBonusFactor", "must be at least 1"},
        {"shrinking waiter load", [](auto& c) { c.restaurant.upgradeLoadBonusFactor = -50; },
         "restaurant.upgradeLoadBonusFactor", "must be at least 1"},
        {"cook levels out of order",
         [](auto& c) { std::swap(c.kitchen.bonusTransporterLevel[1], c.kitchen.bonusTransporterLevel[2]); },
         "kitchen.bonusTransporterLevel[2]", "ascending order"},
        {"waiter levels out of order", [](auto& c) { c.restaurant.bonusWaiterLevel.back() = 0; },
         "restaurant.bonusWaiterLevel[5]", "ascending order"},
        {"no kitchen milestone", [](auto& c) { c.kitchen.bonus.clear(); }, "kitchen.bonus",
         "at least one milestone"},
        {"repeated milestone", [](auto& c) { c.elevator.bonus[3].level = c.elevator.bonus[2].level; },
         "elevator.bonus[3].level", "strictly ascending"},
        {"milestones out of order", [](auto& c) { std::swap(c.restaurant.bonus[0], c.restaurant.bonus[1]); },
         "restaurant.bonus[1].level", "strictly ascending"},
        {"negative milestone reward", [](auto& c) { c.kitchen.bonus[0].superCash = -2; },
         "kitchen.bonus[0].superCash", "must not be negative"},
        {"loading time", [](auto& c) { c.elevator.baseLoadingTime = 0; }, "elevator.baseLoadingTime",
         "must be positive"},
        {"cabin speed", [](auto& c) { c.elevator.baseMovementSpeed = 0; }, "elevator.baseMovementSpeed",
         "must be positive"},
        {"waiter speed", [](auto& c) { c.restaurant.baseWalkingSpeed = 0; }, "restaurant.baseWalkingSpeed",
         "must be positive"},
        {"ad cooldown", [](auto& c) { c.freeCash.cooldownPerAds = -1; }, "freeCash.cooldownPerAds",
         "must not be negative"},
        {"advert reward cooldown", [](auto& c) { c.ads.freeHire.cooldown = -1; }, "ads.freeHire.cooldown",
         "must not be negative"},
        {"advert daily cap", [](auto& c) { c.ads.offlineDouble.dailyCap = -3; }, "ads.offlineDouble.dailyCap",
         "must not be negative"},
        {"one barrier short", [](auto& c) { c.barrier.pop_back(); }, "barrier",
         "one entry per barrier: 5 for maxFloor 30 and barrierStep 5 (holds 4)"},
        {"one barrier too many", [](auto& c) { c.barrier.push_back(c.barrier.back()); }, "barrier",
         "(holds 6)"},
        {"floor limit moved", [](auto& c) { c.kitchen.maxFloor = 20; }, "barrier", "3 for maxFloor 20"},
        {"instant barrier", [](auto& c) { c.barrier[2].unlockDuration = 0; }, "barrier[2].unlockDuration",
         "must be positive"},
        {"skill missing", [](auto& c) { c.skillRate.pop_back(); }, "skillRate", "no entry for LoadExpansion"},
        {"skill twice", [](auto& c) { c.skillRate[5].skill = S::MovementSpeed; }, "skillRate[5].skill",
         "second entry for MovementSpeed", false},
        {"skill weight 0", [](auto& c) { c.skillRate[2].rate = 0; }, "skillRate[2].rate", "must be positive"},
        {"skill weights overflow",
         [](auto& c) {
             // Each weight is positive and fits 32 bits by itself, so only the rule on the sum can
             // break. Two of them already make 2147483648, one more than a signed 32-bit integer
             // holds.
             for (auto& s : c.skillRate)
                 s.rate = 1 << 30;
         },
         "skillRate", "must add up to at most"},
        {"grades out of order", [](auto& c) { std::swap(c.experienceRate[0], c.experienceRate[1]); },
         "experienceRate[0].experience", "expected Junior, found Senior", false},
        {"grade missing", [](auto& c) { c.experienceRate.pop_back(); }, "experienceRate",
         "one entry per grade"},
        {"grade weight 0", [](auto& c) { c.experienceRate[3].rate = 0; }, "experienceRate[3].rate",
         "must be positive"},
        {"skill number missing", [](auto& c) { c.skillEffective.erase(c.skillEffective.begin() + 5); },
         "skillEffective", "no entry for WalkingSpeed of a Senior"},
        {"skill number twice", [](auto& c) { c.skillEffective[5] = c.skillEffective[4]; },
         "skillEffective[5]", "second entry for WalkingSpeed of a Junior", false},
        {"discount over 100", [](auto& c) { c.skillEffective[0].effective = 101; },
         "skillEffective[0].effective", "percentage from 0 to 100"},
        {"factor 0", [](auto& c) { c.skillEffective[6].effective = 0; }, "skillEffective[6].effective",
         "0 stops the station"},
        {"negative skill time", [](auto& c) { c.skillEffective[7].remaining = -5; },
         "skillEffective[7].remaining", "must not be negative"},
        // Derived figures, computed by the rules themselves.
        {"cook too slow to finish", [](auto& c) { c.kitchen.baseUnlockPrice = 1; }, "kitchen",
         "a cook on floor 0 at the first level carries 1 and cooks 0 per second"},
        {"elevator carries nothing", [](auto& c) { c.elevator.loadFactor = -100; }, "elevator",
         "the elevator carries 0"},
        {"waiter carries nothing", [](auto& c) { c.restaurant.loadFactor = 0.1f; }, "restaurant",
         "a waiter carries 0"},
        {"cabin stops at high levels", [](auto& c) { c.elevator.movementSpeedFactor = -1; },
         "elevator.movementSpeedFactor", "must stay positive up to the highest level"},
        {"price series overflows", [](auto& c) { c.kitchen.upgradePriceFactor = 1000; }, "kitchen",
         "the upgrade prices of floor 0 overflow"},
        {"floor price overflows", [](auto& c) { c.kitchen.unlockPriceFactor = 1e30f; }, "kitchen",
         "overflows", false},
    };
    const Configuration asset = Asset();
    // The unchanged asset must give no report. Otherwise its own fault could come first in each
    // case below and hide the one under test.
    ASSERT_TRUE(ConfigurationCheck::Broken(asset).empty()) << Joined(ConfigurationCheck::Broken(asset));
    for (const auto& c : cases) {
        // Each case starts from its own copy, so faults do not add up.
        Configuration configuration = asset;
        c.change(configuration);
        const std::vector<std::string> broken = ConfigurationCheck::Broken(configuration);
        // This has to be fatal, because the lines below take the first element, which an empty
        // list does not have.
        ASSERT_FALSE(broken.empty()) << c.name;
        // The colon belongs to the match. Without it, a case that expects "barrier" would also
        // accept a report on a longer path such as "barrier[2].unlockDuration".
        EXPECT_EQ(broken.front().rfind(std::string(c.path) + ": ", 0), 0u) << c.name << "\n"
                                                                           << Joined(broken);
        EXPECT_NE(broken.front().find(c.phrase), std::string::npos) << c.name << "\n" << Joined(broken);
        if (c.only) {
            // A second report would mean that one mistake in the data sends its author to more
            // than one place.
            EXPECT_EQ(broken.size(), 1u) << c.name << "\n" << Joined(broken);
        }
    }
}

TEST(ConfigurationTest, EveryStationNeedsAnActingSkillOfPositiveWeight) {
    // Only the walking and cooking skills are left: the elevator's draw could never end, while
    // waiters still walk.
    Configuration configuration = Asset();
    // Removing whole entries breaks other rules too, since the dropped skills now have none. The
    // test therefore searches the joined reports for the lines it cares about and does not count
    // them.
    configuration.skillRate.erase(
        std::remove_if(configuration.skillRate.begin(), configuration.skillRate.end(),
                       [](const Configuration::SkillRate& s) {
                           return s.skill != ManagerSkill::WalkingSpeed &&
                                  s.skill != ManagerSkill::CookingSpeed;
                       }),
        configuration.skillRate.end());
    const std::string broken = Joined(configuration.Validate());
    EXPECT_NE(broken.find("skillRate: no skill of positive weight acts at the elevator"), std::string::npos)
        << broken;
    // The two skills that stay still cover the kitchen and the restaurant, so the rule must name
    // the elevator alone.
    EXPECT_EQ(broken.find("acts at the kitchen"), std::string::npos) << broken;
    EXPECT_EQ(broken.find("acts at the restaurant"), std::string::npos) << broken;
}

TEST(ConfigurationTest, LoadReportsEveryBrokenRule) {
    nlohmann::json j = nlohmann::json::parse(AssetText());
    // Both values have the right type, an integer and a string, so reading accepts them and it is
    // the rules that refuse the file. They sit in different sections to show that checking does
    // not stop at the first report.
    j["kitchen"]["barrierStep"] = 0;
    j["general"]["dataName"] = "";
    // Written to the build directory, so the shipped asset that the other tests read stays as it
    // is.
    const std::string path = std::string(STOCKPOT_BINARY_DIR) + "/configuration_broken_test.json";
    ASSERT_TRUE(engine::TextFile::WriteAtomically(path, j.dump()));
    std::string error;
    EXPECT_FALSE(ConfigurationCheck::Load(path, error));
    // Each report is looked for by itself, so the test does not depend on their order or on the
    // text around them.
    EXPECT_NE(error.find("general.dataName: must not be empty"), std::string::npos) << error;
    EXPECT_NE(error.find("kitchen.barrierStep: must be positive"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
