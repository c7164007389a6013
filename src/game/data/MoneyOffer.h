#pragma once

#include <cstdint>
#include <string>

namespace game {

// One entry of the game server's shop as the game's shop shows it: diamonds, cash or a one-time
// pack sold for money. The shell owns the list and the payment; the game only shows the card and, when it is
// pressed, asks the shell to take the player to the payment.
struct MoneyOffer {
    enum class Kind { Diamonds, Cash, Pack };

    std::int64_t goodsid = 0;  // the server's id of the entry
    Kind kind = Kind::Diamonds;
    std::int64_t amount = 0;  // diamonds, or cash, credited once the payment is complete; 1 for a pack
    std::string price;        // as the player reads it: "$0.99"
    std::string pack;         // a pack's id (ShopCatalog::kIncomePackId, ...); empty otherwise

    friend bool operator==(const MoneyOffer&, const MoneyOffer&) = default;
};

}  // namespace game
