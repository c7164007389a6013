#include "game/data/DatabaseJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

const std::string kNow = "2026-12-29T22:14:13+01:00";

Configuration SmallConfig() {
    Configuration c;
    c.general.dataName = "save";
    c.general.startCash = 150;
    c.general.startDiamond = 7;
    c.kitchen.barrierStep = 5;
    return c;
}

std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

// A record with something in every list and every field away from its fresh value.
Database RichRecord(const Configuration& c) {
    Database d(c, kNow);
    d.cash = 1234567.25;
    d.diamond = -3;
    d.item.push_back({600, 2, 4});
    d.nonConsume = {"pack.starter", "pack.\"quoted\""};
    d.freeCashData = {false, 2, "2026-12-28T10:00:00+01:00", ""};
    d.soundSetting = {false, true};
    d.tutorialCompleted = {1, 2, 2, 6};
    Restaurant& r = d.played();
    r.idleCash = 98.5;
    r.boost.boostRemaining = 120;
    r.boost.boosts.push_back({300, 3, 42});
    r.barrier = {BarrierState::Process, 77, 10};
    r.elevator = {12, 3.5};
    r.restaurant.level = 9;
    r.kitchen.push_back({3, 0, 10.0});
    r.kitchen.push_back({1, 1, 0.0});
    r.profile.push_back({true, 500.0, 1, 30, kNow, Location::Kitchen, ManagerSkill::CookingSpeed,
                         ManagerState::Boosting, Experience::Master});
    r.profile.push_back({false, 80.0, 0, 0, "", Location::Elevator, ManagerSkill::LoadExpansion,
                         ManagerState::Cooldown, Experience::Senior});
    r.kitchenRecruitment = 1;
    r.elevatorRecruitment = 1;
    r.restaurantRecruitment = 0;
    return d;
}

TEST(DatabaseJsonTest, FreshRecordHasEveryMemberInOrder) {
    const Configuration c = SmallConfig();
    const Json j = DatabaseJson::ToJson(Database(c, kNow));
    EXPECT_EQ(Keys(j),
              (std::vector<std::string>{"cash", "diamond", "targetRestaurant", "item", "nonConsume",
                                        "freeCashData", "soundSetting", "restaurant", "tutorialCompleted"}));
    ASSERT_EQ(j["restaurant"].size(), 1u);
    const Json& r = j["restaurant"][0];
    EXPECT_EQ(Keys(r), (std::vector<std::string>{"idleCash", "dateTime", "boost", "barrier", "elevator",
                                                 "restaurant", "kitchen", "profile", "kitchenRecruitment",
                                                 "elevatorRecruitment", "restaurantRecruitment"}));
    EXPECT_EQ(Keys(r["barrier"]), (std::vector<std::string>{"state", "unlockRemaining", "nextBarrierFloor"}));
    EXPECT_EQ(Keys(j["freeCashData"]),
              (std::vector<std::string>{"free", "watchAds", "lastTimeWatchAd", "lastTimeGetFree"}));
    EXPECT_EQ(j["cash"], 150.0);
    EXPECT_EQ(j["diamond"], 7);
    EXPECT_EQ(r["barrier"]["nextBarrierFloor"], 5);
    EXPECT_EQ(r["elevator"]["level"], kStartLevel);
    EXPECT_EQ(r["restaurant"]["level"], kStartLevel);
    EXPECT_EQ(r["dateTime"], kNow);
    EXPECT_TRUE(r["kitchen"].empty());
    EXPECT_TRUE(j["tutorialCompleted"].empty());
    EXPECT_EQ(j["freeCashData"]["free"], true);
    EXPECT_EQ(DatabaseJson::Write(Database(c, kNow)).find("null"), std::string::npos);
}

TEST(DatabaseJsonTest, ProfileMembersAreInOrder) {
    const Configuration c = SmallConfig();
    const Json j = DatabaseJson::ToJson(RichRecord(c));
    EXPECT_EQ(Keys(j["restaurant"][0]["profile"][0]),
              (std::vector<std::string>{"assign", "price", "kitchenFloor", "remainingTime", "lastActive",
                                        "location", "skill", "state", "experience"}));
    EXPECT_EQ(j["restaurant"][0]["profile"][0]["experience"], 3);
}

TEST(DatabaseJsonTest, ARecordRoundTripsFieldByField) {
    const Configuration c = SmallConfig();
    const Database d = RichRecord(c);
    const auto back = DatabaseJson::Read(DatabaseJson::Write(d), c, "2030-01-01T00:00:00+00:00");
    ASSERT_TRUE(back.database) << back.error;
    EXPECT_EQ(*back.database, d);
    EXPECT_EQ(DatabaseJson::Write(*back.database), DatabaseJson::Write(d));
}

