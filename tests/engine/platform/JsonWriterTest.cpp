#include "engine/platform/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// What the library's own compact dump gives for a value: the text the writer must match.
std::string Dumped(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TEST(JsonWriterTest, StringsAreEscapedAsTheLibraryDoes) {
    const std::vector<std::string> texts{
        "",
        "plain ASCII 0123",
        "2027-01-01T00:20:30+00:00",
        R"(quote " and backslash \ and slash /)",
        std::string("\b\t\n\f\r", 5),
        std::string("\x00\x01\x1e\x1f\x7f", 5),
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\xB2",  // two-, three- and four-byte UTF-8
        "a\xff"
        "b",
        "\xC3",                       // a sequence cut short at the end
        "\xC3(\xE2\x82x",             // cut short before other text
        "\xED\xA0\x80",               // a surrogate
        "\xC0\xAF \xF4\x90\x80\x80",  // an overlong form and a code point past the last
        std::string(600, '"') + "\x01",
        std::string(300, '\x1f'),             // each needs more room than two bytes
        std::string(1000, 'a') + "\xC3\xA9",  // beyond ASCII found after a long run
    };
    for (const std::string& text : texts) {
        std::string out;
        JsonWriter::AppendString(out, text);
        EXPECT_EQ(out, Dumped(Json(text))) << testing::PrintToString(text);
    }
}

// The text is read eight bytes and sixty-four bytes at a time, with the last bytes one by one:
// each kind of byte that is escaped or handed to the library, and the bytes at either edge of
// those copied as they are, goes at every place of texts whose lengths fall on either side of
// those sizes, so that it starts, ends and is inside a word and a block.
TEST(JsonWriterTest, EachEscapedByteIsWrittenWhereverItFalls) {
    const std::vector<std::string> unusual{
        "\"",       "\\", std::string(1, '\0'), "\n", "\x1f",
        "\x7f",      // the last byte that is copied as it is
        " ",         // the first printable one
        "\xC3\xA9",  // text beyond ASCII, written by the library's rule
        "\xff",      // a byte that is not UTF-8
        "\\\"",      // two in a row
    };
    const std::vector<std::size_t> lengths{1,  2,  7,  8,  9,  15, 16, 17, 63, 64,
                                           65, 79, 80, 81, 88, 95, 96, 97, 150};
    for (const std::string& bytes : unusual) {
        for (const std::size_t length : lengths) {
            for (std::size_t at = 0; at + bytes.size() <= length; ++at) {
                std::string text(length, 'a');
                text.replace(at, bytes.size(), bytes);
                std::string out;
                JsonWriter::AppendString(out, text);
                ASSERT_EQ(out, Dumped(Json(text))) << testing::PrintToString(text);
            }
        }
    }
}

// Quotes every few bytes, as in a saved record, and none in long runs: runs shorter and longer
// than what is copied at once, a block that is all quotes, and a run that crosses blocks.
TEST(JsonWriterTest, QuotesAtEveryGapAreEscaped) {
    for (std::size_t gap = 1; gap <= 40; ++gap) {
        std::string text;
        for (std::size_t i = 0; text.size() < 300; ++i) {
            text += i % gap == 0 ? '"' : static_cast<char>('a' + i % 26);
        }
        std::string out;
        JsonWriter::AppendString(out, text);
        ASSERT_EQ(out, Dumped(Json(text))) << "a quote every " << gap << " bytes";
    }
    for (const std::string& text :
         {std::string(200, 'x'), std::string(1000, 'z') + "\"" + std::string(70, 'y')}) {
        std::string out = "kept";
        JsonWriter::AppendString(out, text);
        EXPECT_EQ(out, "kept" + Dumped(Json(text)));
    }
}

TEST(JsonWriterTest, NumbersAreWrittenAsTheLibraryDoes) {
    const std::vector<double> doubles{0.0,
                                      -0.0,
                                      1.0,
                                      0.1,
                                      1533049660.5999985,
                                      82112500.0,
                                      3.4079419624915784e+16,
                                      1e16,
                                      1e-7,
                                      123456789012345680.0,
                                      -2.5e-300,
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::lowest(),
                                      std::numeric_limits<double>::min(),
                                      std::numeric_limits<double>::denorm_min(),
                                      std::nan(""),
                                      std::numeric_limits<double>::infinity()};
    for (double d : doubles) {
        std::string out;
        JsonWriter(out).Value(d);
        EXPECT_EQ(out, Dumped(Json(d))) << d;
    }
    for (std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max()}) {
        std::string out;
        JsonWriter(out).Value(n);
        EXPECT_EQ(out, Dumped(Json(n)));
    }
    for (std::int32_t n :
         {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        std::string out;
        JsonWriter(out).Value(n);
        EXPECT_EQ(out, Dumped(Json(n)));
    }
}

