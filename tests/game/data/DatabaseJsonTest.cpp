/*
 * Checks the JSON text of a game record in both directions: the members and their order when
 * written, and what reading does with texts that are older, damaged or unusable. Reading has three
 * results that the tests keep apart: a missing member quietly takes its fresh value, a bad entry
 * is repaired or dropped with a message, and a text without readable cash or floors gives no
 * record but an error. Most tests start from a small configuration and a record filled by hand,
 * change one thing, and compare after Write and Read. The last two hold the writer to exact bytes,
 * with and without texts kept between writes.
 */
#include "game/data/DatabaseJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/JsonWriter.h"
#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/rules/ConfigurationCheck.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Stands in for the present time, both when a record is made and as the last argument of Read,
// which uses it for a missing dateTime.
const std::string kNow = "2026-12-29T22:14:13+01:00";

// The start amounts show up in fresh records and as fallbacks: a diamond entry of the wrong type,
// for example, falls back to the 7 set here. A barrierStep of 5 makes 5 the first
// nextBarrierFloor.
Configuration SmallConfig() {
    Configuration c;
    c.general.dataName = "save";
    c.general.startCash = 150;
    c.general.startDiamond = 7;
    c.kitchen.barrierStep = 5;
    return c;
}

// Gives the names in document order. That works because Json is the library's ordered variant; the
// plain nlohmann::json sorts its members by name, and the order checks would then say nothing
// about the writer.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

// A record with something in every list and every field away from its fresh value.
Database RichRecord(const Configuration& c) {
    // The values must also be ones that Read accepts unchanged, since tests expect this record
    // back with no repair. The second number of each kitchen is its floor and has to equal its
    // place in the list, 0 and then 1. The quotes inside nonConsume need escaping, and the
    // repeated 2 in tutorialCompleted must survive as a repeat.
    Database d(c, kNow);
    d.cash = 1234567.25;
    d.diamond = 3;
    d.item.push_back({600, 2, 4});
    d.nonConsume = {"pack.starter", "pack.\"quoted\""};
    d.freeCashData = {false, 2, "2026-12-28T10:00:00+01:00", ""};
    d.soundSetting = {false, true};
    d.gameSetting = {Notation::Scientific, false, true};
    d.tutorialCompleted = {1, 2, 2, 6};
    Restaurant& r = d.played();
    r.idleCash = 98.5;
    r.boost.boostRemaining = 120;
    r.boost.boosts.push_back({300, 3, 42});
    r.barrier = {BarrierState::Process, 77, 5};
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
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"cash", "diamond", "targetRestaurant", "item", "nonConsume",
                                                 "freeCashData", "soundSetting", "gameSetting", "restaurant",
                                                 "tutorialCompleted"}));
    // Stops the test here if the list has another size, because indexing a const array past its
    // end is undefined in the library.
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
    // Looks at the finished text rather than the document, so a member written without a value
    // would be found at whatever depth it sits.
    EXPECT_EQ(DatabaseJson::Write(Database(c, kNow)).find("null"), std::string::npos);
}

TEST(DatabaseJsonTest, ProfileMembersAreInOrder) {
    const Configuration c = SmallConfig();
    const Json j = DatabaseJson::ToJson(RichRecord(c));
    EXPECT_EQ(Keys(j["restaurant"][0]["profile"][0]),
              (std::vector<std::string>{"assign", "price", "kitchenFloor", "remainingTime", "lastActive",
                                        "location", "skill", "state", "experience"}));
    // Enumerations are stored as numbers, so Master must stay 3; giving the enumerators other
    // values would change the meaning of existing saves.
    EXPECT_EQ(j["restaurant"][0]["profile"][0]["experience"], 3);
}

TEST(DatabaseJsonTest, ARecordRoundTripsFieldByField) {
    const Configuration c = SmallConfig();
    const Database d = RichRecord(c);
    // The time passed in differs from the one in the record on purpose. If Read put the present
    // time over a stored dateTime, the comparison with d would fail.
    const auto back = DatabaseJson::Read(DatabaseJson::Write(d), c, "2030-01-01T00:00:00+00:00");
    ASSERT_TRUE(back.database) << back.error;
    EXPECT_EQ(*back.database, d);
    // Comparing the texts as well catches differences that the record's equality can't see, such
    // as 0.0 against -0.0.
    EXPECT_EQ(DatabaseJson::Write(*back.database), DatabaseJson::Write(d));
}

