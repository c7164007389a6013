// Request handling as the HTTP layer hands it over, on a throwaway SQLite database: whatever the
// method, path, content type and body, the answer is a JSON object with an integer code whose
// HTTP status goes with it (or the pay page's HTML), and the database never fails.
//
// An input is four bytes of choices and a text:
//   byte 0: the method (GET, POST, HEAD, PUT or none);
//   byte 1: the path: one of the server's paths, or (past their number) the text's first line;
//   byte 2: the content type (a form, JSON or none);
//   byte 3: bit 0: the text's part after its first byte 0x01 goes in a json field, as Base64;
//           the rest: the last byte of the client's address (so the throttle sees many);
//   then the text: its first line is the query (or the whole target, for a path of the input's
//   own), the rest the body. In both, $U, $T, $E and $P stand for the user id, token,
//   e-mail address and password of an account the fuzzer did not have to guess, so that it
//   reaches what lies behind the token and password checks.
//
// The clock stands still within an input and moves on by a throttle window every 64 inputs, so
// that throttled and admitted attempts both keep coming.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "api/Api.h"
#include "storage/SqliteStorage.h"
#include "text/Base64.h"
#include "wire/Wire.h"

namespace {

constexpr std::int64_t kStart = 1'700'000'000'000;
constexpr std::string_view kPassword = "fuzz-password-1";

std::string FormEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
            out.push_back(c);
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The database, the hasher and the server of this process, made on first use.
class World {
  public:
    World()
        : folder_(MakeFolder()),
          storage_((folder_ / "players.db").string()),
          hasher_(server::PasswordHasher::WeakTestCost(), 1),
          data_(server::ServerData::BuiltIn()),
          api_(storage_, hasher_, data_, Settings(), [this] { return now_; }) {
        NewAccount();
    }
    ~World() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    server::ApiResponse Handle(server::ApiRequest request) {
        ++inputs_;
        now_ = kStart + inputs_ / 64 * Settings().throttle.windowMs;
        for (std::string* text : {&request.target, &request.body}) {
            ReplaceAll(*text, "$U", std::to_string(userid_));
            ReplaceAll(*text, "$T", token_);
            ReplaceAll(*text, "$E", FormEscape(email_));
            ReplaceAll(*text, "$P", kPassword);
        }
        return api_.Handle(request);
    }

    // Follows what the answer did to the known account: a log-in replaced its token, a deletion
    // removed it.
    void Follow(std::string_view path, const nlohmann::json& answer) {
        if (answer.value(wire::kKeyCode, -1) != wire::kSuccess) {
            return;
        }
        if (path == wire::kLogin.path && answer.value(wire::kKeyUserId, std::int64_t{0}) == userid_) {
            token_ = answer.value(wire::kKeyToken, std::string());
        }
        if (path == wire::kDeleteAccount.path && !storage_.AccountExists(userid_)) {
            NewAccount();
        }
    }

  private:
    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stockpot-fuzz-api-XXXXXX").string();
        fuzz::Check(mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made", pattern);
        return pattern;
    }

    static server::ApiSettings Settings() {
        server::ApiSettings settings;
        settings.sandboxPayments = true;
        settings.tokenLifetimeMs = 100LL * 365 * 24 * 3600 * 1000;
        return settings;
    }

    void NewAccount() {
        email_ = "known" + std::to_string(++accounts_) + "@example.com";
        server::ApiRequest request{
            std::string(wire::kPost), std::string(wire::kRegister.path), std::string(wire::kFormContentType),
            "email=" + FormEscape(email_) + "&password=" + std::string(kPassword) + "&device=h5",
            "127.0.0.1"};
        nlohmann::json answer = nlohmann::json::parse(api_.Handle(request).body, nullptr, false);
        fuzz::Check(answer.value(wire::kKeyCode, -1) == wire::kSuccess, "the known account registers",
                    answer.dump());
        userid_ = answer[wire::kKeyUserId].get<std::int64_t>();
        token_ = answer[wire::kKeyToken].get<std::string>();
    }

    std::filesystem::path folder_;
    server::SqliteStorage storage_;
    server::PasswordHasher hasher_;
    server::ServerData data_;
    std::int64_t now_ = kStart;
    server::Api api_;
    std::int64_t inputs_ = 0;
    int accounts_ = 0;
    std::int64_t userid_ = 0;
    std::string token_;
    std::string email_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    static const std::vector<std::string_view> paths = server::Api::Paths();
    if (size < 4) {
        return 0;
    }
    static constexpr std::string_view kMethods[] = {"GET", "POST", "HEAD", "PUT", ""};
    static constexpr std::string_view kTypes[] = {"application/x-www-form-urlencoded", "application/json",
                                                  ""};
    std::string_view method = kMethods[data[0] % std::size(kMethods)];
    std::size_t pathChoice = data[1] % (paths.size() + 1);
    std::string_view contentType = kTypes[data[2] % std::size(kTypes)];
    bool withSave = (data[3] & 1) != 0;
    std::string address = "10.0.0." + std::to_string(data[3] >> 1);
    std::string text = fuzz::Text(data + 4, size - 4);

    std::size_t newline = text.find('\n');
    std::string line = text.substr(0, newline);
    std::string body = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    std::string target =
        pathChoice < paths.size() ? std::string(paths[pathChoice]) + (line.empty() ? "" : "?" + line) : line;
    if (std::size_t split = body.find('\x01'); withSave && split != std::string::npos) {
        std::string save = body.substr(split + 1);
        body.resize(split);
        body += "&json=" + FormEscape(server::Base64::Encode(save));
    }

    server::ApiRequest request{std::string(method), target, std::string(contentType), body, address};
    server::ApiResponse response = world.Handle(request);
    std::string detail = std::string(method) + " " + target + "\n" + response.body;
    fuzz::Check(!response.storageFailed, "the database never fails", detail + "\n" + response.logNote);

    std::string_view path = std::string_view(target).substr(0, target.find('?'));
    if (response.contentType.starts_with("text/html")) {
        fuzz::Check(path == wire::kPayPage.path || path == "/pay/complete",
                    "only the pay page answers in HTML", detail);
        fuzz::Check(response.body.starts_with("<!DOCTYPE html>"), "the pay page is a page", detail);
        return 0;
    }
    fuzz::Check(response.contentType == wire::kJsonContentType, "every other answer is JSON", detail);
    nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    fuzz::Check(
        answer.is_object() && answer.contains(wire::kKeyCode) && answer[wire::kKeyCode].is_number_integer(),
        "an answer is a JSON object with an integer code", detail);
    int code = answer[wire::kKeyCode].get<int>();
    fuzz::Check(code != wire::kServerError, "no request makes a server error",
                detail + "\n" + response.logNote);
    fuzz::Check(response.status == wire::HttpStatusFor(code) ||
                    (response.status == wire::kHttpMethodNotAllowed && code == wire::kBadRequest),
                "the HTTP status goes with the code", detail);
    world.Follow(path, answer);
    return 0;
}