// A string written in pieces, each escaped or copied already escaped, is the text of the whole
// string, wherever it is cut outside a character beyond ASCII.
TEST(JsonWriterTest, AStringWrittenInPiecesIsTheWholeString) {
    const std::vector<std::string> texts{
        R"({"cash":1.5,"name":"a \"quoted\" word"})" + std::string(70, 'x') + "\"",
        std::string("tab\there \x01 and \x1f"),
        "caf\xC3\xA9 \"\xE2\x82\xAC\" and a broken \xff byte",
    };
    for (const std::string& text : texts) {
        std::string whole;
        JsonWriter::AppendString(whole, text);
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            for (std::size_t second = cut; second <= text.size(); ++second) {
                const auto inside = [&](std::size_t at) {
                    return at > 0 && at < text.size() && static_cast<unsigned char>(text[at]) >= 0x80 &&
                           static_cast<unsigned char>(text[at - 1]) >= 0x80;
                };
                if (inside(cut) || inside(second)) {
                    continue;
                }
                std::string middle;
                JsonWriter(middle).Escaped(std::string_view(text).substr(cut, second - cut));
                std::string out;
                JsonWriter(out)
                    .Verbatim("\"")
                    .Escaped(std::string_view(text).substr(0, cut))
                    .Verbatim(middle)
                    .Escaped(std::string_view(text).substr(second))
                    .Verbatim("\"");
                ASSERT_EQ(out, whole)
                    << testing::PrintToString(text) << " cut at " << cut << " and " << second;
            }
        }
    }
}

// Whole numbers are written without the library's digit search: every length of digits up to
// where the library turns to an exponent, the numbers either side of that edge, those near one
// and powers of two, with either sign, and numbers a fraction away from a whole one.
TEST(JsonWriterTest, WholeNumbersAreWrittenAsTheLibraryDoes) {
    std::vector<double> doubles{1.0, 2.0, 10.0,           999999999999999.0, 1e15, 1e15 + 1, 1e15 - 0.5,
                                0.5, 1.5, 0.999999999999, 1.0000000000000002};
    double step = 1.0;
    for (int digits = 1; digits <= 16; ++digits) {
        for (const double d : {step, 7 * step + 3, 9.5 * step, step * 10 - 1}) {
            doubles.push_back(std::trunc(d));
        }
        step *= 10;
    }
    for (int power = 0; power <= 53; ++power) {
        const double d = std::ldexp(1.0, power);
        doubles.insert(doubles.end(), {d - 1, d, d + 1, d + 0.25});
    }
    std::uint64_t state = 1;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        doubles.push_back(std::trunc(std::ldexp(static_cast<double>(state >> 11), -(i % 53))));
    }
    for (const double d : doubles) {
        for (const double signed_d : {d, -d}) {
            std::string out;
            JsonWriter(out).Value(signed_d);
            ASSERT_EQ(out, Dumped(Json(signed_d))) << testing::PrintToString(signed_d);
            char text[JsonWriter::kNumberRoom];
            ASSERT_EQ(std::string(text, JsonWriter::Number(text, signed_d)), out);
        }
    }
}

// Commas and brackets where nested and empty lists and objects meet.
TEST(JsonWriterTest, NestedListsAndObjectsMatchTheLibrary) {
    Json expected = Json::object();
    expected["empty"] = Json::object();
    expected["none"] = Json::array();
    expected["flags"] = Json::array({true, false});
    expected["rows"] =
        Json::array({Json::object(), Json{{"a", 1}, {"b", Json::array({Json::array(), 2.5})}}});
    expected["last"] = "x";

    std::string out = "kept:";
    JsonWriter w(out);
    w.BeginObject();
    w.Key("empty").BeginObject().EndObject();
    w.Key("none").BeginArray().EndArray();
    w.Key("flags").BeginArray().Value(true).Value(false).EndArray();
    w.Key("rows").BeginArray().BeginObject().EndObject();
    w.BeginObject().Member("a", 1).Key("b").BeginArray().BeginArray().EndArray().Value(2.5).EndArray();
    w.EndObject().EndArray();
    w.Member("last", "x");
    w.EndObject();
    w.Finish();  // the room kept ahead of the text is cut
    EXPECT_EQ(out, "kept:" + Dumped(expected));
}

// A member's name is copied as a piece of 32 bytes with its quotes and colon: names that end a
// word of it, fill it, and do not fit (written as they are otherwise), each before a value of
// every kind and before the end of the text.
TEST(JsonWriterTest, NamesOfEveryLengthAroundThePieceAreWritten) {
    std::string out;
    JsonWriter w(out);
    w.BeginObject()
        .Field("a", 1)
        .Field("abcde", 2.5)
        .Field("abcdefghijklm", true)
        .Field("abcdefghijklmnopqrstuvwxyz012", "text")
        .Field("abcdefghijklmnopqrstuvwxyz0123", std::int64_t{-7})
        .Field("abcdefghijklmnopqrstuvwxyz0123456789", 3);
    w.FieldName("list").BeginArray().EndArray();
    w.FieldName("z").BeginObject().EndObject();
    w.EndObject();
    w.Finish();
    const Json expected{{"a", 1},
                        {"abcde", 2.5},
                        {"abcdefghijklm", true},
                        {"abcdefghijklmnopqrstuvwxyz012", "text"},
                        {"abcdefghijklmnopqrstuvwxyz0123", -7},
                        {"abcdefghijklmnopqrstuvwxyz0123456789", 3},
                        {"list", Json::array()},
                        {"z", Json::object()}};
    EXPECT_EQ(out, Dumped(expected));
}

}  // namespace
}  // namespace engine
