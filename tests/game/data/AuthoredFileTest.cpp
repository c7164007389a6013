/*
 * Runs the generic JSON reader and writer on a small nested table, to show that a type needs only
 * a Fields list to be stored. Text goes out through ToJson and comes back through FromJson, which
 * gives either a value or an error naming the place. Load adds the file path and a rule function
 * on top, and refuses the value when that function returns a report.
 */
#include "game/data/AuthoredFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/TextFile.h"
#include "game/data/Enumerations.h"
#include "game/data/RuleChecker.h"

namespace game {
namespace {

// A small authored table of its own, as a new data file would declare it: the field lists are
// all that reading and writing need.
struct Product {
    std::string name;
    std::int32_t price = 0;
    float weight = 0.0f;
    Location location = Location::Kitchen;

    // The order of the visits is the order of the members in the written text, and each name here
    // is also the one that reading expects.
    template <class Visit>
    static void Fields(Visit&& visit) {
        visit("name", &Product::name);
        visit("price", &Product::price);
        visit("weight", &Product::weight);
        visit("location", &Product::location);
    }
    friend bool operator==(const Product&, const Product&) = default;
};

struct Catalogue {
    bool open = false;
    std::vector<Product> products;

    template <class Visit>
    static void Fields(Visit&& visit) {
        visit("open", &Catalogue::open);
        visit("products", &Catalogue::products);
    }
    friend bool operator==(const Catalogue&, const Catalogue&) = default;
};

// Returns one line per broken rule, and an empty list means the catalogue is accepted. The index
// goes into the path so that a report points at one product.
std::vector<std::string> Validate(const Catalogue& catalogue) {
    RuleChecker check;
    for (std::size_t i = 0; i < catalogue.products.size(); ++i) {
        check.Positive(catalogue.products[i].price, "products[" + std::to_string(i) + "].price");
    }
    return check.broken;
}

const Catalogue kCatalogue{true,
                           {{"pan", 3, 0.1f, Location::Elevator}, {"pot", 5, 2.5f, Location::Restaurant}}};

TEST(AuthoredFileTest, WrittenTextReadsBackInListOrder) {
    const std::string text = AuthoredFile::ToJson(kCatalogue);
    // 0.1f is written in its shortest form, not as the longer decimal of the nearest double.
    EXPECT_NE(text.find("\"weight\": 0.1,"), std::string::npos) << text;
    EXPECT_LT(text.find("\"open\""), text.find("\"products\""));
    EXPECT_LT(text.find("\"price\""), text.find("\"location\": 1"));
    std::string error;
    const auto again = AuthoredFile::FromJson<Catalogue>(text, "catalogue", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, kCatalogue);
}

TEST(AuthoredFileTest, ErrorsNameTheFileKindThePathAndEveryBrokenRule) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"{\"open\": true,", "catalogue: not valid JSON"},
        {"{\"open\": true}", "products: missing"},
        {"{\"open\": true, \"products\": [], \"closed\": 1}", "closed: unknown member"},
        {"{\"open\": true, \"products\": [{\"name\": \"a\", \"price\": 1, \"weight\": 1, \"location\": 3}]}",
         "products[0].location: not one of the values 0 to 2"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AuthoredFile::FromJson<Catalogue>(c.text, "catalogue", error)) << c.text;
        // Searching backwards from position 0 tests for a prefix, so the parser's own details may
        // follow the expected words.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }

    // Two faults at once show that checking goes on after the first one.
    Catalogue broken = kCatalogue;
    broken.products[0].price = 0;
    broken.products[1].price = -2;
    const std::string path = std::string(STOCKPOT_BINARY_DIR) + "/authored_file_test.json";
    ASSERT_TRUE(engine::TextFile::WriteAtomically(path, AuthoredFile::ToJson(broken)));
    std::string error;
    EXPECT_FALSE(AuthoredFile::Load<Catalogue>(path, "catalogue", Validate, error));
    EXPECT_EQ(error, path +
                         ": the catalogue breaks 2 rule(s):\n"
                         "  products[0].price: must be positive (is 0)\n"
                         "  products[1].price: must be positive (is -2)");
    // The same file loads once the rule function reports nothing, so it was the rules that refused
    // it above, not the reading.
    EXPECT_TRUE(AuthoredFile::Load<Catalogue>(
        path, "catalogue", [](const Catalogue&) { return std::vector<std::string>{}; }, error));
}

}  // namespace
}  // namespace game