// What the game itself writes loads without a repair: an item boost used twice holds more time
// than one item's duration.
TEST(DatabaseJsonTest, AStackedItemBoostIsNoDamage) {
    const Configuration c = SmallConfig();
    Database d = RichRecord(c);
    d.played().boost.boosts.clear();
    Boost stacked;
    stacked.duration = 3600;
    stacked.effective = 2;
    // Two uses of 3600 seconds less 10 already spent gives 7190, almost twice the duration.
    // Holding remaining to duration on load would take paid-for time from the player.
    stacked.remaining = 2 * 3600 - 10;
    d.played().boost.boosts.push_back(stacked);
    const auto back = DatabaseJson::Read(DatabaseJson::Write(d), c, "2030-01-01T00:00:00+00:00");
    ASSERT_TRUE(back.database) << back.error;
    // The streamed message is evaluated when the check fails, so front() isn't called on an empty
    // list. The same pattern is used in the later tests.
    EXPECT_TRUE(back.repairs.empty()) << back.repairs.front();
    EXPECT_EQ(back.database->played().boost.boosts[0].remaining, 2 * 3600 - 10);
}

// Takes a member out of the rich record's JSON at a JSON pointer.
std::string Without(const char* pointer) {
    Json j = DatabaseJson::ToJson(RichRecord(SmallConfig()));
    const Json::json_pointer p(pointer);
    // Goes to the parent object and erases the last part of the pointer by name. The pointer must
    // therefore end in a member name, as in /restaurant/0/kitchen/1/level; erasing by name from an
    // array throws.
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
    // The fallback comes from different places: cash and nextBarrierFloor from the configuration,
    // floor from the kitchen's place in the list, dateTime from the time given to Read, and the
    // others from fixed fresh values. Taking out /freeCashData/free resets that member to true and
    // leaves watchAds at 2, whereas taking out /freeCashData resets the whole group.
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
        // A save from before the display settings: short numbers, questions asked, full motion.
        {"/gameSetting", [](const Database& d) { return d.gameSetting == GameSetting{}; }},
        {"/gameSetting/reducedMotion",
         [](const Database& d) {
             // The neighbour keeps its stored value: notation is still Scientific while
             // reducedMotion goes from true back to false.
             return d.gameSetting.notation == Notation::Scientific && !d.gameSetting.reducedMotion;
         }},
    };
    for (const Case& k : cases) {
        const auto r = DatabaseJson::Read(Without(k.pointer), c, kNow);
        ASSERT_TRUE(r.database) << k.pointer << ": " << r.error;
        EXPECT_TRUE(k.check(*r.database)) << k.pointer;
        // An older save is not a damaged one.
        EXPECT_TRUE(r.repairs.empty()) << k.pointer << ": " << r.repairs.front();
    }
    // With everything missing, the result equals a newly made record, including its one
    // restaurant. This differs from a restaurant list that is present but empty, which is refused.
    const auto empty = DatabaseJson::Read("{}", c, kNow);
    ASSERT_TRUE(empty.database);
    EXPECT_EQ(*empty.database, fresh);
}

TEST(DatabaseJsonTest, UnknownMembersArePassedOver) {
    // The unknown member holds an object with an array inside, so the reader has to pass over a
    // nested value and not just a plain one.
    const auto r = DatabaseJson::Read(R"({"cash": 5, "future": {"x": [1,2]}})", SmallConfig(), kNow);
    ASSERT_TRUE(r.database) << r.error;
    EXPECT_EQ(r.database->cash, 5.0);
}

