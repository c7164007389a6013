#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

// Where the game server is: a deployment setting, not a built-in address. In this order: the
// environment variable STOCKPOT_SERVER; else the member "server" of the settings file
// `portico.json` in the data folder; else none, and the game plays offline.
//
// An address is an https:// base address (certificates are checked), or an http:// one only
// to a loopback host (a server on the same machine); no user name, query or fragment. A
// refused setting also leaves the game offline, with the reason in `error`.
class ServerAddress {
  public:
    static constexpr const char* kEnvironment = "STOCKPOT_SERVER";
    static constexpr const char* kSettingsFile = "portico.json";
    static constexpr const char* kSettingsMember = "server";

    struct Result {
        std::string url;     // the base address without a trailing '/', empty when offline
        std::string source;  // where it came from, for the log
        std::string error;   // why a setting that was found was refused
    };

    static Result Resolve(const std::filesystem::path& dataDirectory);

    // The address in its normal form (no trailing '/'), or an error text; one of them is empty.
    static std::string Check(std::string_view url, std::string& normal);
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace shell
