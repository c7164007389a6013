/*
 * Pins down how the string dictionary behind the preferences converts, serialises and reads back
 * its values. Numbers and integer lists are stored as plain text and parsed on each read, so
 * unparsable text surfaces as a default or a skipped item. The written text is compared with
 * nlohmann::json's own dump of the same entries, including when one store is written out
 * repeatedly between changes. Reading in is all or nothing: a refused text leaves the entries as
 * they were, an accepted one replaces them.
 */
#include "store/PlayerPrefsMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/JsonWriter.h"

namespace shell {
namespace {

TEST(PlayerPrefsMgrTest, NumbersAreKeptAsTheirText) {
    PlayerPrefsMgr m;
    m.SetInt("i", -42);
    m.SetFloat("f", 0.1f);
    EXPECT_EQ(m.GetObject("i"), "-42");
    EXPECT_EQ(m.GetInt("i", 0), -42);
    EXPECT_EQ(m.GetFloat("f", 0), 0.1f);  // the shortest text reads back the same float
    EXPECT_EQ(m.GetObject("missing"), std::nullopt);
    EXPECT_EQ(m.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(m.GetInt("missing", 7), 7);
}

TEST(PlayerPrefsMgrTest, TextThatIsNotANumberReadsAsTheDefault) {
    PlayerPrefsMgr m;
    // The whole text must be a number that fits: "12abc" has a rest, " 12" a leading blank, "1.5"
    // a fraction, and 99999999999 is above the 32-bit limit of 2147483647.
    for (const char* text : {"", "abc", "12abc", " 12", "1.5", "99999999999", "nan"}) {
        m.SetString("k", text);
        EXPECT_EQ(m.GetInt("k", -1), -1) << text;
    }
    // "inf" and "nan" are spellings that common float parsers accept, yet here they count as no
    // number, so a stored value cannot bring a non-finite float into the game.
    for (const char* text : {"", "x", "1.5.2", "inf", "nan"}) {
        m.SetString("k", text);
        EXPECT_EQ(m.GetFloat("k", -1.0f), -1.0f) << text;
    }
}

TEST(PlayerPrefsMgrTest, IntegerLists) {
    PlayerPrefsMgr m;
    EXPECT_TRUE(m.GetIntList("k").empty());
    m.AddIntToList("k", 3);
    m.AddIntToList("k", 5);
    m.AddIntToList("k", 3);
    EXPECT_EQ(m.GetObject("k"), "3,5,3");
    EXPECT_EQ(m.GetIntList("k"), (std::vector<std::int32_t>{3, 5, 3}));
    m.RemoveIntFromList("k", 3);  // the first equal number only
    EXPECT_EQ(m.GetIntList("k"), (std::vector<std::int32_t>{5, 3}));
    // Removing a number the list does not hold leaves the text as it is.
    m.RemoveIntFromList("k", 9);
    EXPECT_EQ(m.GetObject("k"), "5,3");
    // Items that are empty or not numbers are skipped one by one, and the good ones around them
    // survive.
    m.SetString("k", "1,x,,2");
    EXPECT_EQ(m.GetIntList("k"), (std::vector<std::int32_t>{1, 2}));
}

TEST(PlayerPrefsMgrTest, SerializesToAnObjectOfStringsAndBack) {
    PlayerPrefsMgr m;
    // The value is itself JSON with escaped quotes, so writing it out escapes it a second time and
    // reading in must undo exactly one level.
    m.SetString("game", R"({"cash":12.5,"name":"Ünïcode \"quoted\""})");
    m.SetInt("n", 3);
    const std::string text = m.SerializeData();
    PlayerPrefsMgr back;
    ASSERT_TRUE(back.DeSerializeData(text));
    EXPECT_EQ(back.dic(), m.dic());
}

// The written-out text is the library's dump of an object of the same entries, byte for byte,
// so a store written before and after the writer changed reads and compares the same.
TEST(PlayerPrefsMgrTest, WritesTheLibrarysOwnTextOfTheEntries) {
    // The keys are set out of order, while the library's object sorts them by their bytes: "Z
    // first", "a", the one with the umlaut, then "stockpot.game". The writer has to give that same
    // order.
    PlayerPrefsMgr m;
    nlohmann::json expected = nlohmann::json::object();
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"stockpot.game", R"({"cash":1.5e+16,"dateTime":"2027-01-01T00:00:00+00:00","list":[1,2]})"},
             {"a", ""},
             {"Z first", "tab\there\nand \\ \x01"},
             {"n\xC3\xA4me", "\xE2\x82\xAC and broken \xC3"},
         }) {
        m.SetString(key, value);
        expected[key] = value;
    }
    // The arguments ask for compact text with non-ASCII characters left as they are. The replace
    // handler turns broken UTF-8 into U+FFFD, where the default handler would throw.
    EXPECT_EQ(m.SerializeData(), expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    EXPECT_EQ(PlayerPrefsMgr().SerializeData(), "{}");
}

