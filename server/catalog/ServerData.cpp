/*
 * Turns JSON text into a checked shop list and shell configuration, throwing at the first fault
 * found. FromJson reads fields through Text and Integer, and a failed check ends in Bad, so a
 * caller never receives a half-filled object. BuiltIn sends the embedded default through the same
 * checks. FindEntry and Amount then work on the finished entries and rely on what was checked
 * here.
 */
#include "catalog/ServerData.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

#include "DefaultServerData.h"
#include "wire/Wire.h"

namespace server {

namespace {

using Json = nlohmann::json;

// Never returns, so callers can dereference an iterator right after the check that calls this,
// with no else branch.
[[noreturn]] void Bad(const std::string& what) {
    throw std::runtime_error("server data: " + what);
}

std::string Text(const Json& object, std::string_view key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        Bad(where + "." + std::string(key) + " must be a text");
    }
    return it->get<std::string>();
}

// A quoted "5" is refused, and so is 5.0, which the parser stores as floating point.
std::int64_t Integer(const Json& object, std::string_view key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        Bad(where + "." + std::string(key) + " must be a whole number");
    }
    return it->get<std::int64_t>();
}

// A positive whole number below a billion, written in decimal digits only.
std::optional<std::int64_t> ParseAmount(std::string_view text) {
    // Nine digits at most keep the value at or below 999999999, so the sum below can't overflow.
    // Refusing a leading zero rules out "0" as well as "007".
    if (text.empty() || text.size() > 9 || text.front() == '0') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // For "12" the value goes 0, 1, then 1 * 10 + 2 = 12.
        value = value * 10 + (c - '0');
    }
    return value;
}

// A pack id goes to clients and into the top-up records as it stands: plain characters only.
bool ValidPackId(std::string_view id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

}  // namespace

ServerData ServerData::FromJson(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, so it is reported through Bad
    // like other faults.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Bad("the file is not a JSON object");
    }
    ServerData data;
    auto shop = root.find("shop");
    if (shop == root.end() || !shop->is_array()) {
        Bad("shop must be a list");
    }
    std::set<std::int64_t> ids;
    for (std::size_t i = 0; i < shop->size(); ++i) {
        const Json& item = (*shop)[i];
        std::string where = "shop[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            Bad(where + " must be an object");
        }
        // The values must follow the member order of ShopEntry. The pack stays empty until the
        // type is known.
        ShopEntry entry{Integer(item, wire::kKeyGoodsId, where), Text(item, wire::kKeyCoin, where),
                        Text(item, wire::kKeyImage, where),      Integer(item, wire::kKeyPrice, where),
                        Text(item, wire::kKeyType, where),       ""};
        // The insert reports false for an id already seen. Uniqueness lets FindEntry stop at its
        // first match.
        if (entry.goodsid <= 0 || !ids.insert(entry.goodsid).second) {
            Bad(where + ".goodsid must be positive and unique");
        }
        // Only checked here; the entry keeps the text and Amount parses it again.
        if (!ParseAmount(entry.coin)) {
            Bad(where + ".coin must be a positive whole number below a billion, as text");
        }
        // A price of zero is allowed.
        if (entry.price < 0) {
            Bad(where + ".price must not be negative");
        }
        if (entry.type == wire::kShopTypePack) {
            entry.pack = Text(item, wire::kKeyPack, where);
            if (!ValidPackId(entry.pack)) {
                Bad(where + ".pack must be a pack id of 1 to 64 letters, digits, '.', '_' or '-'");
            }
            // Makes Amount give 1 for a pack.
            if (entry.coin != "1") {
                Bad(where + ".coin must be \"1\" for a pack");
            }
        } else if (entry.type != wire::kShopTypeCoin && entry.type != wire::kShopTypeGem) {
            Bad(where + ".type must be \"coin\", \"gem\" or \"pack\"");
        } else if (item.contains(wire::kKeyPack)) {
            // Refused whatever its value, so a non-empty pack occurs only on pack entries.
            Bad(where + ".pack is for packs only");
        }
        data.shop_.push_back(std::move(entry));
    }
    auto config = root.find("config");
    if (config == root.end() || !config->is_object()) {
        Bad("config must be an object");
    }
    ShellConfig& c = data.config_;
    c.address = Text(*config, wire::kKeyAddress, "config");
    c.email = Text(*config, wire::kKeyEmail, "config");
    c.company = Text(*config, wire::kKeyCompany, "config");
    c.privacypolicy = Text(*config, wire::kKeyPrivacyPolicy, "config");
    c.termsofuse = Text(*config, wire::kKeyTermsOfUse, "config");
    c.refundpolicy = Text(*config, wire::kKeyRefundPolicy, "config");
    c.rating = Text(*config, wire::kKeyRating, "config");
    auto payment = config->find(wire::kKeyPayment);
    if (payment == config->end() || !payment->is_object()) {
        Bad("config.payment must be an object of texts");
    }
    // The option names are free and the object may be empty; only the values are checked.
    for (auto it = payment->begin(); it != payment->end(); ++it) {
        if (!it.value().is_string()) {
            Bad("config.payment." + it.key() + " must be a text");
        }
        c.payment[it.key()] = it.value().get<std::string>();
    }
    return data;
}

ServerData ServerData::BuiltIn() {
    return FromJson(kDefaultServerData);
}

// Returns null for an unknown id. The pointer refers into shop_, so it must not outlive this
// object.
const ShopEntry* ServerData::FindEntry(std::int64_t goodsid) const {
    for (const ShopEntry& entry : shop_) {
        if (entry.goodsid == goodsid) {
            return &entry;
        }
    }
    return nullptr;
}

// The fallback of 0 covers entries that did not pass FromJson, such as a default-constructed one
// with an empty coin.
std::int64_t ServerData::Amount(const ShopEntry& entry) {
    return ParseAmount(entry.coin).value_or(0);
}

}  // namespace server
