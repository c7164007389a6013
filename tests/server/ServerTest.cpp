/*
 * Runs server processes on one database per test and talks to them over HTTP. SetUp picks the
 * database before Start launches the first server, and the request helpers go to that one unless
 * given another. Along the way they record URLs, e-mail addresses and secrets under one mutex.
 * TearDown stops the servers and searches logs, URLs and database files for what was recorded, so
 * a secret a test obtains by other means is searched for only if it calls RememberSecret.
 */
#include "server/ServerTest.h"

#include <httplib.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "wire/Wire.h"

namespace servertest {

namespace {

// sodium_bin2hex also writes a terminating NUL, so the buffer has one character more than the
// digits and pop_back drops it: 6 bytes need 13 characters and give 12 digits.
std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    hex.pop_back();
    return hex;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Answer ToAnswer(const httplib::Result& result) {
    Answer answer;
    // No response at all, such as a refused connection or a timeout, leaves status 0 and a null
    // json, for which Code() is -1.
    if (!result) {
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    answer.contentType = result->get_header_value("Content-Type");
    // The last argument turns exceptions off: a body that is not JSON gives a discarded value, and
    // Code() is again -1.
    answer.json = nlohmann::json::parse(answer.body, nullptr, false);
    return answer;
}

}  // namespace

// Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::kSqlite ? "Sqlite" : "Postgres";
}

void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::kSqlite ? "SQLite" : "PostgreSQL");
}

std::string ServerTest::Base64(std::string_view bytes) {
    constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
    // The length macro counts the terminating NUL, which is dropped below: 3 bytes reserve 5
    // characters and leave 4.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), kVariant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), kVariant);
    text.pop_back();
    return text;
}

std::string ServerTest::FromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    // Decoded bytes are fewer than the characters, so a buffer of the text's size is enough. With
    // no end pointer given, sodium also refuses text it could not read to the end.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
        // A marker instead of an exception, so that a comparison with the expected save fails and
        // prints it.
        return "(not Base64)";
    }
    bytes.resize(length);
    return bytes;
}

// Keeps order and duplicates, so a test can send a field twice. Base64 needs the escaping: a bare
// + would be read as a space, so it is sent as %2B.
std::string ServerTest::FormEncode(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) {
            body += '&';
        }
        auto append = [&body](std::string_view part) {
            for (char c : part) {
                // std::isalnum is undefined for negative values, which a plain char can have for
                // non-ASCII bytes.
                auto byte = static_cast<unsigned char>(c);
                if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
                    body += c;
                } else {
                    char escaped[4];
                    std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
                    body += escaped;
                }
            }
        };
        append(name);
        body += '=';
        append(value);
    }
    return body;
}

testsupport::PostgresCluster& ServerTest::Cluster() {
    // Built once even if several threads call first, and destroyed when the program exits.
    static testsupport::PostgresCluster cluster;
    return cluster;
}

std::string ServerTest::NewDatabase() {
    if (GetParam() == Backend::kPostgres) {
        return TestCluster().CreateDatabase();
    }
    // The folder is made once per test and shared by its databases; the counter keeps their names
    // apart, as db1.sqlite and db2.sqlite.
    if (!sqliteFolder_) {
        sqliteFolder_ = std::make_unique<testsupport::TempDir>("stockpot-sqlite");
    }
    return "sqlite:" + sqliteFolder_->Path() + "/db" + std::to_string(++databases_) + ".sqlite";
}

void ServerTest::SetUp() {
    // sodium_init returns 1 when already initialised, as in every test after the first, so only a
    // negative result is a failure.
    ASSERT_EQ(sodium_init() >= 0, true);
    database_ = NewDatabase();
    Start();
}

testsupport::ServerProcess& ServerTest::Start(std::vector<std::string> extraArgs, bool weakHashing) {
    testsupport::ServerOptions options;
    options.database = database_;
    options.weakHashing = weakHashing;
    options.extraArgs = std::move(extraArgs);
    // Held by pointer, so references returned earlier stay valid when the vector grows.
    servers_.push_back(std::make_unique<testsupport::ServerProcess>(options));
    return *servers_.back();
}

// Reads the recorded lists without the mutex, so a test must have joined its threads by now.
void ServerTest::TearDown() {
    std::string logs;
    for (auto& server : servers_) {
        // Stopping comes before reading, so the log includes what the server writes while shutting
        // down.
        server->Stop();
        logs += server->LogText();
    }
    std::vector<std::string> files = DatabaseFiles();
    for (const std::string& secret : secrets_) {
        // An empty string is found in any text, so an empty secret would fail every search.
        EXPECT_EQ(logs.find(secret), std::string::npos) << "a secret is in the server's log: " << secret;
        for (const std::string& url : urls_) {
            EXPECT_EQ(url.find(secret), std::string::npos) << "a secret is in a URL: " << url;
        }
    }
    for (const auto& file : files) {
        std::string bytes = ReadAll(file);
        for (const std::string& secret : secrets_) {
            EXPECT_EQ(bytes.find(secret), std::string::npos) << "a secret is in " << file << ": " << secret;
        }
    }
    for (const std::string& email : emails_) {
        EXPECT_EQ(logs.find(email), std::string::npos)
            << "an e-mail address is in the server's log: " << email;
    }
    servers_.clear();
}

