// How the server behaves as a service: throttled log-ins, requests that are broken at the HTTP
// level, shutdown with requests in flight, TLS and the command line.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/ServerTest.h"
#include "support/Subprocess.h"
#include "wire/Wire.h"

namespace servertest {
namespace {

// A plain TCP connection to the server, for requests no HTTP client would send.
class RawConnection {
  public:
    // Both the port and the loopback address go in network byte order. The outcome of connect is
    // kept for Connected() instead of being asserted here, so a test has to ask for it.
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // After 15 seconds without data recv returns -1, which ends the loop in ReceiveAll(). A
        // server that never answers then fails an expectation instead of hanging the run.
        timeval timeout{15, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~RawConnection() { Close(); }
    // The object owns its descriptor, and a copy would close the same number a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    void Send(const std::string& bytes) {
        // Without MSG_NOSIGNAL, writing to a connection the server has already closed would raise
        // SIGPIPE and end the test process. A failed ASSERT here leaves only Send(), and the
        // calling test goes on.
        ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Everything the server sends until it closes the connection or goes quiet.
    std::string ReceiveAll() {
        std::string text;
        char buffer[4096];
        for (;;) {
            ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            // Zero means the server closed the connection, and a negative value means an error or
            // the receive timeout. Both return what has arrived so far, possibly nothing.
            if (n <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
            // A blank line after the headers plus a closing brace is taken as the end of the JSON
            // record, so the caller waits neither for the close nor for the timeout.
            if (text.find("\r\n\r\n") != std::string::npos && text.find("}") != std::string::npos) {
                break;
            }
        }
        return text;
    }
    void Close() {
        // Resetting fd_ makes a second call harmless: the destructor runs after an explicit
        // Close(), and by then the number may belong to another descriptor.
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

// The caller chooses the announced length, so a test can promise a whole body and send just a part
// of it. "Connection: close" asks the server to end the connection after its answer.
std::string UploadRequestHead(std::size_t length) {
    return "POST " + std::string(wire::kUpload.path) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + std::string(wire::kFormContentType) +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

class OperationsTest : public ServerTest {};

TEST_P(OperationsTest, RapidWrongPasswordsAreThrottledForTheWindowOnly) {
    testsupport::ServerProcess& server = Start({"--login-window", "3"});
    Account account = Register(&server);
    // The bystander logs in from the same address as the failures, so its success further down
    // shows that they were counted against the account.
    Account bystander = Register(&server);
    Account attacker = account;
    attacker.password = "not-the-password";
    int throttled = 0;
    int refused = 0;
    for (int i = 0; i < 150; ++i) {
        Answer answer = Login(attacker, &server);
        throttled += answer.status == 429 && answer.Code() == wire::kThrottled ? 1 : 0;
        refused += answer.status == 401 ? 1 : 0;
    }
    // The bound is loose because a slow run can spread over several windows, each allowing new
    // checks. At 10 checks a window, four windows would give 40 refusals and 110 throttled
    // answers. The sum below rules out any third kind of answer.
    EXPECT_GE(throttled, 50);
    EXPECT_EQ(throttled + refused, 150);
    // Within the window even the right password waits; another player from the same address does not.
    EXPECT_EQ(Login(account, &server).status, 429);
    EXPECT_EQ(Login(bystander, &server).Code(), wire::kSuccess);
    // Slightly more than the 3-second window, counted from after the last failure, so that none of
    // them is still inside it.
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    Answer after = Login(account, &server);
    EXPECT_EQ(after.status, 200) << after.body;
    EXPECT_EQ(after.Code(), wire::kSuccess);
}

// Behind a proxy every player has one address: its limit is a setting of its own.
TEST_P(OperationsTest, TheLimitPerAddressIsASetting) {
    testsupport::ServerProcess& server = Start({"--login-limit-per-address", "3"});
    std::vector<Account> players;
    // The four registrations come from the same address too. They must not use up its limit of 3,
    // or the wrong passwords below would get 429 instead of 401.
    for (int i = 0; i < 4; ++i) {
        players.push_back(Register(&server));
    }
    for (int i = 0; i < 3; ++i) {
        // One failure for each of three different accounts keeps them all below the per-account
        // limit. The fourth player, with the right password and no failure, can then be stopped
        // only by the count for the address.
        Account wrong = players[static_cast<std::size_t>(i)];
        wrong.password = "not-the-password";
        EXPECT_EQ(Login(wrong, &server).status, 401);
    }
    EXPECT_EQ(Login(players[3], &server).status, 429) << "the address's limit is reached";
}

TEST_P(OperationsTest, ParallelWrongPasswordsGetExactlyTheLimitOfChecks) {
    Account account = Register();
    const std::string body = FormEncode({{wire::kFieldEmail, account.email},
                                         {wire::kFieldPassword, "not-the-password"},
                                         {wire::kFieldDevice, "Android"}});
    constexpr int kAttempts = 120;
    std::atomic<int> refused{0};
    std::atomic<int> throttled{0};
    std::atomic<int> other{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> attackers;
    for (int i = 0; i < kAttempts; ++i) {
        attackers.emplace_back([&] {
            httplib::Client client(Server().Host(), Server().Port());
            client.set_read_timeout(60, 0);
            // The threads spin until all have been started, so that their requests overlap. A
            // server that checked the password first and counted afterwards would let more than
            // the limit through here.
            while (!go.load()) {
                std::this_thread::yield();
            }
            httplib::Result result = client.Post(std::string(wire::kLogin.path), body,
                                                 std::string(wire::kFormContentType).c_str());
            // A request without an HTTP answer becomes status 0 and lands in "other", so a dropped
            // connection fails the test instead of going unnoticed.
            int status = result ? result->status : 0;
            (status == 401 ? refused : status == 429 ? throttled : other)++;
        });
    }
    go.store(true);
    for (std::thread& t : attackers) {
        t.join();
    }
    // Each answer 401 is one password check: exactly the limit per account and address.
    EXPECT_EQ(refused.load(), 10);
    EXPECT_EQ(throttled.load(), kAttempts - 10);
    EXPECT_EQ(other.load(), 0);
}

TEST_P(OperationsTest, ThrottleCountsDeletionsAndForgetsAfterTheRightPassword) {
    Account account = Register();
    Account wrong = account;
    wrong.password = "not-the-password";
    // The lambda captures by reference, so after account and wrong are reassigned below it deletes
    // the second account. The token it sends is the account's own, which leaves the password as
    // the reason for the 401.
    auto wrongDeletion = [&] {
        return Post(wire::kDeleteAccount.path, {{wire::kFieldEmail, account.email},
                                                {wire::kFieldPassword, wrong.password},
                                                {wire::kFieldToken, account.token}});
    };
    // Nine failures, then the right password: the count of this account from this address starts
    // again, so ten more failures are checked before the throttle.
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(Login(wrong).status, 401) << i;
    }
    ASSERT_EQ(Login(account).Code(), wire::kSuccess);
    // If the right password had not cleared the count, the first failure here would be the tenth
    // and the second would already get 429.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(Login(wrong).status, 401) << i;
    }
    EXPECT_EQ(Login(account).status, 429);

    // Deletions with a wrong password count like log-ins, on a fresh account.
    Account second = Register();
    account = second;
    wrong = second;
    wrong.password = "not-the-password";
    // Five rounds of one log-in and one deletion make ten failures, the limit, so the deletion
    // after the loop is the eleventh and is throttled. The log-in after it is refused as well
    // because both kinds share one count.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Login(wrong).status, 401) << i;
        ASSERT_EQ(wrongDeletion().status, 401) << i;
    }
    Answer deletion = wrongDeletion();
    EXPECT_EQ(deletion.status, 429);
    EXPECT_EQ(deletion.Code(), wire::kThrottled);
    EXPECT_EQ(Login(account).status, 429);

    // A player's own log-ins count for nothing: far more of them than the per-account limit all
    // succeed.
    Account regular = Register();
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(Login(regular).Code(), wire::kSuccess) << i;
    }
}

TEST_P(OperationsTest, BrokenHttpIsAnsweredWithTheRecordAndStoresNothing) {
    {
        RawConnection garbage(Server().Port());
        ASSERT_TRUE(garbage.Connected());
        garbage.Send("THIS IS NOT HTTP\r\n\r\n");
        std::string answer = garbage.ReceiveAll();
        // The spaces around the number match it as the status in the response line, not as digits
        // inside some other value.
        EXPECT_NE(answer.find(" 400 "), std::string::npos) << answer;
        EXPECT_NE(answer.find("\"code\":" + std::to_string(wire::kBadRequest)), std::string::npos) << answer;
    }
    Account account = Register();
    ASSERT_EQ(Upload(account, R"({"kept":true})").Code(), wire::kSuccess);
    {
        // An upload that stops half-way through its body.
        std::string body = FormEncode({{wire::kFieldUserId, std::to_string(account.userid)},
                                       {wire::kFieldToken, account.token},
                                       {wire::kFieldJson, Base64(R"({"half":true})")}});
        RawConnection half(Server().Port());
        // The head announces the full length but only half of the body follows, so closing the
        // connection leaves the server with a request that cannot be completed.
        half.Send(UploadRequestHead(body.size()) + body.substr(0, body.size() / 2));
        half.Close();
    }
    // The health check shows that the server still answers, and the log-in shows that the earlier
    // save was not replaced.
    Answer health = Get(std::string(wire::kHealth.path));
    EXPECT_EQ(health.Code(), wire::kSuccess);
    Answer login = Login(account);
    EXPECT_EQ(FromBase64(login.json[wire::kKeyConfig].get<std::string>()), R"({"kept":true})");
}

TEST_P(OperationsTest, ShutdownFinishesTheRequestInFlight) {
    Account account = Register();
    std::string saved = R"({"last":"before shutdown"})";
    std::string body = FormEncode({{wire::kFieldUserId, std::to_string(account.userid)},
                                   {wire::kFieldToken, account.token},
                                   {wire::kFieldJson, Base64(saved)}});
    RawConnection upload(Server().Port());
    // Ten bytes of the body leave the request begun but unfinished when the signal arrives.
    upload.Send(UploadRequestHead(body.size()) + body.substr(0, 10));
    // This pause gives the server time to accept the connection and read the head. The one after
    // the signal lets the shutdown begin before the rest of the body is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(Server().Pid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    upload.Send(body.substr(10));
    std::string answer = upload.ReceiveAll();
    EXPECT_NE(answer.find(" 200 "), std::string::npos) << answer;
    EXPECT_EQ(Server().Stop(), 0);
    EXPECT_NE(Server().LogText().find("stopped"), std::string::npos);

    // A new server reads the save back, which proves that the 200 stood for stored data.
    testsupport::ServerProcess& restarted = Start();
    Answer login = Login(account, &restarted);
    EXPECT_EQ(FromBase64(login.json[wire::kKeyConfig].get<std::string>()), saved);
}

TEST_P(OperationsTest, ServesHttpsWithTheGivenCertificate) {
    std::string folder = Server().Folder();
    std::string output;
    // The certificate is self-signed, so the client below can use the same file as its CA. With
    // -nodes the key has no passphrase for the server to ask for.
    int made = testsupport::Subprocess::Run(
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-days", "1",
         "-keyout", folder + "/key.pem", "-out", folder + "/cert.pem"},
        &output);
    ASSERT_EQ(made, 0) << "openssl could not make a test certificate: " << output;
    testsupport::ServerProcess& tls =
        Start({"--tls-cert", folder + "/cert.pem", "--tls-key", folder + "/key.pem"});
    ASSERT_TRUE(tls.Tls());
    httplib::SSLClient client(tls.Host(), tls.Port());
    client.set_ca_cert_path((folder + "/cert.pem").c_str());
    client.enable_server_certificate_verification(true);
    auto shop = client.Get(std::string(wire::kShopList.path));
    ASSERT_TRUE(shop) << httplib::to_string(shop.error());
    EXPECT_EQ(shop->status, 200);

    // A certificate that cannot be read must end the command with 1 and a message, not leave a
    // server running without TLS.
    EXPECT_EQ(testsupport::ServerProcess::RunCommand(
                  {"serve", "--db", database_, "--listen", "127.0.0.1:0", "--tls-cert",
                   folder + "/missing.pem", "--tls-key", folder + "/key.pem"},
                  &output),
              1);
    EXPECT_NE(output.find("TLS"), std::string::npos) << output;
}

TEST_P(OperationsTest, ListensWithARoomyBacklogForBurstsOfClients) {
    // A backlog of a handful of connections drops clients when many phones connect at once.
    std::string output;
    // The options select listening TCP sockets with numeric ports and no header line, so the first
    // line of output is the server's socket.
    ASSERT_EQ(
        testsupport::Subprocess::Run({"ss", "-ltnH", "sport = :" + std::to_string(Server().Port())}, &output),
        0)
        << output;
    std::istringstream columns(output);
    std::string state;
    long queued = 0;
    long backlog = 0;
    // For a listening socket the second column is the current accept queue and the third its
    // maximum. Linux caps that maximum at net.core.somaxconn, so the result also depends on the
    // machine.
    columns >> state >> queued >> backlog;
    EXPECT_EQ(state, "LISTEN") << output;
    EXPECT_GE(backlog, 128) << output;
}

TEST_P(OperationsTest, PasswordsAreHashedAtFullCostUnlessTheTestOptionIsGiven) {
    testsupport::ServerProcess& standard = Start({}, false);
    Register(&standard);
    // Stopped before its files are read, so that it is no longer writing to them.
    standard.Stop();
    bool found = false;
    for (const std::string& file : DatabaseFiles()) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The hash is stored as text with its parameters in front, so a byte search finds it in
        // either back end's files. m counts KiB: 19456 / 1024 = 19 MiB.
        found = found || bytes.find("$argon2id$v=19$m=19456,t=2,") != std::string::npos;
    }
    EXPECT_TRUE(found) << "no argon2id hash with 19 MiB and t=2 in the database";
}

TEST_P(OperationsTest, CommandLineExplainsItself) {
    std::string output;
    EXPECT_EQ(testsupport::ServerProcess::RunCommand({"--help"}, &output), 0);
    for (const char* command : {"serve", "grant", "saves", "restore", "--sandbox-payments"}) {
        EXPECT_NE(output.find(command), std::string::npos) << command;
    }
    // Exit code 2 stands for a command line that cannot be understood, and 1 for a well-formed one
    // that fails when carried out, like the database address below.
    EXPECT_EQ(testsupport::ServerProcess::RunCommand({"serve", "--listen", "nowhere"}, &output), 2);
    EXPECT_NE(output.find("HOST:PORT"), std::string::npos) << output;
    EXPECT_EQ(testsupport::ServerProcess::RunCommand({"serve", "--bogus"}, &output), 2);
    EXPECT_NE(output.find("unknown option"), std::string::npos) << output;
    EXPECT_EQ(testsupport::ServerProcess::RunCommand({"serve", "--db", "mysql://x"}, &output), 1);
    EXPECT_NE(output.find("sqlite:FILE"), std::string::npos) << output;
}

// Each test above runs once per back end, so the throttling and shutdown rules must hold for both.
INSTANTIATE_TEST_SUITE_P(Backends, OperationsTest, ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);

}  // namespace
}  // namespace servertest
