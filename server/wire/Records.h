// The answer records of the wire, one plain record per answer kind, with their JSON: the server
// writes them and the game's shell reads them through the same code. Member names are the JSON
// keys (Wire.h); a member missing from an answer, or of the wrong type, keeps its default, and
// `code` defaults to a value that is not success, so an answer without one fails.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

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
    std::string type;  // kShopTypeCoin, kShopTypeGem or kShopTypePack
    std::string pack;  // a pack's id as the game's configuration names it; empty otherwise
};

struct login_Json {
    int code = kNoCode;
    std::string msg;
    std::int64_t userid = 0;
    std::string token;
    std::string config;         // Base64 on the wire; the shell hands the decoded text on
    std::string configRefused;  // the shell's own: why the saved copy sent was not taken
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
    std::vector<std::string> packs;  // ids of the packs bought, one per purchase, oldest first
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

// One of the player's earlier uploads.
struct savedetail {
    std::int64_t saveid = 0;
    std::int64_t uptime = 0;  // when it was uploaded, ms since the Unix epoch
    std::int64_t bytes = 0;   // its size once decoded
    bool current = false;     // the one a log-in hands out
    std::string config;       // Base64 of the saved data; "" when the answer had no room for it
};

// Answer to the query of the player's earlier uploads, newest first.
struct listsave_Json {
    int code = kNoCode;
    std::string msg;
    std::vector<savedetail> saves;
};

// The JSON texts of the records. Readers give nothing when the text is not a JSON object; they
// parse without exceptions, so no answer can stop the game. Writers give the member order the
// records declare.
class Records {
  public:
    static std::optional<putconfig_Json> ReadPutConfig(std::string_view text);
    static std::optional<UtilConfig_Json> ReadUtilConfig(std::string_view text);
    static std::optional<login_Json> ReadLogin(std::string_view text);
    static std::optional<register_Json> ReadRegister(std::string_view text);
    static std::optional<getcoin_Json> ReadGetCoin(std::string_view text);
    static std::optional<listcoin_Json> ReadListCoin(std::string_view text);
    static std::optional<getconfig_Json> ReadGetConfig(std::string_view text);
    static std::optional<listsave_Json> ReadListSave(std::string_view text);

    // The records that are only `code` and `msg` (every refusal too).
    static std::string WriteCodeMsg(int code, std::string_view msg);
    static std::string Write(const login_Json& record);
    static std::string Write(const register_Json& record);
    static std::string Write(const getcoin_Json& record);
    static std::string Write(const listcoin_Json& record);
    static std::string Write(const getconfig_Json& record);
    static std::string Write(const listsave_Json& record);

    // A shop list as JSON text (the shell caches it), and back.
    static std::string WriteShopList(const std::vector<shopdetail>& list);
    static std::vector<shopdetail> ReadShopList(std::string_view text);
};

}  // namespace wire
