/*
 * Turns answer texts into records and shop lists into text and back. Each answer reader parses the
 * text once, then copies the members one by one through the Read overloads, chosen by the type of
 * the target. A Read that finds nothing usable leaves its target alone, which is how the defaults
 * of a record survive. The readers do not judge `code`: a refusal yields a record as well, and the
 * caller has to look at the code.
 */
#include "shell/net/ServerRecords.h"

#include <wire/Wire.h>
#include <nlohmann/json.hpp>

namespace shell {

namespace {

using Json = nlohmann::json;

// The last argument turns exceptions off, so malformed text gives a discarded value. That value is
// not an object either, so one test refuses both broken text and valid JSON of another kind, such
// as [1].
std::optional<Json> ParseObject(std::string_view text) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    return json;
}

// The pointer leads into `json` and is good only while that value lives unchanged. A member
// holding JSON null is found and gives a pointer; the type tests of the callers turn it away.
const Json* Member(const Json& json, std::string_view key) {
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

void Read(const Json& json, std::string_view key, std::string& out) {
    if (const Json* m = Member(json, key); m != nullptr && m->is_string()) {
        out = m->get<std::string>();
    }
}

// Takes integers only: 12 is read, while 12.0 and "12" leave `out` as it was.
void Read(const Json& json, std::string_view key, std::int64_t& out) {
    if (const Json* m = Member(json, key); m != nullptr && m->is_number_integer()) {
        out = m->get<std::int64_t>();
    }
}

// Reads into a wider copy that starts as the present value, so a missing member writes the same
// value back. A number outside 32 bits is dropped, not cut: a `code` of 3000000000 leaves the
// default -1 standing.
void Read(const Json& json, std::string_view key, int& out) {
    std::int64_t wide = out;
    Read(json, key, wide);
    if (wide >= INT32_MIN && wide <= INT32_MAX) {
        out = static_cast<int>(wide);
    }
}

shopdetail ReadEntry(const Json& json) {
    shopdetail entry;
    Read(json, wire::kKeyGoodsId, entry.goodsid);
    Read(json, wire::kKeyCoin, entry.coin);
    Read(json, wire::kKeyImage, entry.image);
    Read(json, wire::kKeyPrice, entry.price);
    Read(json, wire::kKeyType, entry.type);
    Read(json, wire::kKeyPack, entry.pack);
    return entry;
}

// An array replaces the whole list, even when it is empty; anything else leaves the list
// untouched. Items that are not objects are skipped, while an object that lacks members still
// becomes an entry with defaults.
void Read(const Json& json, std::string_view key, std::vector<shopdetail>& out) {
    const Json* m = Member(json, key);
    if (m == nullptr || !m->is_array()) {
        return;
    }
    out.clear();
    for (const Json& item : *m) {
        if (item.is_object()) {
            out.push_back(ReadEntry(item));
        }
    }
}

// Serves the records that carry nothing but `code` and `msg`; a record with more members needs a
// reader of its own, or they would stay at their defaults.
template <class Record>
std::optional<Record> ReadCodeMsg(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    Record record;
    Read(*json, wire::kKeyCode, record.code);
    Read(*json, wire::kKeyMsg, record.msg);
    return record;
}

}  // namespace

std::optional<putconfig_Json> ServerRecords::ReadPutConfig(std::string_view text) {
    return ReadCodeMsg<putconfig_Json>(text);
}

std::optional<UtilConfig_Json> ServerRecords::ReadUtilConfig(std::string_view text) {
    return ReadCodeMsg<UtilConfig_Json>(text);
}

// `config` is handed on as it came, still encoded, and `configRefused` is not looked for in the
// answer, so it is empty here.
std::optional<login_Json> ServerRecords::ReadLogin(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    login_Json r;
    Read(*json, wire::kKeyCode, r.code);
    Read(*json, wire::kKeyMsg, r.msg);
    Read(*json, wire::kKeyUserId, r.userid);
    Read(*json, wire::kKeyToken, r.token);
    Read(*json, wire::kKeyConfig, r.config);
    Read(*json, wire::kKeyCoin, r.coin);
    Read(*json, wire::kKeyGem, r.gem);
    Read(*json, wire::kKeyUptime, r.uptime);
    Read(*json, wire::kKeyListCoin, r.listcoin);
    return r;
}

std::optional<register_Json> ServerRecords::ReadRegister(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    register_Json r;
    Read(*json, wire::kKeyCode, r.code);
    Read(*json, wire::kKeyMsg, r.msg);
    Read(*json, wire::kKeyUserId, r.userid);
    Read(*json, wire::kKeyEmail, r.email);
    Read(*json, wire::kKeyToken, r.token);
    Read(*json, wire::kKeyListCoin, r.listcoin);
    return r;
}

std::optional<getcoin_Json> ServerRecords::ReadGetCoin(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    getcoin_Json r;
    Read(*json, wire::kKeyCode, r.code);
    Read(*json, wire::kKeyMsg, r.msg);
    Read(*json, wire::kKeyCoin, r.coin);
    Read(*json, wire::kKeyGem, r.gem);
    Read(*json, wire::kKeyUptime, r.uptime);
    // Repeated ids are kept because each stands for a purchase: ["a","a",7] gives two entries, and
    // the number is skipped.
    if (const Json* packs = Member(*json, wire::kKeyPacks); packs != nullptr && packs->is_array()) {
        for (const Json& pack : *packs) {
            if (pack.is_string()) {
                r.packs.push_back(pack.get<std::string>());
            }
        }
    }
    return r;
}

std::optional<listcoin_Json> ServerRecords::ReadListCoin(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    listcoin_Json r;
    Read(*json, wire::kKeyCode, r.code);
    Read(*json, wire::kKeyMsg, r.msg);
    Read(*json, wire::kKeyData, r.data);
    return r;
}

std::optional<getconfig_Json> ServerRecords::ReadGetConfig(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    getconfig_Json r;
    Read(*json, wire::kKeyCode, r.code);
    Read(*json, wire::kKeyMsg, r.msg);
    Read(*json, wire::kKeyAddress, r.address);
    Read(*json, wire::kKeyEmail, r.email);
    Read(*json, wire::kKeyCompany, r.company);
    Read(*json, wire::kKeyPrivacyPolicy, r.privacypolicy);
    Read(*json, wire::kKeyTermsOfUse, r.termsofuse);
    Read(*json, wire::kKeyRefundPolicy, r.refundpolicy);
    Read(*json, wire::kKeyRating, r.rating);
    // The keys are not fixed in the code: each one with a text value goes into the map, and the
    // rest are passed over.
    if (const Json* payment = Member(*json, wire::kKeyPayment); payment != nullptr && payment->is_object()) {
        for (const auto& [key, value] : payment->items()) {
            if (value.is_string()) {
                r.payment[key] = value.get<std::string>();
            }
        }
    }
    return r;
}

std::string ServerRecords::WriteShopList(const std::vector<shopdetail>& list) {
    // Made an array at once, so an empty list is written as [] and not as null, which ReadShopList
    // would not recognise as a list.
    Json out = Json::array();
    for (const shopdetail& e : list) {
        // The JSON library makes an object of a list of pairs whose first parts are all texts.
        Json entry = {{wire::kKeyGoodsId, e.goodsid},
                      {wire::kKeyCoin, e.coin},
                      {wire::kKeyImage, e.image},
                      {wire::kKeyPrice, e.price},
                      {wire::kKeyType, e.type}};
        // Left out when empty; ReadEntry then keeps its empty default, so the entry comes back the
        // same.
        if (!e.pack.empty()) {
            entry[wire::kKeyPack] = e.pack;
        }
        out.push_back(std::move(entry));
    }
    // Throws when a text is not valid UTF-8. Texts that came through the readers are valid, since
    // the parser refuses other bytes.
    return out.dump();
}

// Expects the bare array WriteShopList makes, not an answer object. Empty or broken text gives an
// empty list, which the caller cannot tell from a stored empty one.
std::vector<shopdetail> ServerRecords::ReadShopList(std::string_view text) {
    std::vector<shopdetail> list;
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_array()) {
        return list;
    }
    for (const Json& item : json) {
        if (item.is_object()) {
            list.push_back(ReadEntry(item));
        }
    }
    return list;
}

}  // namespace shell