TEST(PlayerPrefsMgrTest, TextThatIsNotAnObjectOfStringsChangesNothing) {
    PlayerPrefsMgr m;
    m.SetString("keep", "me");
    // One value that is not a string refuses the whole text. 1e400 is too large for a double, and
    // the 100000 nested brackets must be refused without exhausting the stack.
    for (const std::string& text :
         std::vector<std::string>{"", "[]", "\"x\"", "{", R"({"a":1})", R"({"a":{"b":"c"}})", R"({"a":null})",
                                  R"({"a":1e400})", std::string(100000, '[') + std::string(100000, ']')}) {
        EXPECT_FALSE(m.DeSerializeData(text));
        EXPECT_EQ(m.GetString("keep", ""), "me");
    }
    // An empty object is valid input, unlike the empty text above, so it replaces the entries with
    // none.
    EXPECT_TRUE(m.DeSerializeData("{}"));
    EXPECT_FALSE(m.HasKey("keep"));
}

TEST(PlayerPrefsMgrTest, InvalidUtf8IsWrittenOutWithoutFailing) {
    PlayerPrefsMgr m;
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "b" would become part of the escape.
    m.SetString("bad", std::string("a\xff"
                                   "b"));
    const std::string text = m.SerializeData();
    PlayerPrefsMgr back;
    ASSERT_TRUE(back.DeSerializeData(text));
    // The single bad byte comes back as the three bytes of U+FFFD, so the round trip does not
    // restore such a value exactly.
    EXPECT_EQ(back.GetString("bad", ""),
              "a\xEF\xBF\xBD"
              "b");
}

// `text` as a JSON string, quoted and escaped.
std::string Quoted(const std::string& text) {
    std::string quoted;
    engine::JsonWriter::AppendString(quoted, text);
    return quoted;
}

