// The figures a player recognises a saved game by, read from store texts as they come: whole,
// empty, damaged, or not store texts at all.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/model/SaveSummary.h"

namespace shell::test {
namespace {

// A store text whose game entry is `record`.
std::string Store(const std::string& record, const std::string& entry = "stockpot.game") {
    // The record goes in as a JSON string, not as nested JSON, so a reader has to parse twice: the
    // store first, then the text of the entry.
    return nlohmann::json{{entry, record}, {"portico.topups.uptime", "12"}}.dump();
}

// The highest level, 25, stands between 7 and 3, so taking the first or the last kitchen entry
// would not pass for the maximum.
const std::string kRecord =
    R"({"cash":12345.5,"diamond":42,"targetRestaurant":0,"restaurant":[{"dateTime":"2027-01-04T11:47:07+01:00",)"
    R"("kitchen":[{"level":7,"floor":0,"cash":0},{"level":25,"floor":1,"cash":0},{"level":3,"floor":2,"cash":0}],)"
    R"("profile":[{"id":1},{"id":2}]}]})";

TEST(SaveSummary, ReadsTheFiguresOfTheGameInAStore) {
    // The entry is called any.name here, so the game has to be found without relying on
    // stockpot.game, and the "12" beside it must not be taken for it.
    const SaveSummary s = SaveSummary::FromStoreText(Store(kRecord, "any.name"));
    ASSERT_EQ(s.state, SaveSummary::State::Game);
    EXPECT_DOUBLE_EQ(s.cash, 12345.5);
    EXPECT_EQ(s.diamonds, 42);
    EXPECT_EQ(s.floors, 3);
    EXPECT_EQ(s.topKitchenLevel, 25);
    EXPECT_EQ(s.managers, 2);
    // Seconds and the +01:00 offset are dropped and the hour stays as written: 11:47:07+01:00
    // reads 11:47, not 10:47.
    EXPECT_EQ(SaveSummary::TimeText(s.lastPlayed), "2027-01-04 11:47");
}

TEST(SaveSummary, SaysWhatItCannotReadAndNeverThrows) {
    struct Case {
        const char* what;
        std::string text;
        SaveSummary::State state;
    };
    // NoGame is for a readable store object that holds no game. Broken is for a text that is no
    // such object, or for a game record that cannot be used.
    const std::vector<Case> cases = {
        {"an empty store", "{}", SaveSummary::State::NoGame},
        {"a store without a game", R"({"portico.topups.uptime":"5"})", SaveSummary::State::NoGame},
        {"no text", "", SaveSummary::State::Broken},
        {"not JSON", "<html>", SaveSummary::State::Broken},
        {"a store that is an array", "[1,2]", SaveSummary::State::Broken},
        {"a game record cut short", Store(kRecord.substr(0, 60)), SaveSummary::State::Broken},
        {"cash as text", Store(R"({"cash":"lots","restaurant":[{}]})"), SaveSummary::State::Broken},
        {"no restaurants", Store(R"({"cash":1,"restaurant":[]})"), SaveSummary::State::Broken},
        {"the played restaurant past the list", Store(R"({"cash":1,"targetRestaurant":3,"restaurant":[{}]})"),
         SaveSummary::State::Broken},
        {"a restaurant that is no object", Store(R"({"cash":1,"restaurant":[7]})"),
         SaveSummary::State::Broken},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveSummary::FromStoreText(c.text).state, c.state) << c.what;
    }
    // Members of the wrong kind inside a readable record count as missing.
    const SaveSummary odd = SaveSummary::FromStoreText(Store(
        R"({"cash":5,"diamond":"x","restaurant":[{"kitchen":[{"level":"high"},3],"profile":{},"dateTime":9}]})"));
    ASSERT_EQ(odd.state, SaveSummary::State::Game);
    EXPECT_EQ(odd.diamonds, 0);
    // Both elements of the kitchen list count as floors, even the bare 3, though neither gives a
    // usable level.
    EXPECT_EQ(odd.floors, 2);
    EXPECT_EQ(odd.topKitchenLevel, 0);
    EXPECT_EQ(odd.managers, 0);
    EXPECT_EQ(odd.lastPlayed, "");
    // Numbers past every integer are clamped, not converted into undefined behaviour.
    EXPECT_GT(SaveSummary::FromStoreText(Store(R"({"cash":1,"diamond":1e300,"restaurant":[{}]})")).diamonds,
              0);
}

TEST(SaveSummary, WritesCashShortly) {
    // 12345.5 / 1000 is 12.3455, which rounds to 12.35; cutting digits off would give 12.34.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"}, {999.0, "999"}, {12345.5, "12.35K"}, {3100000.0, "3.10M"}, {250e9, "250B"}};
    for (const auto& [cash, text] : cases) {
        EXPECT_EQ(SaveSummary::CashText(cash), text) << cash;
    }
}

}  // namespace
}  // namespace shell::test
