/*
 * Feeds literal texts to the save checker and compares its answer with the refusal expected, or
 * with none. SaveCheck::Problem gives a sentence for a refused text and an empty optional for an
 * accepted one, so the tests search that sentence for a telling part. A table covers bytes, syntax
 * and small limits, a second test builds texts that pass the default limits, and the last calls
 * the UTF-8 scan alone at the edges of each sequence length.
 */
#include "text/SaveCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

// Nested(3) is {"a":[[]]}. The depth must be at least 2 for valid JSON: 1 leaves the key without a
// value, and 0 wraps the unsigned subtraction.
std::string Nested(std::size_t depth) {
    // The outer object is one level; each array inside it one more.
    return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST(SaveCheckTest, AcceptsOneObjectAndNamesWhatIsWrongWithTheRest) {
    struct Case {
        const char* name;
        // A std::string, since two rows hold a NUL byte and need an explicit length; a plain
        // literal would end there. Offsets in the expected sentences count from 0: {"a":1} fills
        // bytes 0 to 6, so the NUL after it is byte 7.
        std::string text;
        const char* problem;  // a part of the sentence; nullptr when accepted
    };
    // The object and the array count as values, the key does not: eight numbers in an array make
    // 10 and pass, nine make 11.
    const SaveLimits limits{8, 10};
    const std::vector<Case> cases = {
        {"an object", R"({"a":[1,2.5,"x",true,false,null,{}]})", nullptr},
        {"whitespace around", " \t\r\n{} \n", nullptr},
        {"non-ASCII text", "{\"\xc3\xa9\":\"\xe2\x82\xac\xf0\x9f\x8d\xb2\xf4\x8f\xbf\xbf\"}", nullptr},
        {"an escaped NUL is text, not a byte", R"({"a":"\u0000"})", nullptr},
        {"a NUL after the object", std::string("{\"a\":1}\0garbage", 16), "NUL byte (at byte 7)"},
        {"a NUL inside a string", std::string("{\"a\":\"\0\"}", 9), "NUL byte"},
        {"a byte-order mark", "\xef\xbb\xbf{}", "byte-order mark"},
        {"a stray continuation byte", "{\"a\":\"\x80\"}", "not valid UTF-8 (at byte 6)"},
        {"a lead byte that never starts UTF-8", "{\"a\":\"\xff\"}", "not valid UTF-8"},
        {"an overlong two-byte form", "{\"a\":\"\xc0\xaf\"}", "not valid UTF-8"},
        {"an overlong three-byte form", "{\"a\":\"\xe0\x80\xaf\"}", "not valid UTF-8"},
        {"an overlong four-byte form", "{\"a\":\"\xf0\x80\x80\xaf\"}", "not valid UTF-8"},
        {"a surrogate", "{\"a\":\"\xed\xa0\x80\"}", "not valid UTF-8"},
        {"above U+10FFFF", "{\"a\":\"\xf4\x90\x80\x80\"}", "not valid UTF-8"},
        {"a sequence cut off at the end", "{}\xe2\x82", "not valid UTF-8 (at byte 2)"},
        {"a sequence cut off by ASCII", "{\"a\":\"\xe2\x82\"}", "not valid UTF-8"},
        {"an escaped lone surrogate", R"({"a":"\ud800"})", "not valid JSON"},
        {"an array at the top", "[1]", "not a JSON object"},
        {"a string at the top", "\"x\"", "not a JSON object"},
        {"a number at the top", "1", "not a JSON object"},
        {"nothing", "", "not valid JSON"},
        {"only whitespace", "  ", "not valid JSON"},
        {"cut off", R"({"a":)", "not valid JSON"},
        {"two objects", "{} {}", "something after its JSON object"},
        {"trailing garbage", "{}x", "something after its JSON object (at byte 2)"},
        {"a trailing comma", R"({"a":1,})", "not valid JSON"},
        {"nested to the limit", Nested(8), nullptr},
        {"nested past the limit", Nested(9), "nested deeper than 8 levels"},
        {"values up to the limit", R"({"a":[1,2,3,4,5,6,7,8]})", nullptr},
        {"values past the limit", R"({"a":[1,2,3,4,5,6,7,8,9]})", "more than 10 values"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> problem = SaveCheck::Problem(c.text, limits);
        if (c.problem == nullptr) {
            EXPECT_FALSE(problem) << c.name << ": " << *problem;
        } else {
            // Fatal because the next line dereferences the optional; a text accepted by mistake
            // ends the test and skips the remaining rows.
            ASSERT_TRUE(problem) << c.name;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << c.name << ": " << *problem;
        }
    }
}

TEST(SaveCheckTest, StopsAtTheFirstLimitOfAHugeText) {
    // A depth the parser could not follow in a tree, and a count far past the limit: both are
    // refused at the limit, with the default limits.
    std::string deep = "{\"a\":" + std::string(1'000'000, '[');
    // The arrays are never closed, so the text is broken JSON too; naming the depth shows that the
    // limit is met first. With value_or, an unexpected acceptance fails the search instead of
    // reading an empty optional.
    EXPECT_NE(SaveCheck::Problem(deep).value_or("").find("nested deeper than 64 levels"), std::string::npos);
    std::string many = "{\"a\":[";
    for (int i = 0; i < 300'000; ++i) {
        many += "0,";
    }
    // The last zero has no comma, which keeps the JSON valid: only the count, 300,001 zeros plus
    // array and object, can refuse it.
    many += "0]}";
    EXPECT_NE(SaveCheck::Problem(many).value_or("").find("more than 200000 values"), std::string::npos);
    EXPECT_FALSE(SaveCheck::Problem(Nested(64)));
}

TEST(SaveCheckTest, Utf8BoundariesOfEachLength) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Neighbouring rows sit on both sides of a boundary: \xdf\xbf is 0x1F << 6 | 0x3F = 0x7FF, the
    // largest value two bytes can hold.
    const Case cases[] = {
        {"\x7f", true},
        {"\xc2\x80", true},           // U+0080
        {"\xdf\xbf", true},           // U+07FF
        {"\xc1\xbf", false},          // U+007F, overlong
        {"\xe0\xa0\x80", true},       // U+0800
        {"\xe0\x9f\xbf", false},      // U+07FF, overlong
        {"\xed\x9f\xbf", true},       // U+D7FF
        {"\xed\xbf\xbf", false},      // U+DFFF, a surrogate
        {"\xee\x80\x80", true},       // U+E000
        {"\xef\xbf\xbf", true},       // U+FFFF
        {"\xf0\x90\x80\x80", true},   // U+10000
        {"\xf0\x8f\xbf\xbf", false},  // U+FFFF, overlong
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\xe2\x82\x41", false},  // a third byte that is not a continuation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!SaveCheck::FirstBadUtf8(c.text).has_value(), c.valid) << testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace server