TEST(DatabaseJsonTest, ATextWithoutReadableCashOrFloorsIsRefusedWithTheReason) {
    struct Case {
        std::string text;
        // Just the beginning is compared, because the JSON library's own wording may follow it.
        std::string errorStart;
    };
    // Cash and the restaurant list are the parts without a fallback once present in a wrong form:
    // a cash of null is refused, while cash left out takes the start amount. 1e400 is too large
    // for a double and already fails in the parser. The last case is valid JSON nested 200000
    // deep, which must end in an ordinary error about the top value and not use up the stack.
    const std::vector<Case> cases = {
        {"", "the text is not JSON"},
        {"{\"cash\": 1", "the text is not JSON"},
        {"[1,2,3]", "(top): expected an object"},
        {R"({"cash": "lots"})", "cash: expected a number"},
        {R"({"cash": null})", "cash: expected a number"},
        {R"({"cash": 1e400})", "the text is not JSON: number overflow"},
        {R"({"restaurant": []})", "restaurant: the list is empty"},
        {R"({"restaurant": {}})", "restaurant: expected an array"},
        {R"({"restaurant": [7]})", "restaurant[0]: expected an object"},
        {R"({"restaurant": [{"kitchen": {"0": {}}}]})", "restaurant[0].kitchen: expected an array"},
        {std::string(200000, '[') + std::string(200000, ']'), "(top): expected an object"},
    };
    for (const Case& k : cases) {
        const auto r = DatabaseJson::Read(k.text, SmallConfig(), kNow);
        // Cut to 60 characters because the nested case alone is 400000 characters long.
        EXPECT_FALSE(r.database) << k.text.substr(0, 60);
        EXPECT_EQ(r.error.substr(0, k.errorStart.size()), k.errorStart)
            << k.text.substr(0, 60) << " -> " << r.error;
    }
}

// The tuning bounds that the repairs hold a saved game to.
Configuration BoundedConfig() {
    Configuration c = SmallConfig();
    // The limits differ from one another, so a level held to the wrong maximum shows: an elevator
    // at 900 must come back as 500, a kitchen as 300.
    c.kitchen.maxLevel = 300;
    c.kitchen.maxFloor = 3;
    c.elevator.maxLevel = 500;
    c.restaurant.maxLevel = 400;
    c.boost.boostIncomeMaxDuration = 3600;
    return c;
}

