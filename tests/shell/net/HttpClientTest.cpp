// The one multi handle: exchanges one after another reuse the connection to the server, and a
// request dropped before its answer leaves the client working.

#include <wire/Wire.h>

#include "shell/net/HttpClient.h"
#include "shell/support/LiveServer.h"
#include "shell/support/ShellFixture.h"

namespace shell::test {
namespace {

bool Finish(HttpClient& client, HttpRequest& request) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.isDone && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.isDone;
}

TEST_F(ShellFixture, ExchangesOneAfterAnotherReuseTheirConnection) {
    LiveServer server;
    HttpClient client;
    const std::string url = server.Url() + std::string(wire::kConfig.path);
    std::vector<long> opened;
    for (int i = 0; i < 3; ++i) {
        auto request = client.Get(url, 5.0);
        ASSERT_TRUE(Finish(client, *request));
        ASSERT_TRUE(request->error.empty()) << request->error;
        EXPECT_EQ(request->status, wire::kHttpOk);
        opened.push_back(request->newConnections);
    }
    EXPECT_EQ(opened, (std::vector<long>{1, 0, 0}));

    // A request given up half way (its owner gone) does not disturb the next one.
    { auto dropped = client.Post(server.Url() + std::string(wire::kLogin.path), "email=a", 5.0); }
    auto after = client.Get(url, 5.0);
    ASSERT_TRUE(Finish(client, *after));
    EXPECT_TRUE(after->error.empty()) << after->error;
}

}  // namespace
}  // namespace shell::test
