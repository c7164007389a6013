/*
 * Turns the wire's records into JSON text and back. Reading is lenient: text that is not a JSON
 * object gives nothing, but a member that is missing or of the wrong type leaves the field at its
 * default. The overloads of Read are chosen by the field's type, and ReadEntry and ReadCodeMsg
 * cover the parts that several records share. Writing starts from CodeMsg, adds members in a fixed
 * order and dumps the result. Strings to be written must be valid UTF-8, because nlohmann's dump
 * throws on others.
 */
#include "wire/Records.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "wire/Wire.h"

namespace wire {

namespace {

using Json = nlohmann::json;
// Written in the order the members are set, as every answer has always been.
using Ordered = nlohmann::ordered_json;

std::optional<Json> ParseObject(std::string_view text) {
    // The last argument turns exceptions off: bad text gives a discarded value, which is not an
    // object and so ends in nothing below, as an array or a bare number does.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    return json;
}

// The pointer leads into json itself, so it holds only while json lives and is not changed. A key
// that is present with the value null gives a pointer, not nullptr; the type tests of the callers
// drop it.
const Json* Member(const Json& json, std::string_view key) {
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

// Takes the member only when it is a string; a number is not turned into text, and out then keeps
// what it held. The other overloads follow the same rule for their own types.
void Read(const Json& json, std::string_view key, std::string& out) {
    if (const Json* m = Member(json, key); m != nullptr && m->is_string()) {
        out = m->get<std::string>();
    }
}

void Read(const Json& json, std::string_view key, std::int64_t& out) {
    // True for signed and unsigned whole numbers but not for floating-point ones, so 5 is read
    // while 5.0 leaves out alone.
    if (const Json* m = Member(json, key); m != nullptr && m->is_number_integer()) {
        out = m->get<std::int64_t>();
    }
}

void Read(const Json& json, std::string_view key, int& out) {
    // Starts from out's own value, so that a missing member passes the range test and writes the
    // same number back. 3000000000 fits in 64 bits but is above INT32_MAX, so out stays as it was
    // rather than being cut short.
    std::int64_t wide = out;
    Read(json, key, wide);
    if (wide >= INT32_MIN && wide <= INT32_MAX) {
        out = static_cast<int>(wide);
    }
}

void Read(const Json& json, std::string_view key, bool& out) {
    if (const Json* m = Member(json, key); m != nullptr && m->is_boolean()) {
        out = m->get<bool>();
    }
}

// Cannot fail: an entry with members missing still comes back, with the defaults of shopdetail in
// their place.
shopdetail ReadEntry(const Json& json) {
    shopdetail entry;
    Read(json, kKeyGoodsId, entry.goodsid);
    Read(json, kKeyCoin, entry.coin);
    Read(json, kKeyImage, entry.image);
    Read(json, kKeyPrice, entry.price);
    Read(json, kKeyType, entry.type);
    Read(json, kKeyPack, entry.pack);
    return entry;
}

void Read(const Json& json, std::string_view key, std::vector<shopdetail>& out) {
    const Json* m = Member(json, key);
    if (m == nullptr || !m->is_array()) {
        return;
    }
    // Cleared only once the member is known to be an array: an empty array empties the list, while
    // a missing member leaves it untouched. Items that are not objects are dropped, so the list
    // can be shorter than the array.
    out.clear();
    for (const Json& item : *m) {
        if (item.is_object()) {
            out.push_back(ReadEntry(item));
        }
    }
}

// For records that are read by their code and msg alone; Record needs just those two fields and a
// default constructor.
template <class Record>
std::optional<Record> ReadCodeMsg(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    Record record;
    Read(*json, kKeyCode, record.code);
    Read(*json, kKeyMsg, record.msg);
    return record;
}

// The common head of the answers. Callers add their own members to what it returns, so code and
// msg come first in the text.
Ordered CodeMsg(int code, std::string_view msg) {
    Ordered record;
    record[kKeyCode] = code;
    record[kKeyMsg] = msg;
    return record;
}

Ordered ShopJson(const std::vector<shopdetail>& list) {
    // Made an array at once, so that an empty list is written as [] and not as null.
    Ordered out = Ordered::array();
    for (const shopdetail& e : list) {
        Ordered item;
        item[kKeyGoodsId] = e.goodsid;
        item[kKeyCoin] = e.coin;
        item[kKeyImage] = e.image;
        item[kKeyPrice] = e.price;
        item[kKeyType] = e.type;
        // ReadEntry leaves pack at its default when the key is missing, so an entry without a pack
        // comes through writing and reading unchanged.
        if (!e.pack.empty()) {  // only pack entries carry it
            item[kKeyPack] = e.pack;
        }
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace

std::optional<putconfig_Json> Records::ReadPutConfig(std::string_view text) {
    return ReadCodeMsg<putconfig_Json>(text);
}

std::optional<UtilConfig_Json> Records::ReadUtilConfig(std::string_view text) {
    return ReadCodeMsg<UtilConfig_Json>(text);
}

// The list of shop entries goes through the vector overload of Read, the rest through the scalar
// ones. A record is returned even for {}, so having a value here does not mean that the text
// carried a code.
std::optional<login_Json> Records::ReadLogin(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    login_Json r;
    Read(*json, kKeyCode, r.code);
    Read(*json, kKeyMsg, r.msg);
    Read(*json, kKeyUserId, r.userid);
    Read(*json, kKeyToken, r.token);
    Read(*json, kKeyConfig, r.config);
    Read(*json, kKeyCoin, r.coin);
    Read(*json, kKeyGem, r.gem);
    Read(*json, kKeyUptime, r.uptime);
    Read(*json, kKeyListCoin, r.listcoin);
    return r;
}

std::optional<register_Json> Records::ReadRegister(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    register_Json r;
    Read(*json, kKeyCode, r.code);
    Read(*json, kKeyMsg, r.msg);
    Read(*json, kKeyUserId, r.userid);
    Read(*json, kKeyEmail, r.email);
    Read(*json, kKeyToken, r.token);
    Read(*json, kKeyListCoin, r.listcoin);
    return r;
}

std::optional<getcoin_Json> Records::ReadGetCoin(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    getcoin_Json r;
    Read(*json, kKeyCode, r.code);
    Read(*json, kKeyMsg, r.msg);
    Read(*json, kKeyCoin, r.coin);
    Read(*json, kKeyGem, r.gem);
    Read(*json, kKeyUptime, r.uptime);
    // No Read overload takes a list of strings, so it is read by hand: items that are not strings
    // are skipped, and a missing list leaves packs empty.
    if (const Json* packs = Member(*json, kKeyPacks); packs != nullptr && packs->is_array()) {
        for (const Json& pack : *packs) {
            if (pack.is_string()) {
                r.packs.push_back(pack.get<std::string>());
            }
        }
    }
    return r;
}

std::optional<listcoin_Json> Records::ReadListCoin(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    listcoin_Json r;
    Read(*json, kKeyCode, r.code);
    Read(*json, kKeyMsg, r.msg);
    Read(*json, kKeyData, r.data);
    return r;
}

std::optional<getconfig_Json> Records::ReadGetConfig(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    getconfig_Json r;
    Read(*json, kKeyCode, r.code);
    Read(*json, kKeyMsg, r.msg);
    Read(*json, kKeyAddress, r.address);
    Read(*json, kKeyEmail, r.email);
    Read(*json, kKeyCompany, r.company);
    Read(*json, kKeyPrivacyPolicy, r.privacypolicy);
    Read(*json, kKeyTermsOfUse, r.termsofuse);
    Read(*json, kKeyRefundPolicy, r.refundpolicy);
    Read(*json, kKeyRating, r.rating);
    // An object of names and strings, copied pair by pair under its own keys; a pair whose value
    // is not a string is left out, and the others still count.
    if (const Json* payment = Member(*json, kKeyPayment); payment != nullptr && payment->is_object()) {
        for (const auto& [key, value] : payment->items()) {
            if (value.is_string()) {
                r.payment[key] = value.get<std::string>();
            }
        }
    }
    return r;
}

std::optional<listsave_Json> Records::ReadListSave(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) {
        return std::nullopt;
    }
    listsave_Json r;
    Read(*json, kKeyCode, r.code);
    Read(*json, kKeyMsg, r.msg);
    if (const Json* saves = Member(*json, kKeySaves); saves != nullptr && saves->is_array()) {
        for (const Json& item : *saves) {
            // One bad item does not spoil the list; it is passed over and the saves around it keep
            // their order.
            if (!item.is_object()) {
                continue;
            }
            // Declared inside the loop, so that a member missing from one save shows its default
            // and not the value of the save before.
            savedetail save;
            Read(item, kKeySaveId, save.saveid);
            Read(item, kKeyUptime, save.uptime);
            Read(item, kKeyBytes, save.bytes);
            Read(item, kKeyCurrent, save.current);
            Read(item, kKeyConfig, save.config);
            r.saves.push_back(std::move(save));
        }
    }
    return r;
}

// For an answer that has no members besides the two.
std::string Records::WriteCodeMsg(int code, std::string_view msg) {
    return CodeMsg(code, msg).dump();
}

// The order of these assignments is the order of the text, since ordered_json keeps members as
// they were inserted. Moving a line changes the bytes sent, though not what ReadLogin makes of
// them.
std::string Records::Write(const login_Json& r) {
    Ordered record = CodeMsg(r.code, r.msg);
    record[kKeyUserId] = r.userid;
    record[kKeyToken] = r.token;
    record[kKeyConfig] = r.config;
    record[kKeyCoin] = r.coin;
    record[kKeyGem] = r.gem;
    record[kKeyUptime] = r.uptime;
    record[kKeyListCoin] = ShopJson(r.listcoin);
    return record.dump();
}

std::string Records::Write(const register_Json& r) {
    Ordered record = CodeMsg(r.code, r.msg);
    record[kKeyUserId] = r.userid;
    record[kKeyEmail] = r.email;
    record[kKeyToken] = r.token;
    record[kKeyListCoin] = ShopJson(r.listcoin);
    return record.dump();
}

std::string Records::Write(const getcoin_Json& r) {
    Ordered record = CodeMsg(r.code, r.msg);
    record[kKeyCoin] = r.coin;
    record[kKeyGem] = r.gem;
    record[kKeyUptime] = r.uptime;
    // Only when there are any, so the answer of a player who bought none is as it always was.
    if (!r.packs.empty()) {
        record[kKeyPacks] = r.packs;
    }
    return record.dump();
}

std::string Records::Write(const listcoin_Json& r) {
    Ordered record = CodeMsg(r.code, r.msg);
    record[kKeyData] = ShopJson(r.data);
    return record.dump();
}

std::string Records::Write(const getconfig_Json& r) {
    Ordered record = CodeMsg(r.code, r.msg);
    record[kKeyAddress] = r.address;
    record[kKeyEmail] = r.email;
    record[kKeyCompany] = r.company;
    record[kKeyPrivacyPolicy] = r.privacypolicy;
    record[kKeyTermsOfUse] = r.termsofuse;
    record[kKeyRefundPolicy] = r.refundpolicy;
    // Set even when there are no payments, so that the member is written as {} and not left out.
    // It also fixes its place in the text, before the rating.
    record[kKeyPayment] = Ordered::object();
    for (const auto& [key, name] : r.payment) {
        record[kKeyPayment][key] = name;
    }
    record[kKeyRating] = r.rating;
    return record.dump();
}

std::string Records::Write(const listsave_Json& r) {
    Ordered record = CodeMsg(r.code, r.msg);
    // As an array from the start, so that a player without saves gets [] here; the loop then
    // appends to it in the order of r.saves.
    record[kKeySaves] = Ordered::array();
    for (const savedetail& save : r.saves) {
        Ordered item;
        item[kKeySaveId] = save.saveid;
        item[kKeyUptime] = save.uptime;
        item[kKeyBytes] = save.bytes;
        item[kKeyCurrent] = save.current;
        item[kKeyConfig] = save.config;
        record[kKeySaves].push_back(std::move(item));
    }
    return record.dump();
}

// Writes the bare array, with no code or msg around it; ReadShopList is its counterpart.
std::string Records::WriteShopList(const std::vector<shopdetail>& list) {
    return ShopJson(list).dump();
}

std::vector<shopdetail> Records::ReadShopList(std::string_view text) {
    std::vector<shopdetail> list;
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    // Text that cannot be parsed also ends here, as a discarded value is no array. The caller gets
    // the same empty list for bad text and for [], and cannot tell them apart.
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

}  // namespace wire
