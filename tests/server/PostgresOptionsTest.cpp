// The connection parameters the PostgreSQL back end connects with: the user's address, in
// either of libpq's forms, with the deadlines and keepalives added only where the user set none.
#include "storage/PostgresOptions.h"

#include <gtest/gtest.h>

#include <map>

#include "storage/Storage.h"

namespace {

using server::PostgresOptions;
using server::PostgresSettings;
using std::chrono::milliseconds;

// Changes the connect timeout alone and leaves the other settings at their defaults.
PostgresSettings WithConnectTimeout(milliseconds timeout) {
    PostgresSettings settings;
    settings.connectTimeout = timeout;
    return settings;
}

// One address with the server's own setting (connectSetting) and the outcome. connectTimeout is
// the deadline that results, in milliseconds, while the connect_timeout in expected is the
// whole-second text handed to libpq. The two can differ: a setting of 2500 ms gives "3" for libpq
// but stays 2500 ms as the deadline.
struct Case {
    const char* name;
    const char* conninfo;
    milliseconds connectSetting;
    // Parameters left out of this map are not checked for their values, so a case lists just what
    // it is about.
    std::map<std::string, std::string> expected;  // parameters that must have these values
    milliseconds connectTimeout;
    // False when the user's own options already carry a statement_timeout, which must then be left
    // as it is.
    bool setsStatementTimeout;
};

// A connect_timeout in the address wins over the setting: 12 there against 5000 ms gives a
// deadline of 12000 ms, and 0 stays 0 instead of falling back to the setting. Keepalive parameters
// are filled in one by one, so a user who sets keepalives and keepalives_idle still gets
// keepalives_count=3.
TEST(PostgresOptionsTest, AddsDeadlinesAndKeepalivesWithoutOverridingTheUsers) {
    const std::vector<Case> cases{
        {"url",
         "postgresql:///players?host=/run/pg&port=5433&user=stockpot",
         milliseconds(5000),
         {{"dbname", "players"},
          {"host", "/run/pg"},
          {"port", "5433"},
          {"user", "stockpot"},
          {"connect_timeout", "5"},
          {"keepalives", "1"},
          {"keepalives_idle", "30"},
          {"keepalives_interval", "10"},
          {"keepalives_count", "3"}},
         milliseconds(5000),
         true},
        {"key=value",
         "host=db.internal dbname=players",
         milliseconds(5000),
         {{"host", "db.internal"}, {"dbname", "players"}, {"connect_timeout", "5"}, {"keepalives", "1"}},
         milliseconds(5000),
         true},
        {"the user's connect_timeout is the deadline",
         "host=db.internal connect_timeout=12",
         milliseconds(5000),
         {{"connect_timeout", "12"}},
         milliseconds(12000),
         true},
        {"the user's connect_timeout in a URL",
         "postgresql://db.internal/players?connect_timeout=3",
         milliseconds(5000),
         {{"connect_timeout", "3"}},
         milliseconds(3000),
         true},
        {"connect_timeout=0 waits as long as the user asked",
         "host=db.internal connect_timeout=0",
         milliseconds(5000),
         {{"connect_timeout", "0"}},
         milliseconds(0),
         true},
        {"the user's keepalives",
         "host=db.internal keepalives=0 keepalives_idle=300",
         milliseconds(5000),
         {{"keepalives", "0"}, {"keepalives_idle", "300"}, {"keepalives_count", "3"}},
         milliseconds(5000),
         true},
        {"a deadline under a second is two whole seconds for libpq",
         "host=db.internal",
         milliseconds(500),
         {{"connect_timeout", "2"}},
         milliseconds(500),
         true},
        {"a deadline is rounded up to whole seconds for libpq",
         "host=db.internal",
         milliseconds(2500),
         {{"connect_timeout", "3"}},
         milliseconds(2500),
         true},
        {"the user's statement_timeout",
         "host=db.internal options='-c statement_timeout=100'",
         milliseconds(5000),
         {{"options", "-c statement_timeout=100"}},
         milliseconds(5000),
         false},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, since the expectations below are shared by the whole
        // table.
        SCOPED_TRACE(c.name);
        PostgresOptions options(c.conninfo, WithConnectTimeout(c.connectSetting));
        for (const auto& [keyword, value] : c.expected) {
            EXPECT_EQ(options.Value(keyword), value) << keyword;
        }
        EXPECT_EQ(options.ConnectTimeout(), c.connectTimeout);
        EXPECT_EQ(options.SetsStatementTimeout(), c.setsStatementTimeout);
        // Every parameter once: an added one never doubles one of the user's.
        std::map<std::string, int> seen;
        for (const auto& parameter : options.Parameters()) {
            // The count is raised before it is compared, so a keyword's first appearance gives 1
            // and a repeated one gives 2 and fails.
            EXPECT_EQ(++seen[parameter.first], 1) << parameter.first;
        }
    }
}

// The addresses cover an unknown parameter in both forms, an unclosed quote and a timeout that is
// not a number. libpq's parser does not check values, so the last one has to be rejected when the
// timeout is read as a number. The error comes from the constructor, before a connection is tried.
TEST(PostgresOptionsTest, AnAddressLibpqCannotReadIsAStorageError) {
    for (const char* conninfo : {"host=db.internal no_such_parameter=1", "postgresql://db.internal/x?bogus=1",
                                 "host='unterminated", "host=db.internal connect_timeout=soon"}) {
        SCOPED_TRACE(conninfo);
        EXPECT_THROW(PostgresOptions(conninfo, PostgresSettings{}), server::StorageError);
    }
}

}  // namespace
