// The wire format between the game's shell and stockpot-server: paths, methods, form fields in the
// order they are sent, result codes, HTTP statuses and the JSON member names of the answers. Both
// sides take these from here; nothing else is shared between them.
//
// Requests carry their fields as an application/x-www-form-urlencoded body (POST) or no body (GET).
// Every answer is a JSON object with `code` (kSuccess on success) and `msg`, plus the members of
// its record; the body is that JSON object whatever the HTTP status.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wire {

inline constexpr std::string_view kGet = "GET";
inline constexpr std::string_view kPost = "POST";

inline constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";
inline constexpr std::string_view kJsonContentType = "application/json";

// Form field names.
inline constexpr std::string_view kFieldUserId = "userid";
inline constexpr std::string_view kFieldToken = "token";
inline constexpr std::string_view kFieldJson = "json";
inline constexpr std::string_view kFieldEmail = "email";
inline constexpr std::string_view kFieldPassword = "password";
inline constexpr std::string_view kFieldDevice = "device";
inline constexpr std::string_view kFieldUptime = "uptime";
// Query fields of the pay page.
inline constexpr std::string_view kFieldGoodsId = "goodsid";
inline constexpr std::string_view kFieldPayment = "payment";

// One exchange: its method, its path after the server base address and its form fields in the
// order they are added (unused slots are empty).
struct Exchange {
    std::string_view method;
    std::string_view path;
    std::array<std::string_view, 3> fields;

    constexpr std::size_t FieldCount() const {
        std::size_t n = 0;
        for (std::string_view field : fields) {
            n += field.empty() ? 0U : 1U;
        }
        return n;
    }
};

// Upload of the saved data; `json` is standard Base64 (with padding) of the UTF-8 JSON text, which
// must be a JSON object. Answer: putconfig_Json.
inline constexpr Exchange kUpload{kPost, "/api/v1/save", {kFieldUserId, kFieldToken, kFieldJson}};
// Log-in. Answer: login_Json.
inline constexpr Exchange kLogin{kPost, "/api/v1/login", {kFieldEmail, kFieldPassword, kFieldDevice}};
// Registration. Answer: register_Json.
inline constexpr Exchange kRegister{kPost, "/api/v1/register", {kFieldEmail, kFieldPassword, kFieldDevice}};
// Top-up query; `uptime` is the server time stamp of the last top-up the client credited (0 before
// the first), in decimal. The answer hands out everything granted after it together with the new
// time stamp to keep with the credit. Answer: getcoin_Json.
inline constexpr Exchange kTopUps{kPost, "/api/v1/topups", {kFieldUserId, kFieldToken, kFieldUptime}};
// Shop list. Answer: listcoin_Json.
inline constexpr Exchange kShopList{kGet, "/api/v1/shop", {}};
// Shell configuration. Answer: getconfig_Json.
inline constexpr Exchange kConfig{kGet, "/api/v1/config", {}};
// Account deletion. Answer: UtilConfig_Json.
inline constexpr Exchange kDeleteAccount{kPost, "/api/v1/delete", {kFieldEmail, kFieldPassword, kFieldToken}};
// The player's own earlier uploads (the last ten), newest first, each with its data, so that the
// player can see what each holds and bring one back. Answer: listsave_Json.
inline constexpr Exchange kSaves{kPost, "/api/v1/saves", {kFieldUserId, kFieldToken}};
// Pay page (an HTML page, opened in a browser): query fields userid, goodsid, payment.
inline constexpr Exchange kPayPage{kGet, "/pay", {kFieldUserId, kFieldGoodsId, kFieldPayment}};
// Liveness of the server and its database: {"code":0,"msg":"ok"}.
inline constexpr Exchange kHealth{kGet, "/healthz", {}};

inline constexpr std::array<Exchange, 8> kClientExchanges{kUpload,   kLogin,  kRegister,      kTopUps,
                                                          kShopList, kConfig, kDeleteAccount, kSaves};

// Result codes (`code`).
inline constexpr int kSuccess = 0;
inline constexpr int kBadRequest = 1;      // a field missing, repeated or malformed; bad method or path
inline constexpr int kBadCredentials = 2;  // unknown e-mail or wrong password
inline constexpr int kBadToken = 3;        // token unknown, of another account or expired
inline constexpr int kEmailTaken = 4;      // registration with an e-mail that has an account
inline constexpr int kThrottled = 5;       // too many failed log-ins; try again later
inline constexpr int kTooLarge = 6;        // request body or saved data over the size limit
inline constexpr int kServerError = 7;     // the server could not complete the request
inline constexpr int kNotFound = 8;        // no such path

