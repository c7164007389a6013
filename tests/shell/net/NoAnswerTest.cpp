// Exchanges that get no usable answer: a server that is down, one that never answers, one that
// hangs up, and one that answers with something other than JSON. None may crash, report
// success, show a box or lose the cached account; automatic exchanges make the client offline.

#include "shell/support/BrokenServer.h"
#include "shell/support/ShellFixture.h"

#include <wire/Wire.h>

namespace shell::test {
namespace {

class NoAnswerTest : public ShellFixture, public ::testing::WithParamInterface<BrokenServer::Mode> {};

// Collects the failure of every exchange, whatever its record.
struct Results {
    std::vector<NetFailure> failures;
    int successes = 0;
    template <class Record>
    ServerReply<Record> Reply() {
        return [this](const ServerResult<Record>& r) {
            if (r.ok()) {
                ++successes;
            } else {
                failures.push_back(r.failure);
            }
        };
    }
};

TEST_P(NoAnswerTest, EveryExchangeFailsCleanlyAndOnlyAutomaticOnesMakeTheClientOffline) {
    BrokenServer server(GetParam());
    HttpDataManager::UrlHost = server.Url();
    HttpDataManager& http = HttpDataManager::instance();
    http.waitLimitSeconds = 1.0;
    http.requestTimeoutSeconds = 1.0;

    // What the player asks for fails in its own screen and leaves the client online.
    Results asked;
    http.UserLogin("a@example.com", "secret-pw-1", asked.Reply<login_Json>());
    http.UserRegister("a@example.com", "secret-pw-1", asked.Reply<register_Json>());
    http.DeleteAccount("a@example.com", "secret-pw-1", "tok-123", asked.Reply<UtilConfig_Json>());
    ASSERT_TRUE(Settle(15.0));
    EXPECT_FALSE(http.Offline());

    int offlineEvents = 0;
    http.OnOfflineChange.Add([&](bool offline) { offlineEvents += offline ? 1 : 0; });
    Results automatic;
    http.SetData("7", "tok-123", "{}", automatic.Reply<putconfig_Json>());
    http.GetShopInfo("7", "tok-123", 0, automatic.Reply<getcoin_Json>());
    http.GetShopList("7", "tok-123", automatic.Reply<listcoin_Json>());
    http.GetConfigInfo(automatic.Reply<getconfig_Json>());
    ASSERT_TRUE(StepUntil([&] { return automatic.failures.size() == 4; }, 15.0));
    EXPECT_TRUE(http.Offline());
    EXPECT_EQ(offlineEvents, 1);  // one notice for the whole stretch, not one per exchange

    EXPECT_EQ(asked.successes + automatic.successes, 0);
    EXPECT_EQ(asked.failures.size(), 3U);
    for (const Results* results : {&asked, &automatic}) {
        for (const NetFailure f : results->failures) {
            EXPECT_TRUE(f == NetFailure::NoConnection || f == NetFailure::TimedOut ||
                        f == NetFailure::BadAnswer)
                << static_cast<int>(f);
        }
    }
    EXPECT_TRUE(face.tips.empty());  // nothing raises a box
    ExpectNoSecrets({"secret-pw-1", "tok-123"});
}

INSTANTIATE_TEST_SUITE_P(Modes, NoAnswerTest,
                         ::testing::Values(BrokenServer::Mode::NotJson, BrokenServer::Mode::Empty,
                                           BrokenServer::Mode::Silent, BrokenServer::Mode::HangUp,
                                           BrokenServer::Mode::Status500));

TEST_F(ShellFixture, WhileOfflineAutomaticExchangesWaitAndTheHealthChecksBackOffToAMinute) {
    auto server = std::make_unique<BrokenServer>(BrokenServer::Mode::HangUp);
    HttpDataManager::UrlHost = server->Url();
    HttpDataManager& http = HttpDataManager::instance();
    std::vector<NetFailure> uploads;
    auto upload = [&] {
        http.SetData("7", "tok", "{}",
                     [&](const ServerResult<putconfig_Json>& r) { uploads.push_back(r.failure); });
    };
    upload();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(http.Offline());
    const int afterFirst = server->Requests();

    // Held back at once, without a request, while offline.
    upload();
    ASSERT_EQ(uploads.size(), 2U);
    EXPECT_EQ(uploads[1], NetFailure::NotSent);

    // 200 s of game time: health checks after 2, 4, 8, 16, 32, then every 60 s.
    const double until = app->time().time + 200.0;
    while (app->time().time < until) {
        app->Step(0.25);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    ASSERT_TRUE(Settle());
    const int checks = server->Requests() - afterFirst;
    EXPECT_GE(checks, 6);
    EXPECT_LE(checks, 8);
    EXPECT_DOUBLE_EQ(http.RetryDelay(), net::kLongestRetrySeconds);
    EXPECT_TRUE(http.Offline());

    // The server is back: the next health check makes the client online, and it says so once.
    BrokenServer healthy(BrokenServer::Mode::Fixed, R"({"code":0,"msg":"ok"})");
    HttpDataManager::UrlHost = healthy.Url();
    std::vector<bool> changes;
    http.OnOfflineChange.Add([&](bool offline) { changes.push_back(offline); });
    ASSERT_TRUE(StepUntil([&] {
        app->Step(0.5);
        return !http.Offline();
    }));
    EXPECT_EQ(changes, std::vector<bool>{false});
    upload();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(uploads.back(), NetFailure::None);
}

TEST_F(ShellFixture, AnExchangeThePlayerAskedForIsSentWhileOfflineAndItsAnswerEndsTheOfflineState) {
    BrokenServer down(BrokenServer::Mode::HangUp);
    HttpDataManager::UrlHost = down.Url();
    HttpDataManager& http = HttpDataManager::instance();
    http.GetConfigInfo({});
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(http.Offline());

    BrokenServer refusing(BrokenServer::Mode::Fixed,
                          R"({"code":2,"msg":"wrong e-mail address or password"})");
    HttpDataManager::UrlHost = refusing.Url();
    std::optional<ServerResult<login_Json>> result;
    http.UserLogin("a@example.com", "pw-pw-pw-pw", [&](const ServerResult<login_Json>& r) { result = r; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->failure, NetFailure::Refused);
    EXPECT_EQ(result->code, wire::kBadCredentials);
    EXPECT_EQ(result->Message(), ServerMessages::ForCode(wire::kBadCredentials));  // not the server's words
    EXPECT_FALSE(http.Offline());
    EXPECT_EQ(refusing.Requests(), 1);
}

TEST_F(ShellFixture, WithoutAnIdentityOrAnAddressNothingIsSent) {
    BrokenServer server(BrokenServer::Mode::NotJson);
    HttpDataManager::UrlHost = server.Url();
    HttpDataManager& http = HttpDataManager::instance();
    Results results;
    http.SetData("", "tok", "{}", results.Reply<putconfig_Json>());
    http.SetData("7", "", "{}", results.Reply<putconfig_Json>());
    http.GetShopInfo("", "", 0, results.Reply<getcoin_Json>());
    http.DeleteAccount("", "pw", "", results.Reply<UtilConfig_Json>());
    EXPECT_EQ(http.Pending(), 0);
    EXPECT_EQ(results.failures, std::vector<NetFailure>(4, NetFailure::NotSent));

    HttpDataManager::UrlHost.clear();  // no server set up: the exchange fails at once
    http.UserLogin("a@example.com", "pw", results.Reply<login_Json>());
    ASSERT_EQ(results.failures.size(), 5U);
    EXPECT_EQ(results.failures.back(), NetFailure::NoServer);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_FALSE(http.Offline());  // playing without a server is not a lost connection
    EXPECT_TRUE(face.tips.empty());
}

}  // namespace
}  // namespace shell::test
