// The pay page a player's browser opens from the shop: it shows the chosen entry and, on a
// sandbox server, a form that completes the purchase with the player's e-mail address and password.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/ServerData.h"

namespace server {

struct PayChoice {
    std::int64_t userid = 0;
    const ShopEntry* entry = nullptr;
    std::string paymentKey;
    std::string paymentName;
};

class PayPage {
  public:
    // Text made safe inside HTML text and attribute values.
    static std::string Escape(std::string_view text);

    // The page for a valid choice; with sandbox payments, a form that posts the purchase with a
    // fresh order reference and asks for the account's e-mail address and password.
    static std::string Choice(const PayChoice& choice, bool sandbox, std::string_view orderRef);
    // A page that says what was wrong with the request.
    static std::string Problem(std::string_view message);
    // The page after a sandbox purchase.
    static std::string Completed(const PayChoice& choice, bool firstTime);
};

}  // namespace server
