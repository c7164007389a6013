#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The products of the game's shop, as authored in the configuration's `shop` block: one list per
// section, each product shown as one card in list order. The packs are named here and sold for
// money; what is sold for money (packs, diamonds and cash) is priced by the game server's shop
// list, not here.
struct ShopCatalog {
    // The packs the game knows: what each one does is the game's, only its price is authored.
    static constexpr std::string_view kIncomePackId = "pack.income_boost";    // income, for good
    static constexpr std::string_view kOfflinePackId = "pack.offline_boost";  // offline earnings

    // A one-time pack; owning it is its id in the saved list of bought packs.
    struct PackProduct {
        std::string id;
        // The diamonds it cost while packs were sold for diamonds. The shop no longer reads it
        // (the server's list prices the packs); it stays a member so that every configuration
        // written for either way loads.
        std::int32_t price = 0;

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("id", &PackProduct::id);
            visit("price", &PackProduct::price);
        }

        friend bool operator==(const PackProduct&, const PackProduct&) = default;
    };
    // Cash worth `value` instant-cash amounts, for diamonds.
    struct CoinProduct {
        std::int32_t value = 0;
        std::int32_t price = 0;  // diamonds

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("value", &CoinProduct::value);
            visit("price", &CoinProduct::price);
        }

        friend bool operator==(const CoinProduct&, const CoinProduct&) = default;
    };
    // One boost item for the inventory, for diamonds.
    struct BoostProduct {
        std::int32_t time = 0;   // seconds of boost the item gives
        std::int32_t value = 0;  // the strength of that boost
        std::int32_t price = 0;  // diamonds

        template <class Visit>
        static void Fields(Visit&& visit) {
            visit("time", &BoostProduct::time);
            visit("value", &BoostProduct::value);
            visit("price", &BoostProduct::price);
        }

        friend bool operator==(const BoostProduct&, const BoostProduct&) = default;
    };
    std::vector<PackProduct> packProduct;
    std::vector<CoinProduct> coinProduct;
    std::vector<BoostProduct> boostProduct;

    template <class Visit>
    static void Fields(Visit&& visit) {
        visit("packProduct", &ShopCatalog::packProduct);
        visit("coinProduct", &ShopCatalog::coinProduct);
        visit("boostProduct", &ShopCatalog::boostProduct);
    }

    friend bool operator==(const ShopCatalog&, const ShopCatalog&) = default;
};

}  // namespace game
