#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui {
namespace {

// How often the formatters below have written a number.
int writes = 0;

// "<number>/<form>", counting how often a number is written.
void Tagged(double number, int form, std::string& out) {
    ++writes;
    out = std::to_string(static_cast<long long>(number)) + "/" + std::to_string(form);
}

// The same as Tagged, but another formatter.
void Plain(double number, int /*form*/, std::string& out) {
    ++writes;
    out = "plain " + std::to_string(static_cast<long long>(number));
}

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override { writes = 0; }
    Text text;
};

TEST_F(TextTest, ReadsWhatWasLastGivenWhateverCameBefore) {
    // Each case gives the widget a few texts and numbers, then reads it once.
    struct Step {
        const char* text;  // given as it is, or
        double number;     // given with the formatter, when text is null
        Text::Formatter formatter;
        int form;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* reads;
    };
    const Case cases[] = {
        {"nothing given", {}, "drawn"},
        {"a number before any text", {{nullptr, 5, &Tagged, 0}}, "5/0"},
        {"a later number", {{nullptr, 5, &Tagged, 0}, {nullptr, 6, &Tagged, 0}}, "6/0"},
        {"back to an earlier number",
         {{nullptr, 5, &Tagged, 0}, {nullptr, 6, &Tagged, 0}, {nullptr, 5, &Tagged, 0}},
         "5/0"},
        {"a text after a number", {{nullptr, 5, &Tagged, 0}, {"ready", 0, nullptr, 0}}, "ready"},
        {"the same number after a text",
         {{nullptr, 5, &Tagged, 0}, {"ready", 0, nullptr, 0}, {nullptr, 5, &Tagged, 0}},
         "5/0"},
        {"the same number in another form", {{nullptr, 5, &Tagged, 0}, {nullptr, 5, &Tagged, 1}}, "5/1"},
        {"the same number by another formatter",
         {{nullptr, 5, &Tagged, 0}, {nullptr, 5, &Plain, 0}},
         "plain 5"},
    };
    for (const Case& c : cases) {
        Text t("drawn");
        for (const Step& s : c.steps) {
            if (s.text != nullptr) {
                t.SetText(s.text);
            } else {
                t.SetNumber(s.number, s.formatter, s.form);
            }
        }
        EXPECT_EQ(t.text(), c.reads) << c.what;
    }
}

TEST_F(TextTest, ANumberIsWrittenOnceWhenReadAndAgainOnlyOnceItChanges) {
    for (int n = 0; n < 100; ++n) {
        text.SetNumber(n, &Tagged, 0);
    }
    EXPECT_EQ(writes, 0) << "nothing read yet";
    EXPECT_EQ(text.text(), "99/0");
    EXPECT_EQ(text.text(), "99/0");
    text.SetNumber(99, &Tagged, 0);
    EXPECT_EQ(text.text(), "99/0");
    EXPECT_EQ(writes, 1);

    // A read after a change sees the change, not the text kept from before.
    text.SetNumber(100, &Tagged, 0);
    EXPECT_EQ(text.text(), "100/0");
    text.SetText("100/0 by hand");
    text.SetNumber(100, &Tagged, 0);
    EXPECT_EQ(text.text(), "100/0");
    EXPECT_EQ(writes, 3);
}

TEST_F(TextTest, MinusZeroIsNotTakenForZero) {
    // The two compare equal, but a formatter may write them apart.
    text.SetNumber(0.0, &Tagged, 0);
    EXPECT_EQ(text.text(), "0/0");
    text.SetNumber(-0.0, &Tagged, 0);
    EXPECT_EQ(text.text(), "0/0");
    EXPECT_EQ(writes, 2);
}

}  // namespace
}  // namespace engine::ui
