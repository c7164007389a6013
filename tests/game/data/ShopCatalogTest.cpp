/*
 * Loads the shipped configuration and checks its shop section. One test reads the stock as
 * delivered. Another spoils a single field at a time in a copy and expects Validate to return
 * exactly one message naming that field. The last removes a field from the JSON text, so the
 * refusal comes from reading and not from validation.
 */
#include "game/data/ShopCatalogValidator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/Configuration.h"
#include "game/rules/ConfigurationCheck.h"

namespace game {
namespace {

// EXPECT is used because ASSERT can only leave a function that returns void. When loading fails,
// the error is reported here and the caller carries on with a default configuration.
Configuration Asset() {
    std::string error;
    auto configuration =
        ConfigurationCheck::Load(std::string(STOCKPOT_ASSETS_DIR) + "/configuration.json", error);
    EXPECT_TRUE(configuration) << error;
    return configuration.value_or(Configuration{});
}

TEST(ShopCatalogTest, TheShippedShopSellsBothPacksAndSomethingInEverySection) {
    const ShopCatalog shop = Asset().shop;
    // The size must hold before the two lines below index the list, hence ASSERT.
    ASSERT_EQ(shop.packProduct.size(), 2u);
    EXPECT_EQ(shop.packProduct[0].id, ShopCatalog::kIncomePackId);
    EXPECT_EQ(shop.packProduct[1].id, ShopCatalog::kOfflinePackId);
    EXPECT_FALSE(shop.coinProduct.empty());
    EXPECT_FALSE(shop.boostProduct.empty());
}

// One fault per case in the shipped shop, and the one rule it breaks.
TEST(ShopCatalogTest, EachBrokenRuleNamesItsProduct) {
    struct Case {
        const char* name;
        std::function<void(ShopCatalog&)> change;
        const char* path;
        const char* phrase;
    };
    const std::vector<Case> cases = {
        {"unknown pack", [](auto& s) { s.packProduct[1].id = "pack.golden_spoon"; }, "shop.packProduct[1].id",
         "must be a pack the game knows"},
        {"pack twice", [](auto& s) { s.packProduct.push_back(s.packProduct[0]); }, "shop.packProduct[2].id",
         "already on sale"},
        {"free pack", [](auto& s) { s.packProduct[0].price = 0; }, "shop.packProduct[0].price",
         "must be positive"},
        {"cash for nothing", [](auto& s) { s.coinProduct[0].price = 0; }, "shop.coinProduct[0].price",
         "must be positive"},
        {"no cash", [](auto& s) { s.coinProduct[1].value = -2; }, "shop.coinProduct[1].value",
         "must be positive"},
        {"boost without time", [](auto& s) { s.boostProduct[0].time = 0; }, "shop.boostProduct[0].time",
         "must be positive"},
        {"boost that adds nothing", [](auto& s) { s.boostProduct[2].value = 1; },
         "shop.boostProduct[2].value", "must be at least 2"},
    };
    const Configuration asset = Asset();
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the change of one case cannot add a second
        // message to the next.
        Configuration configuration = asset;
        c.change(configuration.shop);
        const std::vector<std::string> broken = configuration.Validate();
        ASSERT_EQ(broken.size(), 1u) << c.name;
        // rfind with position 0 matches only at the very start, so the message has to begin with
        // the path and a colon, not just mention it.
        EXPECT_EQ(broken[0].rfind(std::string(c.path) + ": ", 0), 0u) << c.name << ": " << broken[0];
        EXPECT_NE(broken[0].find(c.phrase), std::string::npos) << c.name << ": " << broken[0];
    }
}

TEST(ShopCatalogTest, AMissingProductFieldIsAReadingErrorNamingIt) {
    std::string error;
    Configuration configuration = Asset();
    std::string text = configuration.ToJson();
    const std::string field = "\"time\": 1800,";
    const std::size_t at = text.find(field);
    // The search depends on the exact spacing ToJson writes. Stopping here matters, because erase
    // would throw when given npos.
    ASSERT_NE(at, std::string::npos);
    text.erase(at, field.size());
    EXPECT_FALSE(Configuration::FromJson(text, error));
    EXPECT_NE(error.find("shop.boostProduct[0].time"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