TEST(DatabaseJsonTest, OneBadEntryIsRepairedOrDroppedAndTheRestLoads) {
    // Every case gets these two floors, and nextBarrierFloor is judged against them. With two
    // floors and a barrierStep of 5, a value of 1 is raised to 2, the number of floors, and 40 is
    // lowered to 7, which is 2 + 5.
    const std::string floors =
        R"("kitchen": [{"level": 4, "floor": 0, "cash": 2.5}, {"level": 6, "floor": 1}])";
    struct Case {
        std::string restaurant;  // members of the played restaurant besides its floors
        std::string top;         // members of the root besides the restaurant
        std::string repair;      // the start of the one repair expected
        std::function<bool(const Database&)> check;
    };
    // Numbers outside their range move to the nearest limit, so diamond -5 becomes 0. Values of
    // the wrong type keep the fresh value, so "many" leaves the starting 7. List elements that
    // can't be read are dropped, and an object in place of which something else stands is ignored
    // as a whole. Messages name the entry by its path.
    const std::vector<Case> cases = {
        {"", R"("diamond": 3000000000)", "diamond: 3000000000 is above the 32-bit range; set to 2147483647",
         [](const Database& d) { return d.diamond == 2147483647; }},
        {"", R"("diamond": -5)", "diamond: -5 is below 0", [](const Database& d) { return d.diamond == 0; }},
        {"", R"("diamond": "many")", "diamond: expected an integer; kept 7",
         [](const Database& d) { return d.diamond == 7; }},
        {"", R"("diamond": 2.5)", "diamond: 2.5 is not a whole number; set to 2",
         [](const Database& d) { return d.diamond == 2; }},
        {"", R"("cash": -10)", "cash: -10.0 is below 0.0", [](const Database& d) { return d.cash == 0; }},
        {"", R"("targetRestaurant": 3)", "targetRestaurant: 3 names no restaurant",
         [](const Database& d) { return d.targetRestaurant == 0 && d.played().kitchen.size() == 2; }},
        {"", R"("tutorialCompleted": [1, "two", 3])", "tutorialCompleted[1]: expected an integer; dropped",
         [](const Database& d) {
             // The elements around the dropped one close up and keep their order. The index in the
             // message is the place in the stored text, here 1.
             return d.tutorialCompleted == std::vector<std::int32_t>{1, 3};
         }},
        {"", R"("soundSetting": {"music": 1, "sound": false})", "soundSetting.music: expected true or false",
         [](const Database& d) { return d.soundSetting.music && !d.soundSetting.sound; }},
        {"", R"("gameSetting": {"notation": 7, "reducedMotion": true})",
         "gameSetting.notation: 7 is not one of the values 0 to 1",
         [](const Database& d) {
             // A bad member doesn't spoil its group: notation falls back to Short, and the
             // reducedMotion read beside it stays true.
             return d.gameSetting.notation == Notation::Short && d.gameSetting.reducedMotion;
         }},
        {"", R"("gameSetting": {"notation": "scientific"})", "gameSetting.notation: expected an integer",
         [](const Database& d) { return d.gameSetting.notation == Notation::Short; }},
        {"", R"("gameSetting": {"confirmDiamonds": 0, "notation": 1})",
         "gameSetting.confirmDiamonds: expected true or false",
         [](const Database& d) {
             // A number is not taken as a truth value. The 0 is refused and confirmDiamonds stays
             // at its fresh true, where a conversion would have turned the question off.
             return d.gameSetting.confirmDiamonds && d.gameSetting.notation == Notation::Scientific;
         }},
        {"", R"("gameSetting": [])", "gameSetting: expected an object; ignored",
         [](const Database& d) { return d.gameSetting == GameSetting{}; }},
        {"", R"("freeCashData": 5)", "freeCashData: expected an object; ignored",
         [](const Database& d) { return d.freeCashData.free; }},
        {"", R"("item": [{"effective": -3, "itemCount": 2}])", "item[0].effective: -3 is below 1",
         [](const Database& d) { return d.item[0].effective == 1 && d.item[0].itemCount == 2; }},
        {"", R"("nonConsume": ["pack", 4])", "nonConsume[1]: expected a string; dropped",
         [](const Database& d) { return d.nonConsume == std::vector<std::string>{"pack"}; }},
        {R"("barrier": {"state": 7, "nextBarrierFloor": 5})", "",
         "restaurant[0].barrier.state: 7 is not one of",
         [](const Database& d) { return d.played().barrier.state == BarrierState::Locked; }},
        {R"("barrier": {"nextBarrierFloor": 1})", "",
         "restaurant[0].barrier.nextBarrierFloor: 1 is no barrier",
         [](const Database& d) { return d.played().barrier.nextBarrierFloor == 2; }},
        {R"("barrier": {"nextBarrierFloor": 40})", "",
         "restaurant[0].barrier.nextBarrierFloor: 40 is no barrier",
         [](const Database& d) { return d.played().barrier.nextBarrierFloor == 7; }},
        {R"("profile": [{"skill": -1}, {"assign": true, "price": 80}])", "",
         "restaurant[0].profile[0].skill: -1 is not one of",
         [](const Database& d) {
             // Here an unknown enumeration value costs the whole profile, unlike barrier.state,
             // which falls back to Locked. The list shrinks from two to one and the profile with
             // price 80 moves to place 0.
             return d.played().profile.size() == 1 && d.played().profile[0].price == 80;
         }},
        {R"("boost": {"boosts": [{"duration": 60, "effective": -2, "remaining": 90}]})", "",
         "restaurant[0].boost.boosts[0].effective: -2 is below 1",
         [](const Database& d) {
             // More time than one item's duration is a stacked item, not damage: it stays.
             const Boost& b = d.played().boost.boosts[0];
             return b.effective == 1 && b.remaining == 90;
         }},
        {R"("boost": {"boosts": [{"duration": 60, "effective": 2, "remaining": -5}]})", "",
         "restaurant[0].boost.boosts[0].remaining: -5 is below 0",
         [](const Database& d) { return d.played().boost.boosts[0].remaining == 0; }},
        {R"("boost": {"boostRemaining": 99999})", "",
         "restaurant[0].boost.boostRemaining: 99999 is above 3600",
         [](const Database& d) { return d.played().boost.boostRemaining == 3600; }},
        {R"("elevator": {"level": 900})", "", "restaurant[0].elevator.level: 900 is above 500",
         [](const Database& d) { return d.played().elevator.level == 500; }},
        {R"("restaurant": {"level": 0})", "", "restaurant[0].restaurant.level: 0 is below 1",
         [](const Database& d) { return d.played().restaurant.level == 1; }},
        {R"("kitchenRecruitment": -4)", "", "restaurant[0].kitchenRecruitment: -4 is below 0",
         [](const Database& d) { return d.played().kitchenRecruitment == 0; }},
    };
    for (const Case& k : cases) {
        // The commas depend on which parts are filled. A top of "cash": -10 gives {"cash": -10,
        // "restaurant": [{"kitchen": [...]}]}, and an empty part adds no stray comma that would
        // make the text invalid.
        std::string text = "{" + k.top + (k.top.empty() ? "" : ", ") + R"("restaurant": [{)" + floors +
                           (k.restaurant.empty() ? "" : ", ") + k.restaurant + "}]}";
        const auto r = DatabaseJson::Read(text, BoundedConfig(), kNow);
        ASSERT_TRUE(r.database) << text << " -> " << r.error;
        // Must stop the case on failure, because the next line reads repairs[0].
        ASSERT_FALSE(r.repairs.empty()) << text;
        EXPECT_EQ(r.repairs[0].substr(0, k.repair.size()), k.repair) << text << " -> " << r.repairs[0];
        EXPECT_TRUE(k.check(*r.database)) << text;
        // What was not damaged is kept.
        EXPECT_EQ(r.database->played().kitchen[1].level, 6) << text;
        // A repaired record written back reads back as it is, with nothing left to repair.
        const auto again = DatabaseJson::Read(DatabaseJson::Write(*r.database), BoundedConfig(), kNow);
        ASSERT_TRUE(again.database) << text;
        EXPECT_TRUE(again.repairs.empty()) << text << " -> " << again.repairs[0];
        EXPECT_EQ(*again.database, *r.database) << text;
    }
}

