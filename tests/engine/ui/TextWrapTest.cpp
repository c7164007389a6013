#include "engine/ui/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace engine::ui {
namespace {

// Every letter and space ten units wide, so the widths of the cases are easy to follow.
float TenEach(std::string_view text) {
    return 10.0f * static_cast<float>(text.size());
}

TEST(TextWrap, BreaksAtSpacesAsASentenceAndNeverInsideAWord) {
    struct Case {
        const char* text;
        float width;
        const char* lines;
        int count;
    };
    const Case cases[] = {
        {"Boost all", 200.0f, "Boost all", 1},  // fits: as written
        {"Boost all", 0.0f, "Boost all", 1},    // no width: only the text's own breaks
        {"first\nsecond", 0.0f, "first\nsecond", 2},
        {"Restaurant", 40.0f, "Restaurant", 1},  // too wide, but whole: drawn smaller
        {"a Restaurant b", 50.0f, "a\nRestaurant\nb", 3},
        // The lines as even as two lines allow: no word left alone on the last.
        {"The way is clear!", 120.0f, "The way\nis clear!", 2},
        {"Finish the works now for 25 diamonds?", 300.0f, "Finish the works now\nfor 25 diamonds?", 2},
        {"one  two", 50.0f, "one\ntwo", 2},  // a run of spaces is one break
        // Each paragraph on its own.
        {"Works in progress\nReady in 4m", 100.0f, "Works in\nprogress\nReady\nin 4m", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextWrap::Result r = TextWrap::Wrap(c.text, c.width, TenEach);
        EXPECT_EQ(r.text, c.lines);
        EXPECT_EQ(r.lines, c.count);
        float widest = 0.0f;
        std::string_view rest = r.text;
        for (std::size_t end = rest.find('\n');; end = rest.find('\n')) {
            widest = std::max(widest, TenEach(rest.substr(0, end)));
            if (end == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(end + 1);
        }
        EXPECT_EQ(r.width, widest);
    }
}

}  // namespace
}  // namespace engine::ui
