// Fixture of the server tests: the real stockpot-server on a fresh database of the test's back
// end (SQLite, or a throwaway PostgreSQL cluster), an HTTP client that records every URL it
// sends, and, at the end of every test, a search of the server's log, the database files and
// those URLs for the passwords and tokens the test used.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace servertest {

enum class Backend { kSqlite, kPostgres };

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);
void PrintTo(Backend backend, std::ostream* out);

// Form fields in the order they are sent; names are the wire's constants (or deliberate mistakes).
using Fields = std::vector<std::pair<std::string_view, std::string>>;

struct Answer {
    int status = 0;       // 0: no answer
    nlohmann::json json;  // discarded when the body is not JSON
    std::string body;
    std::string contentType;

    int Code() const { return json.is_object() && json.contains("code") ? json["code"].get<int>() : -1; }
};

struct Account {
    std::int64_t userid = 0;
    std::string email;
    std::string password;
    std::string token;
};

class ServerTest : public ::testing::TestWithParam<Backend> {
  public:
    static std::string Base64(std::string_view bytes);
    static std::string FromBase64(std::string_view text);
    static std::string FormEncode(const Fields& fields);
    // The one PostgreSQL cluster of this test program, made on first use.
    static testsupport::PostgresCluster& Cluster();

  protected:
    void SetUp() override;
    void TearDown() override;

    // The PostgreSQL cluster of the test's databases: Cluster() unless a test needs one of its
    // own (to freeze it without disturbing the others).
    virtual testsupport::PostgresCluster& TestCluster() { return Cluster(); }
    // A new empty database of the test's back end.
    std::string NewDatabase();
    // Starts (another) server on the test's database; the first one is Server().
    testsupport::ServerProcess& Start(std::vector<std::string> extraArgs = {}, bool weakHashing = true);
    testsupport::ServerProcess& Server() { return *servers_.front(); }

    Answer Post(std::string_view path, const Fields& fields, testsupport::ServerProcess* to = nullptr);
    Answer PostBody(std::string_view path, const std::string& body, const std::string& contentType,
                    testsupport::ServerProcess* to = nullptr);
    Answer Get(const std::string& target, testsupport::ServerProcess* to = nullptr);

    // Registers a fresh account; its password and token are searched for at the end.
    Account Register(testsupport::ServerProcess* to = nullptr);
    Answer Login(Account& account, testsupport::ServerProcess* to = nullptr);
    Answer Upload(const Account& account, std::string_view jsonText,
                  testsupport::ServerProcess* to = nullptr);
    Answer TopUps(const Account& account, std::int64_t stamp, testsupport::ServerProcess* to = nullptr);

    // Runs `stockpot-server ARGS... --db DATABASE`; returns the exit status.
    int Command(std::vector<std::string> args, std::string* output = nullptr);

    // Every file the test's database has written (the SQLite files with their journals, or the
    // whole PostgreSQL cluster with its write-ahead log).
    std::vector<std::string> DatabaseFiles();

    // A secret: must appear in no log, database file or URL.
    void RememberSecret(const std::string& secret) {
        std::lock_guard lock(recordMutex_);
        secrets_.push_back(secret);
    }

    std::string database_;

  private:
    std::unique_ptr<testsupport::TempDir> sqliteFolder_;
    std::vector<std::unique_ptr<testsupport::ServerProcess>> servers_;
    // The requests of a test may come from several threads at once.
    std::mutex recordMutex_;
    std::vector<std::string> secrets_;
    std::vector<std::string> emails_;  // may be stored, never logged
    std::vector<std::string> urls_;
    int databases_ = 0;
};

}  // namespace servertest
