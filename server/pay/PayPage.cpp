/*
 * Builds the HTML of the purchase pages as strings; it sends and stores nothing. Choice, Problem
 * and Completed each assemble a body and hand it to Page, which adds the document frame and the
 * heading. Text values pass through Escape at the point where they are joined to markup, while a
 * body travels as finished HTML. Code that adds a new value to a body therefore has to escape it
 * there, since no later step will.
 */
#include "pay/PayPage.h"

#include "wire/Money.h"
#include "wire/Wire.h"

namespace server {

namespace {

// The title is plain text and is escaped here, but body goes in as it stands: escaping it would
// show its tags as text.
std::string Page(std::string_view title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           PayPage::Escape(title) + "</title></head>\n<body>\n<h1>" + PayPage::Escape(title) + "</h1>\n" +
           body + "</body></html>\n";
}

// Reads choice.entry without a check, so the caller must have set it; a PayChoice starts with a
// null entry.
std::string EntryTable(const PayChoice& choice) {
    const ShopEntry& entry = *choice.entry;
    // For goods other than a pack the amount comes from entry.coin, for gems too: a coin text of
    // 500 reads "500 gems" or "500 coins" depending on the type.
    const std::string goods = entry.type == wire::kShopTypePack
                                  ? "the pack " + entry.pack
                                  : entry.coin + (entry.type == wire::kShopTypeGem ? " gems" : " coins");
    return "<table>\n<tr><th>Player</th><td>" + std::to_string(choice.userid) + "</td></tr>\n" +
           "<tr><th>Goods</th><td>" + PayPage::Escape(goods) + " (" + std::to_string(entry.goodsid) +
           ")</td></tr>\n" + "<tr><th>Price</th><td>" + PayPage::Escape(wire::MoneyText(entry.price)) +
           "</td></tr>\n" + "<tr><th>Payment</th><td>" + PayPage::Escape(choice.paymentName) +
           "</td></tr>\n</table>\n";
}

}  // namespace

// Works in one pass over the input, so the ampersand of a replacement is not escaped again: a<b
// becomes a&lt;b. Escaping a text twice does change it, to a&amp;lt;b, so each value must pass
// through here once.
std::string PayPage::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::string PayPage::Choice(const PayChoice& choice, bool sandbox, std::string_view orderRef) {
    std::string body = EntryTable(choice);
    if (sandbox) {
        body += "<form method=\"post\" action=\"/pay/complete\">\n";
        // The form carries the whole choice in hidden fields, so the post can be handled without
        // remembering this page. It sends paymentKey, whereas the table shows paymentName.
        for (auto [name, value] :
             {std::pair<std::string_view, std::string>{wire::kFieldUserId, std::to_string(choice.userid)},
              {wire::kFieldGoodsId, std::to_string(choice.entry->goodsid)},
              {wire::kFieldPayment, choice.paymentKey},
              {"order", std::string(orderRef)}}) {
            body += "<input type=\"hidden\" name=\"" + Escape(name) + "\" value=\"" + Escape(value) + "\">\n";
        }
        // The purchase is the account's own only with its log-in: the page itself is the same for
        // every user id.
        body +=
            "<p>Log in to the player's account to complete the purchase.</p>\n"
            "<p><label>E-mail address <input type=\"email\" name=\"email\" autocomplete=\"username\" "
            "required></label></p>\n"
            "<p><label>Password <input type=\"password\" name=\"password\" "
            "autocomplete=\"current-password\" required></label></p>\n"
            "<button type=\"submit\">Complete the purchase (sandbox)</button>\n</form>\n";
    } else {
        body += "<p>Payments are not configured on this server.</p>\n";
    }
    return Page("Purchase", body);
}

std::string PayPage::Problem(std::string_view message) {
    return Page("Purchase", "<p>" + Escape(message) + "</p>\n");
}

std::string PayPage::Completed(const PayChoice& choice, bool firstTime) {
    std::string note = firstTime
                           ? "<p>The purchase is complete; the game receives it at its next top-up.</p>\n"
                           : "<p>This purchase was already completed; it is not paid twice.</p>\n";
    return Page("Purchase", EntryTable(choice) + note);
}

}  // namespace server
