#include "game/data/ShopCatalogValidator.h"

#include <set>
#include <string>

#include "game/data/JsonFields.h"

namespace game {

namespace {

// A boost item of this strength or more changes the income (one is the neutral factor).
constexpr std::int32_t kLeastBoostStrength = 2;

// Ids are recorded when bought: one id twice would make two cards sell one thing.
void Unique(std::set<std::string>& seen, const std::string& id, const std::string& path, RuleChecker& check) {
    check.Require(seen.insert(id).second, path, "'" + id + "' is already on sale");
}

}  // namespace

void ShopCatalogValidator::Check(const ShopCatalog& catalog, const std::string& path, RuleChecker& check) {
    std::set<std::string> ids;
    for (std::size_t i = 0; i < catalog.packProduct.size(); ++i) {
        const ShopCatalog::PackProduct& pack = catalog.packProduct[i];
        const std::string at = JsonFields::Index(path + ".packProduct", i);
        // What a pack does is the game's: an id it does not know would sell nothing.
        if (check.Require(
                pack.id == ShopCatalog::kIncomePackId || pack.id == ShopCatalog::kOfflinePackId, at + ".id",
                "must be a pack the game knows: " + std::string(ShopCatalog::kIncomePackId) + " or " +
                    std::string(ShopCatalog::kOfflinePackId) + " (is '" + pack.id + "')")) {
            Unique(ids, pack.id, at + ".id", check);
        }
        check.Positive(pack.price, at + ".price");
    }
    for (std::size_t i = 0; i < catalog.coinProduct.size(); ++i) {
        const ShopCatalog::CoinProduct& coin = catalog.coinProduct[i];
        const std::string at = JsonFields::Index(path + ".coinProduct", i);
        check.Positive(coin.value, at + ".value");
        check.Positive(coin.price, at + ".price");
    }
    for (std::size_t i = 0; i < catalog.boostProduct.size(); ++i) {
        const ShopCatalog::BoostProduct& boost = catalog.boostProduct[i];
        const std::string at = JsonFields::Index(path + ".boostProduct", i);
        check.Positive(boost.time, at + ".time");
        check.AtLeast(boost.value, kLeastBoostStrength, at + ".value");
        check.Positive(boost.price, at + ".price");
    }
}

}  // namespace game
