/*
 * Finds the server setting and decides whether it may be used. Resolve takes the first source that
 * holds a text and passes it to Check, which tests the scheme, the forbidden characters and the
 * host before it gives out an address. An empty `url` with an empty `error` means nothing was set;
 * an empty `url` with an `error` means a setting was refused.
 */
#include "shell/net/ServerAddress.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/SmallFile.h"

namespace shell {

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";

}  // namespace

bool ServerAddress::IsLoopbackHost(std::string_view host) {
    if (host == "localhost") {
        return true;
    }
    // Compared as text with its brackets, which Check leaves on the host; a longer spelling such
    // as [0:0:0:0:0:0:0:1] does not count.
    if (host == "[::1]") {
        return true;
    }
    const std::string text(host);
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) == 1) {
        return (ntohl(address.s_addr) >> 24U) == 127U;
    }
    return false;
}

std::string ServerAddress::Check(std::string_view url, std::string& normal) {
    normal.clear();
    const bool https = url.starts_with(kHttps);
    const bool http = url.starts_with(kHttp);
    if (!https && !http) {
        return "the server address must start with https:// (or http:// for this machine)";
    }
    if (url.find_first_of("?#@ \t\r\n\\") != std::string_view::npos) {
        return "the server address may not hold a user name, query, fragment or spaces";
    }
    const std::string_view rest = url.substr(https ? kHttps.size() : kHttp.size());
    const std::string_view authority = rest.substr(0, rest.find('/'));
    std::string_view host = authority;
    // An IPv6 host holds colons itself, so it ends at the bracket: [::1]:8080 gives [::1]. Without
    // a closing bracket the host becomes empty and is refused below.
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        host = close == std::string_view::npos ? std::string_view{} : host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) {
        return "the server address has no host";
    }
    if (http && !IsLoopbackHost(host)) {
        return "plain http:// is allowed only to this machine (localhost, 127.x.x.x, [::1]); use https://";
    }
    std::string_view trimmed = url;
    // The host is known not to be empty, so this loop cannot eat into the slashes of the scheme.
    while (trimmed.ends_with('/')) {
        trimmed.remove_suffix(1);
    }
    normal = std::string(trimmed);
    return {};
}

ServerAddress::Result ServerAddress::Resolve(const std::filesystem::path& dataDirectory) {
    Result result;
    std::string setting;
    // A variable that is set but empty counts as unset. One that is set and then refused does not
    // fall back to the file.
    if (const char* env = std::getenv(kEnvironment); env != nullptr && *env != '\0') {
        setting = env;
        result.source = kEnvironment;
    } else if (!dataDirectory.empty()) {
        const std::filesystem::path file = dataDirectory / kSettingsFile;
        const engine::SmallFile::Result read =
            engine::SmallFile::Read(file.string(), engine::SmallFile::kSettingsLimit);
        if (!read.ok() && read.status != engine::SmallFile::Status::Missing) {
            // A settings file that cannot be read, or is too large to be one, leaves the game offline.
            result.error = read.error;
            return result;
        }
        if (read.ok()) {
            const nlohmann::json settings = nlohmann::json::parse(read.text, nullptr, false);
            // For anything but an object `member` is only a placeholder; the next test checks
            // is_object() first, so it is not dereferenced.
            const auto member = settings.is_object() ? settings.find(kSettingsMember) : settings.end();
            if (!settings.is_object() || (member != settings.end() && !member->is_string())) {
                result.error = file.string() + ": not a JSON object with a text member \"server\"";
                return result;
            }
            if (member != settings.end()) {
                setting = member->get<std::string>();
                result.source = file.string();
            }
        }
    }
    if (setting.empty()) {
        return result;
    }
    result.error = Check(setting, result.url);
    if (!result.error.empty()) {
        result.error = result.source + ": " + result.error;
    }
    return result;
}

}  // namespace shell