TEST(DatabaseJsonTest, FloorsAreHeldToTheirPlacesTheirLevelsAndTheirNumber) {
    // Five elements go in. The bare 5 is dropped, which leaves four floors, and the one with level
    // 3 is cut because maxFloor is 3. The floor numbered 7 ends at place 1 and gets that number,
    // and its level 0 is raised to 1.
    const auto r = DatabaseJson::Read(
        R"({"restaurant": [{"kitchen": [{"level": 900, "floor": 0}, 5, {"floor": 7, "level": 0},
                                           {"level": 2}, {"level": 3}]}]})",
        BoundedConfig(), kNow);
    ASSERT_TRUE(r.database) << r.error;
    const auto& kitchen = r.database->played().kitchen;
    ASSERT_EQ(kitchen.size(), 3u);  // the element that is no floor is dropped, the fourth is past maxFloor
    EXPECT_EQ(kitchen[0].level, 300);
    EXPECT_EQ(kitchen[1].floor, 1);
    EXPECT_EQ(kitchen[1].level, 1);
    EXPECT_EQ(kitchen[2].level, 2);
    // Joins the messages into one string, so each phrase is found without fixing the order of the
    // repairs. Messages name the place in the stored text: the floor that ends up as kitchen[1] is
    // reported as kitchen[2].
    const std::string all = nlohmann::json(r.repairs).dump();
    for (const char* says :
         {"kitchen[0].level: 900 is above 300", "kitchen[1]: expected an object; dropped",
          "kitchen[2].floor: 7 is not its place", "kitchen: 4 floors are more than the 3"}) {
        EXPECT_NE(all.find(says), std::string::npos) << says << " in " << all;
    }
}

TEST(DatabaseJsonTest, AmountsPastTheLargestNumberAreWrittenAsTheLargest) {
    const Configuration c = SmallConfig();
    Database d(c, kNow);
    // JSON has no infinity and no NaN, and the library writes both as null. Since Read refuses a
    // cash of null, a single overflowing amount would make the whole save unreadable; the writer
    // puts a finite number in its place.
    d.cash = std::numeric_limits<double>::infinity();
    d.played().elevator.cash = std::nan("");
    d.played().kitchen.push_back({1, 0, -std::numeric_limits<double>::infinity()});
    const std::string text = DatabaseJson::Write(d);
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const auto back = DatabaseJson::Read(text, c, kNow);
    ASSERT_TRUE(back.database) << back.error;
    EXPECT_EQ(back.database->cash, std::numeric_limits<double>::max());
    EXPECT_EQ(back.database->played().elevator.cash, 0.0);
    EXPECT_EQ(back.database->played().kitchen[0].cash, 0.0);  // a negative stock is repaired to none
}

