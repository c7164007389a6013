// The PostgreSQL back end when the database stops answering, loses its connections or has none
// free: requests fail alone, quickly, with a server error, and the server recovers by itself.
// The tests freeze a cluster of their own, so that the other tests' databases go on answering.
#include <signal.h>

#include <chrono>
#include <future>
#include <thread>

#include "server/ServerTest.h"
#include "wire/Wire.h"

namespace servertest {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

// Stops processes with SIGSTOP until Thaw() or the end of the scope, so that a failed assertion
// never leaves the database frozen for the next test.
class Frozen {
  public:
    explicit Frozen(std::vector<pid_t> pids) : pids_(std::move(pids)) {
        for (pid_t pid : pids_) {
            kill(pid, SIGSTOP);
        }
    }
    ~Frozen() { Thaw(); }
    Frozen(const Frozen&) = delete;
    Frozen& operator=(const Frozen&) = delete;
    void Thaw() {
        for (pid_t pid : pids_) {
            kill(pid, SIGCONT);
        }
        pids_.clear();
    }

  private:
    std::vector<pid_t> pids_;
};

// An answer with the time it took.
struct Timed {
    Answer answer;
    Clock::duration took;
};

template <typename Request>
Timed Time(Request request) {
    auto start = Clock::now();
    Answer answer = request();
    return {std::move(answer), Clock::now() - start};
}

void ExpectServerError(const Timed& timed, Clock::duration bound, const char* what) {
    EXPECT_EQ(timed.answer.status, 500) << what << ": " << timed.answer.body;
    EXPECT_EQ(timed.answer.Code(), wire::kServerError) << what << ": " << timed.answer.body;
    EXPECT_LT(timed.took, bound) << what << " waited for the database instead of failing";
}

class PostgresOutageTest : public ServerTest {
  protected:
    testsupport::PostgresCluster& TestCluster() override {
        static testsupport::PostgresCluster cluster;
        return cluster;
    }

    Answer Health(testsupport::ServerProcess& server) {
        return Get(std::string(wire::kHealth.path), &server);
    }

    // Waits (a bounded while) until no connection to the test's database is left.
    bool WaitForNoBackends() {
        for (int i = 0; i < 100; ++i) {
            if (TestCluster().BackendPids(database_).empty()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
};

TEST_P(PostgresOutageTest, FrozenDatabaseFailsRequestsWithinTheDeadlinesAndTheServerRecoversAfter) {
    testsupport::ServerProcess& server = Start(
        {"--db-connect-timeout", "1000", "--db-statement-timeout", "1000", "--db-lease-timeout", "1000"});
    Account account = Register(&server);
    ASSERT_EQ(Upload(account, R"({"n":1})", &server).Code(), wire::kSuccess);
    {
        Frozen frozen(TestCluster().ProcessIds());
        // The pooled connection's statement gets no answer; the next upload needs a new
        // connection, whose start gets none either; the health check has its own short limit.
        ExpectServerError(Time([&] { return Upload(account, R"({"n":2})", &server); }), seconds(10),
                          "an upload on the pooled connection");
        ExpectServerError(Time([&] { return Upload(account, R"({"n":3})", &server); }), seconds(10),
                          "an upload on a new connection");
        ExpectServerError(Time([&] { return Health(server); }), seconds(10), "the health check");
        frozen.Thaw();
    }
    EXPECT_EQ(Health(server).Code(), wire::kSuccess);
    ASSERT_EQ(Upload(account, R"({"n":4})", &server).Code(), wire::kSuccess);
    Answer login = Login(account, &server);
    ASSERT_EQ(login.Code(), wire::kSuccess) << login.body;
    EXPECT_EQ(FromBase64(login.json[wire::kKeyConfig].get<std::string>()), R"({"n":4})");
}

TEST_P(PostgresOutageTest, ConnectionsEndedByTheDatabaseAreReplacedWithoutFailingRequests) {
    testsupport::ServerProcess& server = Start({"--db-connections", "4"});
    std::vector<Account> accounts;
    for (int i = 0; i < 4; ++i) {
        accounts.push_back(Register(&server));
    }
    // Uploads at once, so that the pool opens several connections.
    std::vector<std::future<Answer>> uploads;
    for (const Account& account : accounts) {
        uploads.push_back(
            std::async(std::launch::async, [&] { return Upload(account, R"({"n":1})", &server); }));
    }
    for (auto& upload : uploads) {
        ASSERT_EQ(upload.get().Code(), wire::kSuccess);
    }
    ASSERT_FALSE(TestCluster().BackendPids(database_).empty());
    TestCluster().TerminateBackends(database_);
    ASSERT_TRUE(WaitForNoBackends());

    for (int round = 0; round < 3; ++round) {
        for (const Account& account : accounts) {
            Answer upload = Upload(account, R"({"n":2})", &server);
            EXPECT_EQ(upload.Code(), wire::kSuccess) << "round " << round << ": " << upload.body;
        }
        EXPECT_EQ(Health(server).Code(), wire::kSuccess);
    }
    // Once more with the replacements ended as well, and the health check first.
    TestCluster().TerminateBackends(database_);
    ASSERT_TRUE(WaitForNoBackends());
    EXPECT_EQ(Health(server).Code(), wire::kSuccess);
    EXPECT_EQ(TopUps(accounts.front(), 0, &server).Code(), wire::kSuccess);
}

TEST_P(PostgresOutageTest, RequestsFailAtTheLeaseDeadlineWhileTheOnlyConnectionIsHeld) {
    testsupport::ServerProcess& server =
        Start({"--db-connections", "1", "--db-lease-timeout", "1000", "--db-statement-timeout", "30000"});
    Account account = Register(&server);
    ASSERT_EQ(Upload(account, R"({"n":1})", &server).Code(), wire::kSuccess);
    // The database's backends freeze (the postmaster goes on): the one connection's next
    // statement waits for an answer up to its 30 s limit, holding the connection.
    Frozen frozen(TestCluster().BackendPids(database_));
    std::future<Answer> held =
        std::async(std::launch::async, [&] { return Upload(account, R"({"n":2})", &server); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ExpectServerError(Time([&] { return Upload(account, R"({"n":3})", &server); }), seconds(10),
                      "an upload waiting for the held connection");
    ExpectServerError(Time([&] { return Health(server); }), seconds(10), "the health check");
    frozen.Thaw();
    // The held statement is answered once the database runs again, and the connection is free.
    EXPECT_EQ(held.get().Code(), wire::kSuccess);
    ASSERT_EQ(Upload(account, R"({"n":4})", &server).Code(), wire::kSuccess);
    EXPECT_EQ(Health(server).Code(), wire::kSuccess);
}

INSTANTIATE_TEST_SUITE_P(Backends, PostgresOutageTest, ::testing::Values(Backend::kPostgres), BackendName);

}  // namespace
}  // namespace servertest
