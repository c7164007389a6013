// Exchanges that get no usable answer: a server that is down, one that never answers, one that
// hangs up, and one that answers with something other than JSON. None may crash, report
// success or lose the cached account.

#include "shell/support/BrokenServer.h"
#include "shell/support/ShellFixture.h"

#include <wire/Wire.h>

namespace shell::test {
namespace {

class NoAnswerTest : public ShellFixture, public ::testing::WithParamInterface<BrokenServer::Mode> {};

TEST_P(NoAnswerTest, EveryExchangeFailsCleanly) {
    BrokenServer server(GetParam());
    HttpDataManager::UrlHost = server.Url();
    HttpDataManager& http = HttpDataManager::instance();
    http.waitLimitSeconds = 1.0;
    http.requestTimeoutSeconds = 1.0;

    int loginCode = 0, registerErrors = 0, uploads = 0, topupFailures = 0, configFailures = 0, others = 0;
    http.UserLogin(
        "a@example.com", "secret-pw-1", [&](const login_Json&) { ++others; },
        [&](int code, const std::string&) { loginCode = code; });
    http.UserRegister(
        "a@example.com", "secret-pw-1", [&](const register_Json&) { ++others; },
        [&](const std::string&) { ++registerErrors; });
    http.SetData("7", "tok-123", "{}", [&](bool) { ++uploads; });
    http.GetShopInfo(
        "7", "tok-123", 0, [&](const getcoin_Json&) { ++others; },
        [&](HttpDataManager::Failure f) {
            EXPECT_EQ(f, HttpDataManager::Failure::NoAnswer);
            ++topupFailures;
        });
    http.GetShopList("7", "tok-123", [&](const std::vector<shopdetail>&) { ++others; });
    http.GetConfigInfo([&](const getconfig_Json&) { ++others; },
                       [&](HttpDataManager::Failure) { ++configFailures; });
    http.DeleteAccount("a@example.com", "secret-pw-1", "tok-123", [&] { ++others; });
    ASSERT_TRUE(Settle(15.0));

    EXPECT_EQ(loginCode, net::kNoAnswerCode);
    EXPECT_EQ(registerErrors, 1);
    EXPECT_EQ(uploads, 0);  // no success reported, and no failure callback unless asked for
    EXPECT_EQ(topupFailures, 1);
    EXPECT_EQ(configFailures, 1);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(face.tips.size(), 7U);  // one tip per exchange
    ExpectNoSecrets({"secret-pw-1", "tok-123"});
}

INSTANTIATE_TEST_SUITE_P(Modes, NoAnswerTest,
                         ::testing::Values(BrokenServer::Mode::NotJson, BrokenServer::Mode::Empty,
                                           BrokenServer::Mode::Silent, BrokenServer::Mode::HangUp,
                                           BrokenServer::Mode::Status500));

TEST_F(ShellFixture, AFailedUploadCallsBackOnlyWhenAskedTo) {
    BrokenServer server(BrokenServer::Mode::HangUp);
    HttpDataManager::UrlHost = server.Url();
    HttpDataManager::IsSaveFailedCallback = true;
    std::vector<bool> results;
    HttpDataManager::instance().SetData("7", "tok", "{}", [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(ShellFixture, ADownServerIsATransportFailure) {
    int port = 0;
    {
        BrokenServer closed(BrokenServer::Mode::HangUp);  // a port that was free a moment ago
        port = std::stoi(closed.Url().substr(closed.Url().rfind(':') + 1));
    }
    HttpDataManager::UrlHost = "http://127.0.0.1:" + std::to_string(port);
    int code = 0;
    HttpDataManager::instance().UserLogin("a@example.com", "pw", nullptr,
                                          [&](int c, const std::string&) { code = c; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(code, net::kNoAnswerCode);
    ASSERT_EQ(face.tips.size(), 1U);
    EXPECT_EQ(face.tips[0].rfind(std::string(net::kTipLead), 0), 0U);
}

TEST_F(ShellFixture, WithoutAnIdentityOrAnAddressNothingIsSent) {
    BrokenServer server(BrokenServer::Mode::NotJson);
    HttpDataManager::UrlHost = server.Url();
    HttpDataManager& http = HttpDataManager::instance();
    int calls = 0;
    http.SetData("", "tok", "{}", [&](bool) { ++calls; });
    http.SetData("7", "", "{}", [&](bool) { ++calls; });
    http.GetShopInfo(
        "", "", 0, [&](const getcoin_Json&) { ++calls; }, [&](HttpDataManager::Failure) { ++calls; });
    http.DeleteAccount("", "pw", "", [&] { ++calls; });
    EXPECT_EQ(http.Pending(), 0);

    HttpDataManager::UrlHost.clear();  // offline: the exchange fails at once, without a tip
    int code = 0;
    http.UserLogin("a@example.com", "pw", nullptr, [&](int c, const std::string&) { code = c; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(code, net::kNoAnswerCode);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_TRUE(face.tips.empty());
}

}  // namespace
}  // namespace shell::test