// The text is the library's own compact form of the record's document, so that a save is the same
// bytes whichever writer made it: the saves the game wrote with the library's writer come back to
// the byte, and a record with every list filled and awkward texts is what the library makes of it.
TEST(DatabaseJsonTest, TheTextIsTheLibrarysOwnToTheByte) {
    std::string error;
    const auto config = ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
    ASSERT_TRUE(config) << error;
    // Found relative to this source file, so the source tree must still be where it was at build
    // time when the test runs.
    const std::filesystem::path saves = std::filesystem::path(__FILE__).parent_path() / "../scene/saves";
    for (const char* name : {"half_hour.json", "six_hours.json"}) {
        std::ifstream in(saves / name);
        ASSERT_TRUE(in) << name;
        std::stringstream read;
        read << in.rdbuf();
        std::string text = read.str();
        // Write ends without a newline, so those at the end of the file are taken off before the
        // bytes are compared.
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        const auto back = DatabaseJson::Read(text, *config, kNow);
        ASSERT_TRUE(back.database) << name << ": " << back.error;
        ASSERT_TRUE(back.repairs.empty()) << name << ": " << back.repairs.front();
        EXPECT_EQ(DatabaseJson::Write(*back.database), text) << name;
    }

    Database d = RichRecord(SmallConfig());
    // Covers the kinds of bytes a string can hold: a two-byte UTF-8 character, a backslash, a tab,
    // a control character, and 0xFF, which is never valid in UTF-8 and has to be replaced.
    d.nonConsume.push_back("caf\xC3\xA9 \\ tab\there \x01 broken \xff");
    d.played().dateTime = "line\nbreak";
    d.played().kitchen.push_back({2, 2, 1e300});
    d.played().kitchen.push_back({1, 3, -0.0});
    d.played().profile[1].price = 0.1;
    d.item.push_back({1, 1, 1});
    d.played().boost.boosts.push_back({1, 2, 3});
    // Filled beforehand to show that this form of Write replaces the contents of the buffer and
    // doesn't append to them.
    std::string text = "left over";
    DatabaseJson::Write(d, text);
    // The expected text is made from the result itself: parsed, then dumped without indentation
    // and without escaping characters beyond ASCII. This checks spacing, escapes and number forms,
    // not whether the values are right; the round trip test does that.
    EXPECT_EQ(text, Json::parse(text).dump(-1, ' ', false, Json::error_handler_t::replace));
    EXPECT_EQ(text, DatabaseJson::Write(d));
}