// A store written out again after its entries changed gives the library's text of the entries
// as they are now: a changed value is written again (quotes and backslashes on either side
// of the change, text beyond ASCII or control characters coming or going), and entries added
// or deleted between two write-outs are in it or not. A value given with its text as a JSON
// string is written out with that text until it changes.
TEST(PlayerPrefsMgrTest, WritingOutAgainAfterChangesGivesTheTextOfTheEntriesNow) {
    // The opening {"cash":1.5, is 12 characters long, so record.substr(12) starts at "kitchen".
    // Putting 17.25 in place of 1.5 therefore moves an otherwise unchanged rest along by two
    // bytes.
    const std::string record = R"({"cash":1.5,"kitchen":[{"cash":2.0}],"name":"a \"b\" \\ c"})";
    // The changes run in this order on one store, each starting from what the last one left, so
    // moving or removing a step alters what later ones test. "The same value plainly", for
    // instance, means something only right after the value was given as a JSON string.
    const std::vector<std::pair<const char*, std::function<void(PlayerPrefsMgr&)>>> changes = {
        {"nothing", [](PlayerPrefsMgr&) {}},
        {"a number near the start",
         [&](PlayerPrefsMgr& m) { m.SetString("game", R"({"cash":17.25,)" + record.substr(12)); }},
        {"back as it was", [&](PlayerPrefsMgr& m) { m.SetString("game", record); }},
        {"a quote in the change",
         [&](PlayerPrefsMgr& m) { m.SetString("game", R"({"cash":1.5,"x":"\"",)" + record.substr(12)); }},
        {"a backslash at the end", [&](PlayerPrefsMgr& m) { m.SetString("game", record + "\\"); }},
        {"shorter", [](PlayerPrefsMgr& m) { m.SetString("game", R"({"cash":1.5})"); }},
        {"the same bytes twice",
         [](PlayerPrefsMgr& m) { m.SetString("game", R"({"cash":1.5}{"cash":1.5})"); }},
        {"a control character", [](PlayerPrefsMgr& m) { m.SetString("game", "{\"cash\":1.5\n}"); }},
        {"and away again", [](PlayerPrefsMgr& m) { m.SetString("game", R"({"cash":1.5})"); }},
        {"text beyond ASCII", [](PlayerPrefsMgr& m) { m.SetString("game", "{\"cash\":\xE2\x82\xAC 1.5}"); }},
        {"broken UTF-8", [](PlayerPrefsMgr& m) { m.SetString("game", "{\"cash\":\xE2\x82 1.5}"); }},
        {"plain again", [](PlayerPrefsMgr& m) { m.SetString("game", R"({"cash":2.5})"); }},
        {"emptied", [](PlayerPrefsMgr& m) { m.SetString("game", ""); }},
        {"filled", [](PlayerPrefsMgr& m) { m.SetString("game", "\"\\\""); }},
        {"another key", [](PlayerPrefsMgr& m) { m.SetInt("adverts", 3); }},
        {"a key before", [](PlayerPrefsMgr& m) { m.SetInt("a", 1); }},
        {"deleted", [](PlayerPrefsMgr& m) { m.DeleteKey("adverts"); }},
        {"read in", [](PlayerPrefsMgr& m) { m.DeSerializeData(R"({"b":"x","game":"{\"cash\":3.5}"})"); }},
        {"all deleted", [](PlayerPrefsMgr& m) { m.DeleteAll(); }},
        {"one again", [](PlayerPrefsMgr& m) { m.SetString("game", "{}"); }},
        {"given as a JSON string", [&](PlayerPrefsMgr& m) { m.SetString("game", record, Quoted(record)); }},
        {"the same value plainly", [&](PlayerPrefsMgr& m) { m.SetString("game", record); }},
        {"a new key as a JSON string", [](PlayerPrefsMgr& m) { m.SetString("0", "\"", Quoted("\"")); }},
        {"and then another value plainly", [](PlayerPrefsMgr& m) { m.SetString("0", "\\"); }},
        {"as a JSON string again", [](PlayerPrefsMgr& m) { m.SetString("game", "{}", Quoted("{}")); }},
        {"and read in over it",
         [](PlayerPrefsMgr& m) { m.DeSerializeData(R"({"0":"x","game":"{\"cash\":3.5}"})"); }},
        {"as a JSON string, then deleted",
         [](PlayerPrefsMgr& m) {
             // The text given along with the value must go when the key does. Only "0" from the
             // read-in before is left, so the write-out is {"0":"x"}.
             m.SetString("game", "1", Quoted("1"));
             m.DeleteKey("game");
         }},
    };
    PlayerPrefsMgr m;
    m.SetString("game", record);
    for (const auto& [what, change] : changes) {
        change(m);
        // The expected text is rebuilt from the entries the store reports now, so a piece of an
        // earlier write-out kept by mistake shows up as a difference. This compares text with
        // entries; it does not check that the change itself set the right value.
        nlohmann::json expected = nlohmann::json::object();
        for (const auto& [key, value] : m.dic()) {
            expected[key] = value;
        }
        EXPECT_EQ(m.SerializeData(), expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << what;
    }
}

}  // namespace
}  // namespace shell
