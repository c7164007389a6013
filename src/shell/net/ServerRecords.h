#pragma once

// The answer records of the game server, one plain record per answer kind. Member names are the
// JSON keys of the wire format; a member missing from an answer, or of the wrong type, keeps its
// default. `code` defaults to a value that is not success, so an answer without one fails.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr int kNoCode = -1;

// Answer to the upload.
struct putconfig_Json {
    int code = kNoCode;
    std::string msg;
};

// Answer to the account deletion.
struct UtilConfig_Json {
    int code = kNoCode;
    std::string msg;
};

// One entry of the server shop.
struct shopdetail {
    std::int64_t goodsid = 0;
    std::string coin;  // the amount bought, as text
    std::string image;
    std::int64_t price = 0;
    std::string type;  // wire::kShopTypeCoin, wire::kShopTypeGem or wire::kShopTypePack
    std::string pack;  // a pack's id as the game's configuration names it; empty otherwise
};

struct login_Json {
    int code = kNoCode;
    std::string msg;
    std::int64_t userid = 0;
    std::string token;
    std::string config;         // Base64 on the wire; the decoded text once handed on
    std::string configRefused;  // why the saved copy sent was not taken (then `config` is empty)
    std::int64_t coin = 0;
    std::int64_t gem = 0;
    std::int64_t uptime = 0;
    std::vector<shopdetail> listcoin;
};

struct register_Json {
    int code = kNoCode;
    std::string msg;
    std::int64_t userid = 0;
    std::string email;
    std::string token;
    std::vector<shopdetail> listcoin;
};

// Answer to the top-up query.
struct getcoin_Json {
    int code = kNoCode;
    std::string msg;
    std::int64_t coin = 0;
    std::int64_t gem = 0;
    std::int64_t uptime = 0;
    std::vector<std::string> packs;  // ids of the packs bought, one per purchase
};

// Answer to the shop list query.
struct listcoin_Json {
    int code = kNoCode;
    std::string msg;
    std::vector<shopdetail> data;
};

// Answer to the configuration query.
struct getconfig_Json {
    int code = kNoCode;
    std::string msg;
    std::string address;
    std::string email;
    std::string company;
    std::string privacypolicy;
    std::string termsofuse;
    std::string refundpolicy;
    std::map<std::string, std::string> payment;
    std::string rating;
};

// Readers of answer texts: nothing when the text is not a JSON object. Read with a parser that
// reports errors instead of throwing, so no answer can stop the game.
class ServerRecords {
  public:
    static std::optional<putconfig_Json> ReadPutConfig(std::string_view text);
    static std::optional<UtilConfig_Json> ReadUtilConfig(std::string_view text);
    static std::optional<login_Json> ReadLogin(std::string_view text);
    static std::optional<register_Json> ReadRegister(std::string_view text);
    static std::optional<getcoin_Json> ReadGetCoin(std::string_view text);
    static std::optional<listcoin_Json> ReadListCoin(std::string_view text);
    static std::optional<getconfig_Json> ReadGetConfig(std::string_view text);
    // A shop list as JSON text (to cache it), and back.
    static std::string WriteShopList(const std::vector<shopdetail>& list);
    static std::vector<shopdetail> ReadShopList(std::string_view text);
};

}  // namespace shell