std::vector<std::string> ServerTest::DatabaseFiles() {
    if (GetParam() == Backend::kPostgres) {
        // PostgreSQL keeps recent changes in memory, so the flush has to come before the files are
        // read.
        TestCluster().Flush();
    }
    std::vector<std::string> files;
    std::string folder = GetParam() == Backend::kPostgres ? TestCluster().DataFolder()
                         : sqliteFolder_                  ? sqliteFolder_->Path()
                                                          : std::string();
    if (!folder.empty()) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path().string());
            }
        }
    }
    return files;
}

Answer ServerTest::PostBody(std::string_view path, const std::string& body, const std::string& contentType,
                            testsupport::ServerProcess* to) {
    testsupport::ServerProcess& server = to ? *to : Server();
    {
        // The lock covers the list alone; held during the request, it would make parallel requests
        // wait for each other. The body is not recorded, only the path.
        std::lock_guard lock(recordMutex_);
        urls_.emplace_back(path);
    }
    httplib::Client client(server.Host(), server.Port());
    client.set_read_timeout(30, 0);
    return ToAnswer(client.Post(std::string(path), body, contentType.c_str()));
}

Answer ServerTest::Post(std::string_view path, const Fields& fields, testsupport::ServerProcess* to) {
    return PostBody(path, FormEncode(fields), std::string(wire::kFormContentType), to);
}

Answer ServerTest::Get(const std::string& target, testsupport::ServerProcess* to) {
    testsupport::ServerProcess& server = to ? *to : Server();
    {
        std::lock_guard lock(recordMutex_);
        urls_.push_back(target);
    }
    httplib::Client client(server.Host(), server.Port());
    return ToAnswer(client.Get(target));
}

Account ServerTest::Register(testsupport::ServerProcess* to) {
    Account account;
    account.email = "player-" + RandomHex(6) + "@example.com";
    account.password = "pw-" + RandomHex(12);
    // Remembered before the request, so the password is searched for even if registration is
    // refused.
    RememberSecret(account.password);
    {
        std::lock_guard lock(recordMutex_);
        emails_.push_back(account.email);
    }
    Answer answer = Post(wire::kRegister.path,
                         {{wire::kFieldEmail, account.email},
                          {wire::kFieldPassword, account.password},
                          {wire::kFieldDevice, "Android"}},
                         to);
    // Not fatal: after a refusal the caller gets an account with userid 0 and an empty token.
    EXPECT_EQ(answer.status, 200) << answer.body;
    if (answer.Code() == wire::kSuccess) {
        account.userid = answer.json[wire::kKeyUserId].get<std::int64_t>();
        account.token = answer.json[wire::kKeyToken].get<std::string>();
        RememberSecret(account.token);
    }
    return account;
}

Answer ServerTest::Login(Account& account, testsupport::ServerProcess* to) {
    Answer answer = Post(wire::kLogin.path,
                         {{wire::kFieldEmail, account.email},
                          {wire::kFieldPassword, account.password},
                          {wire::kFieldDevice, "Android"}},
                         to);
    if (answer.Code() == wire::kSuccess) {
        // Replaces the caller's token only on success. The earlier one stays in the list of
        // secrets and is still searched for.
        account.token = answer.json[wire::kKeyToken].get<std::string>();
        RememberSecret(account.token);
    }
    return answer;
}

Answer ServerTest::Upload(const Account& account, std::string_view jsonText, testsupport::ServerProcess* to) {
    return Post(wire::kUpload.path,
                {{wire::kFieldUserId, std::to_string(account.userid)},
                 {wire::kFieldToken, account.token},
                 {wire::kFieldJson, Base64(jsonText)}},
                to);
}

Answer ServerTest::TopUps(const Account& account, std::int64_t stamp, testsupport::ServerProcess* to) {
    return Post(wire::kTopUps.path,
                {{wire::kFieldUserId, std::to_string(account.userid)},
                 {wire::kFieldToken, account.token},
                 {wire::kFieldUptime, std::to_string(stamp)}},
                to);
}

int ServerTest::Command(std::vector<std::string> args, std::string* output) {
    // Added to a copy, after the caller's arguments, so the command works on the same database as
    // the running servers.
    args.push_back("--db");
    args.push_back(database_);
    return testsupport::ServerProcess::RunCommand(args, output);
}

}  // namespace servertest