// HTTP statuses that go with the result codes.
inline constexpr int kHttpOk = 200;
inline constexpr int kHttpBadRequest = 400;
inline constexpr int kHttpUnauthorized = 401;
inline constexpr int kHttpNotFound = 404;
inline constexpr int kHttpMethodNotAllowed = 405;
inline constexpr int kHttpConflict = 409;
inline constexpr int kHttpTooLarge = 413;
inline constexpr int kHttpTooManyRequests = 429;
inline constexpr int kHttpServerError = 500;

constexpr int HttpStatusFor(int code) {
    switch (code) {
        case kSuccess:
            return kHttpOk;
        case kBadRequest:
            return kHttpBadRequest;
        case kBadCredentials:
        case kBadToken:
            return kHttpUnauthorized;
        case kEmailTaken:
            return kHttpConflict;
        case kThrottled:
            return kHttpTooManyRequests;
        case kTooLarge:
            return kHttpTooLarge;
        case kNotFound:
            return kHttpNotFound;
        default:
            return kHttpServerError;
    }
}

// JSON member names of the answer records.
inline constexpr std::string_view kKeyCode = "code";
inline constexpr std::string_view kKeyMsg = "msg";
inline constexpr std::string_view kKeyUserId = "userid";
inline constexpr std::string_view kKeyToken = "token";
inline constexpr std::string_view kKeyEmail = "email";
inline constexpr std::string_view kKeyConfig =
    "config";  // login_Json: Base64 of the current saved data, "" if none
inline constexpr std::string_view kKeyCoin = "coin";
inline constexpr std::string_view kKeyGem = "gem";
inline constexpr std::string_view kKeyUptime = "uptime";
inline constexpr std::string_view kKeyListCoin = "listcoin";
inline constexpr std::string_view kKeyData = "data";
// shopdetail
inline constexpr std::string_view kKeyGoodsId = "goodsid";
inline constexpr std::string_view kKeyImage = "image";
inline constexpr std::string_view kKeyPrice = "price";
inline constexpr std::string_view kKeyType = "type";
inline constexpr std::string_view kShopTypeCoin = "coin";
inline constexpr std::string_view kShopTypeGem = "gem";
// listsave_Json and its savedetail entries (`uptime` and `config` as above)
inline constexpr std::string_view kKeySaves = "saves";
inline constexpr std::string_view kKeySaveId = "saveid";
inline constexpr std::string_view kKeyBytes = "bytes";
inline constexpr std::string_view kKeyCurrent = "current";
// A one-time pack: its `pack` member is the pack's id as the game's configuration names it, and
// its `coin` is "1". A client that does not know packs leaves such entries out.
inline constexpr std::string_view kShopTypePack = "pack";
inline constexpr std::string_view kKeyPack = "pack";
// getcoin_Json: the ids of the packs bought, one per completed purchase, oldest first. A client
// that does not know packs ignores the member.
inline constexpr std::string_view kKeyPacks = "packs";
// getconfig_Json
inline constexpr std::string_view kKeyAddress = "address";
inline constexpr std::string_view kKeyCompany = "company";
inline constexpr std::string_view kKeyPrivacyPolicy = "privacypolicy";
inline constexpr std::string_view kKeyTermsOfUse = "termsofuse";
inline constexpr std::string_view kKeyRefundPolicy = "refundpolicy";
inline constexpr std::string_view kKeyPayment = "payment";
inline constexpr std::string_view kKeyRating = "rating";
// The value of `rating` that switches the rate-us entry on (any other value switches it off).
inline constexpr std::string_view kRatingOn = "on";

// Size limits: saved data above kMaxSaveBytes once decoded from Base64, or a request body above
// kMaxBodyBytes, is refused with kTooLarge (HTTP 413). The body limit leaves room for the largest
// accepted save: its Base64 text, every character of which may be percent-encoded (three bytes),
// plus the other fields.
inline constexpr std::size_t kMaxSaveBytes = 2 * 1024 * 1024;
inline constexpr std::size_t kMaxBodyBytes = (kMaxSaveBytes + 2) / 3 * 4 * 3 + 64 * 1024;
// The earlier uploads answered carry their data, newest first, up to this many bytes in all
// (once decoded); older ones beyond it come with an empty `config`.
inline constexpr std::size_t kMaxSavesAnswerBytes = 2 * kMaxSaveBytes;

// The password rule of registration, in bytes of its UTF-8 text: the server refuses any other
// with kBadRequest, and the client checks it before sending.
inline constexpr std::size_t kMinPasswordBytes = 8;
inline constexpr std::size_t kMaxPasswordBytes = 256;

}  // namespace wire
