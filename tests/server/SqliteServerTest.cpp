// The server on SQLite while many uploads are committed together: what it acknowledged survives a
// kill, and the operator's commands work beside it.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/ServerTest.h"
#include "wire/Wire.h"

namespace servertest {
namespace {

using Clock = std::chrono::steady_clock;

class SqliteServerTest : public ServerTest {
  protected:
    // Uploads {"n":1}, {"n":2}, ... on a connection of its own until `stop` is set, an upload is
    // not acknowledged, or `limit` uploads are done; returns the last n acknowledged. The client
    // whose answer makes `acknowledged` reach killAt kills the server at once (0: never).
    int UploadUntil(const Account& account, const std::atomic<bool>& stop, int limit,
                    std::atomic<int>& acknowledged, int killAt = 0) {
        httplib::Client client(Server().Host(), Server().Port());
        client.set_keep_alive(true);
        client.set_read_timeout(20, 0);
        int last = 0;
        for (int n = 1; n <= limit && !stop; ++n) {
            std::string body = FormEncode({{wire::kFieldUserId, std::to_string(account.userid)},
                                           {wire::kFieldToken, account.token},
                                           {wire::kFieldJson, Base64(Saved(n))}});
            auto result =
                client.Post(std::string(wire::kUpload.path), body, std::string(wire::kFormContentType));
            if (!result || result->status != 200) {
                break;
            }
            last = n;
            if (++acknowledged == killAt) {
                kill(Server().Pid(), SIGKILL);
            }
        }
        return last;
    }

    static std::string Saved(int n) {
        return "{\"n\":" + std::to_string(n) + ",\"pad\":\"" + std::string(3000, 'p') + "\"}";
    }
};

TEST_P(SqliteServerTest, AcknowledgedUploadsSurviveAKillOfTheServer) {
    constexpr int kClients = 16;
    std::vector<Account> accounts;
    for (int i = 0; i < kClients; ++i) {
        accounts.push_back(Register());
    }
    std::atomic<bool> stop = false;
    std::atomic<int> acknowledged = 0;
    std::vector<int> last(kClients, 0);
    std::vector<std::thread> clients;
    // Killed while uploads are in flight, the moment an answer arrives: an answer sent before
    // its commit is durable shows as a lost upload.
    constexpr int kKillAt = 300;
    for (std::size_t i = 0; i < kClients; ++i) {
        clients.emplace_back(
            [&, i] { last[i] = UploadUntil(accounts[i], stop, 2000, acknowledged, kKillAt); });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    ASSERT_GE(acknowledged, kKillAt);

    testsupport::ServerProcess& restarted = Start();
    for (std::size_t i = 0; i < kClients; ++i) {
        Answer login = Login(accounts[i], &restarted);
        ASSERT_EQ(login.Code(), wire::kSuccess) << login.body;
        std::string stored = FromBase64(login.json[wire::kKeyConfig].get<std::string>());
        // The upload in flight at the kill may have been committed without its answer.
        EXPECT_TRUE(stored == Saved(last[i]) || stored == Saved(last[i] + 1))
            << "client " << i << " had upload " << last[i]
            << " acknowledged; stored: " << stored.substr(0, 12);
    }
}

TEST_P(SqliteServerTest, OperatorCommandsWorkWhileUploadsRun) {
    Account player = Register();
    for (const char* saved : {R"({"v":1})", R"({"v":2})", R"({"v":3})"}) {
        ASSERT_EQ(Upload(player, saved).Code(), wire::kSuccess);
    }
    constexpr int kClients = 8;
    std::vector<Account> uploaders;
    for (int i = 0; i < kClients; ++i) {
        uploaders.push_back(Register());
    }
    std::atomic<bool> stop = false;
    std::atomic<int> acknowledged = 0;
    std::vector<int> last(kClients, 0);
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] { last[i] = UploadUntil(uploaders[i], stop, 5000, acknowledged); });
    }
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (acknowledged < 50 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    int beforeCommands = acknowledged;
    std::string output;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Command({"grant", "--email", player.email, "--gems", "3"}, &output), 0) << output;
    }
    ASSERT_EQ(Command({"saves", "--email", player.email}, &output), 0) << output;
    std::istringstream lines(output);
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);) {
        listed.push_back(line);
    }
    ASSERT_EQ(listed.size(), 3U) << output;
    std::string oldest = listed.back().substr(0, listed.back().find(' '));
    EXPECT_EQ(Command({"restore", "--email", player.email, "--at", oldest}, &output), 0) << output;
    int afterCommands = acknowledged;

    stop = true;
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_GT(afterCommands, beforeCommands) << "uploads stopped while the commands ran";
    for (std::size_t i = 0; i < kClients; ++i) {
        EXPECT_GT(last[i], 0) << "client " << i << " had no upload acknowledged";
    }
    Answer topUps = TopUps(player, 0);
    EXPECT_EQ(topUps.json[wire::kKeyGem], 12) << topUps.body;
    Answer login = Login(player);
    EXPECT_EQ(FromBase64(login.json[wire::kKeyConfig].get<std::string>()), R"({"v":1})");
}

INSTANTIATE_TEST_SUITE_P(Backends, SqliteServerTest, ::testing::Values(Backend::kSqlite), BackendName);

}  // namespace
}  // namespace servertest
