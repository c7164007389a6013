// The game server's exchanges: one request in, one answer out, with no socket involved, so that
// the HTTP layer, tests and fuzzers all drive the same code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/LoginThrottle.h"
#include "accounts/PasswordHasher.h"
#include "api/ApiRequest.h"
#include "api/ApiResponse.h"
#include "api/ApiSettings.h"
#include "catalog/ServerData.h"
#include "storage/Storage.h"
#include "text/Form.h"
#include "wire/Wire.h"

namespace server {

// What the HTTP layer needs to know of a request before it is handled: the exchange's name for the
// metrics and the log, and whether handling it hashes a password (such requests wait on a pool of
// their own, so that a burst of log-ins never delays an upload).
struct RouteInfo {
    std::string_view name;  // "upload", "login", ...; "other" for an unknown path
    bool hashesPassword = false;
};

class StaticSite;

class Api {
  public:
    using Clock = std::function<std::int64_t()>;  // ms since the Unix epoch

    Api(Storage& storage, PasswordHasher& hasher, const ServerData& data, ApiSettings settings, Clock clock);

    ApiResponse Handle(const ApiRequest& request);

    // Serves the files of `site` (GET and HEAD) at the paths that are no exchange's; null serves
    // none. The site must outlive the Api.
    void ServeSite(const StaticSite* site) { site_ = site; }

    // The route of a method and target (path with its query), without handling it.
    static RouteInfo Describe(std::string_view method, std::string_view target);

    // The path of every exchange the server answers, in the order of its table.
    static std::vector<std::string_view> Paths();

    // The JSON record {code, msg} with the HTTP status of the code; also used by the HTTP layer
    // for requests it refuses itself.
    static ApiResponse Refusal(int code, std::string_view msg);
    // The record for an HTTP status the HTTP layer produced on its own (400, 413, 404, ...).
    static ApiResponse ForHttpStatus(int status);

    // Milliseconds since the Unix epoch on the system clock.
    static std::int64_t SystemNow();

  private:
    struct Fields;
    struct Route;
    enum class Verdict { kRight, kWrong, kThrottled };

    // The one table of every exchange the server answers.
    static std::span<const Route> Routes();
    // The route of a path; nothing for an unknown path.
    static const Route* FindRoute(std::string_view path);

    // The handlers: each gets the request and, for a POST, its parsed form (an empty form for a GET).
    ApiResponse Upload(const ApiRequest& request, const Form& form);
    ApiResponse Login(const ApiRequest& request, const Form& form);
    ApiResponse Register(const ApiRequest& request, const Form& form);
    ApiResponse TopUps(const ApiRequest& request, const Form& form);
    ApiResponse ShopList(const ApiRequest& request, const Form& form);
    ApiResponse Config(const ApiRequest& request, const Form& form);
    ApiResponse DeleteAccount(const ApiRequest& request, const Form& form);
    ApiResponse Saves(const ApiRequest& request, const Form& form);
    ApiResponse PayPageFor(const ApiRequest& request, const Form& form);
    ApiResponse CompletePurchase(const ApiRequest& request, const Form& form);
    ApiResponse Health(const ApiRequest& request, const Form& form);

    // Checks a password as a log-in does: the attempt is counted first (and refused without a hash
    // past a limit), an unknown address is answered after a decoy hash. `account` is set when
    // the address has an account.
    Verdict CheckPassword(const std::string& email, std::string_view password, std::string_view address,
                          std::optional<AccountRecord>& account);
    // The answer of a log-in or deletion whose password check did not pass; nothing when it passed.
    static std::optional<ApiResponse> RefusalFor(Verdict verdict);

    // The account a user id and token name, when the token is that account's and still valid.
    std::optional<std::int64_t> Authorise(std::string_view userid, std::string_view token);

    Storage& storage_;
    PasswordHasher& hasher_;
    const ServerData& data_;
    const StaticSite* site_ = nullptr;
    ApiSettings settings_;
    Clock clock_;
    LoginThrottle throttle_;
};

}  // namespace server