// A writer that keeps the profiles' and kitchens' texts between writes gives the bytes of a
// whole write after each change: a profile or kitchen that changed in any field, or by a sign
// only, is written again, one whose time left or cash alone changed, to a value written longer,
// shorter or as long, again after again, keeps the rest of its text, and those added, dropped
// or moved take their own texts. The text as a JSON string, made of the kept texts' escaped
// forms, is always the whole text's.
TEST(DatabaseJsonTest, KeptTextsGiveTheWholeWritesBytesAfterEachChange) {
    Database d = RichRecord(SmallConfig());
    d.restaurant.push_back(Restaurant{});
    // Gives the second restaurant a profile equal to the first one of the played restaurant, so a
    // kept text that was looked up in the wrong restaurant shows once the two differ.
    d.restaurant[1].profile.push_back(d.played().profile[0]);
    // The changes add up: each works on the record the one before left, so their order matters.
    // The time left goes 30, 29, 7, -123456, 30, 31 to pass through shorter, longer and equally
    // long texts. The steps between 0.0 and -0.0 are there because the two compare equal but are
    // written differently, and NaN because it doesn't equal itself.
    const std::vector<std::pair<const char*, std::function<void(Database&)>>> changes = {
        {"nothing", [](Database&) {}},
        {"cash", [](Database& db) { db.cash += 1; }},
        {"assign", [](Database& db) { db.played().profile[0].assign = false; }},
        {"price", [](Database& db) { db.played().profile[1].price = 81.0; }},
        {"price's sign", [](Database& db) { db.played().profile[1].price = -0.0; }},
        {"price back", [](Database& db) { db.played().profile[1].price = 0.0; }},
        {"not a number", [](Database& db) { db.played().profile[1].price = std::nan(""); }},
        {"kitchen floor", [](Database& db) { db.played().profile[0].kitchenFloor = 2; }},
        {"remaining time", [](Database& db) { db.played().profile[0].remainingTime = 29; }},
        {"remaining time, fewer digits", [](Database& db) { db.played().profile[0].remainingTime = 7; }},
        {"remaining time, more digits", [](Database& db) { db.played().profile[0].remainingTime = -123456; }},
        {"remaining time and state",
         [](Database& db) {
             // Time and state change together. Putting the new time into the kept text and
             // stopping there would leave the old state in it.
             db.played().profile[0].remainingTime = 30;
             db.played().profile[0].state = ManagerState::Cooldown;
         }},
        {"remaining time, as many digits", [](Database& db) { db.played().profile[0].remainingTime = 31; }},
        {"last active", [](Database& db) { db.played().profile[1].lastActive = kNow; }},
        {"last active beyond ASCII",
         [](Database& db) { db.played().profile[1].lastActive = "caf\xC3\xA9 \"\xff\" \x01"; }},
        {"beyond ASCII outside the kept texts",
         [](Database& db) { db.nonConsume.push_back("\xE2\x82\xAC \xC3"); }},
        {"location", [](Database& db) { db.played().profile[1].location = Location::Restaurant; }},
        {"skill", [](Database& db) { db.played().profile[1].skill = ManagerSkill::WalkingSpeed; }},
        {"state", [](Database& db) { db.played().profile[0].state = ManagerState::Ready; }},
        {"experience", [](Database& db) { db.played().profile[0].experience = Experience::Junior; }},
        {"other restaurant", [](Database& db) { db.restaurant[1].profile[0].remainingTime = 1; }},
        {"kitchen cash", [](Database& db) { db.played().kitchen[0].cash += 0.5; }},
        {"kitchen cash, more digits", [](Database& db) { db.played().kitchen[0].cash = 123456789012.0; }},
        {"kitchen cash, an exponent", [](Database& db) { db.played().kitchen[0].cash = 2.5e20; }},
        {"kitchen cash, fewer digits", [](Database& db) { db.played().kitchen[0].cash = 3.0; }},
        {"kitchen cash, as many digits", [](Database& db) { db.played().kitchen[0].cash = 4.0; }},
        {"kitchen cash's sign", [](Database& db) { db.played().kitchen[1].cash = -0.0; }},
        {"kitchen cash back", [](Database& db) { db.played().kitchen[1].cash = 0.0; }},
        {"kitchen cash past all",
         [](Database& db) { db.played().kitchen[1].cash = std::numeric_limits<double>::infinity(); }},
        {"kitchen level", [](Database& db) { db.played().kitchen[1].level += 1; }},
        {"a kitchen's floor number", [](Database& db) { db.played().kitchen[0].floor = 5; }},
        {"kitchen added",
         [](Database& db) {
             // Floor 9 is not this kitchen's place, which Read would repair. This test just
             // writes, so the number has to appear as it is.
             db.played().kitchen.push_back(KitchenData{1, 9, 2.0});
         }},
        {"first kitchen dropped", [](Database& db) { db.played().kitchen.erase(0); }},
        {"other restaurant's kitchen",
         [](Database& db) { db.restaurant[1].kitchen.push_back(KitchenData{}); }},
        {"added", [](Database& db) { db.played().profile.push_back(db.played().profile[0]); }},
        {"first dropped", [](Database& db) { db.played().profile.erase(0); }},
        {"all dropped", [](Database& db) { db.played().profile.clear(); }},
        {"restaurant dropped", [](Database& db) { db.restaurant.erase(1); }},
        {"one again", [](Database& db) { db.played().profile.push_back(ManagerProfile{}); }},
    };
    // Declared outside the loop so that each write meets the texts left by the one before. Made
    // anew in each round, every write would be a first one and the reuse would go untested.
    DatabaseJson::Kept kept;
    std::string text;
    std::string quoted;
    for (const auto& [what, change] : changes) {
        change(d);
        DatabaseJson::Write(d, text, quoted, kept);
        // The plain Write takes no kept texts, so it serves as the reference for the same record.
        EXPECT_EQ(text, DatabaseJson::Write(d)) << what;
        std::string expected;
        // Quotes and escapes the whole text in one go. The quoted form put together from
        // separately escaped pieces must match it, also where a piece holds broken UTF-8.
        engine::JsonWriter::AppendString(expected, text);
        EXPECT_EQ(quoted, expected) << what;
    }
}

}  // namespace
}  // namespace game