// Takes a member out of the rich record's JSON at a JSON pointer.
std::string Without(const char* pointer) {
    Json j = DatabaseJson::ToJson(RichRecord(SmallConfig()));
    const Json::json_pointer p(pointer);
    j[p.parent_pointer()].erase(p.back());
    return j.dump();
}

TEST(DatabaseJsonTest, MissingMembersTakeTheirFreshValues) {
    const Configuration c = SmallConfig();
    const Database fresh(c, kNow);
    struct Case {
        const char* pointer;
        std::function<bool(const Database&)> check;
    };
    const std::vector<Case> cases = {
        {"/cash", [&](const Database& d) { return d.cash == c.general.startCash; }},
        {"/item", [](const Database& d) { return d.item.empty(); }},
        {"/freeCashData/free",
         [](const Database& d) { return d.freeCashData.free && d.freeCashData.watchAds == 2; }},
        {"/freeCashData", [&](const Database& d) { return d.freeCashData == fresh.freeCashData; }},
        {"/restaurant/0/barrier/nextBarrierFloor",
         [](const Database& d) { return d.played().barrier.nextBarrierFloor == 5; }},
        {"/restaurant/0/kitchen/1/level",
         [](const Database& d) { return d.played().kitchen[1].level == kKitchenStartLevel; }},
        {"/restaurant/0/kitchen/1/floor", [](const Database& d) { return d.played().kitchen[1].floor == 1; }},
        {"/restaurant/0/profile/0/state",
         [](const Database& d) { return d.played().profile[0].state == ManagerState::Ready; }},
        {"/restaurant/0/dateTime", [](const Database& d) { return d.played().dateTime == kNow; }},
        {"/restaurant/0/elevator",
         [](const Database& d) { return d.played().elevator.level == kStartLevel; }},
    };
    for (const Case& k : cases) {
        const auto r = DatabaseJson::Read(Without(k.pointer), c, kNow);
        ASSERT_TRUE(r.database) << k.pointer << ": " << r.error;
        EXPECT_TRUE(k.check(*r.database)) << k.pointer;
    }
    const auto empty = DatabaseJson::Read("{}", c, kNow);
    ASSERT_TRUE(empty.database);
    EXPECT_EQ(*empty.database, fresh);
}

TEST(DatabaseJsonTest, UnknownMembersArePassedOver) {
    const auto r = DatabaseJson::Read(R"({"cash": 5, "future": {"x": [1,2]}})", SmallConfig(), kNow);
    ASSERT_TRUE(r.database) << r.error;
    EXPECT_EQ(r.database->cash, 5.0);
}

TEST(DatabaseJsonTest, BrokenWrongAndHostileTextsAreRefusedWithTheReason) {
    struct Case {
        std::string text;
        std::string errorStart;
    };
    const std::vector<Case> cases = {
        {"", "the text is not JSON"},
        {"{\"cash\": 1", "the text is not JSON"},
        {"[1,2,3]", "(top): expected an object"},
        {R"({"cash": "lots"})", "cash: expected a number"},
        {R"({"cash": null})", "cash: expected a number"},
        {R"({"cash": 1e400})", "the text is not JSON: number overflow"},
        {R"({"diamond": 1e12})", "diamond: expected an integer"},
        {R"({"diamond": 3000000000})", "diamond: out of range"},
        {R"({"diamond": 2.5})", "diamond: expected an integer"},
        {R"({"targetRestaurant": 3})", "targetRestaurant: 3 names no restaurant"},
        {R"({"targetRestaurant": -1})", "targetRestaurant: -1 names no restaurant"},
        {R"({"restaurant": []})", "restaurant: the list is empty"},
        {R"({"restaurant": {}})", "restaurant: expected an array"},
        {R"({"restaurant": [{"barrier": {"state": 7}}]})", "restaurant[0].barrier.state: not one of"},
        {R"({"restaurant": [{"kitchen": [{"floor": 0}, {"floor": 5}]}]})",
         "restaurant[0].kitchen[1].floor: is 5"},
        {R"({"restaurant": [{"profile": [{"skill": -1}]}]})", "restaurant[0].profile[0].skill: not one of"},
        {R"({"tutorialCompleted": [1, "two"]})", "tutorialCompleted[1]: expected an integer"},
        {R"({"soundSetting": {"music": 1}})", "soundSetting.music: expected true or false"},
        {std::string(200000, '[') + std::string(200000, ']'), "(top): expected an object"},
        {"{\"nonConsume\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nonConsume[0]: expected a string"},
    };
    for (const Case& k : cases) {
        const auto r = DatabaseJson::Read(k.text, SmallConfig(), kNow);
        EXPECT_FALSE(r.database) << k.text.substr(0, 60);
        EXPECT_EQ(r.error.substr(0, k.errorStart.size()), k.errorStart)
            << k.text.substr(0, 60) << " -> " << r.error;
    }
}

}  // namespace
}  // namespace game
