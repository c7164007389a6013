// The HTTP layer against hostile and unusual clients: every limit answers with its status and the
// JSON record and closes; trickled headers meet a deadline that no byte moves; idle connections
// make room at the cap; pipelined requests are answered in order; a log-in flood leaves /healthz
// alone; SIGTERM finishes what is in flight; the metrics are only on their own listener.
#include <signal.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/ServerTest.h"
#include "support/RawClient.h"
#include "wire/Wire.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;
using testsupport::RawAnswer;
using testsupport::RawClient;

// Builds a request up to and including the blank line that ends its headers. `extra` has to be
// whole header lines, each with its own CRLF, because the closing CRLF is added straight after it.
std::string Head(std::string_view method, std::string_view path, const std::string& extra = "") {
    return std::string(method) + " " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra +
           "\r\n";
}

// Content-Length is worked out from `body`, so `extra` must not bring a second one. Tests that
// want a length that does not match the bytes sent use Head instead.
std::string FormPost(std::string_view path, const std::string& body, const std::string& extra = "") {
    return Head("POST", path,
                "Content-Type: " + std::string(wire::kFormContentType) +
                    "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra) +
           body;
}

// Parsing runs with exceptions off, so a body that is not JSON becomes a value that is not an
// object. That case and an object without a code both give -1, which then shows up in the failed
// comparison.
int Code(const RawAnswer& answer) {
    nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
    return json.is_object() && json.contains("code") ? json["code"].get<int>() : -1;
}

// The port of the metrics listener, from the server's "metrics at http://HOST:PORT/metrics" line.
int MetricsPort(const testsupport::ServerProcess& server) {
    std::string log = server.LogText();
    std::size_t at = log.find("metrics at http://");
    // 0 stands for a server that announced no metrics listener; the metrics test relies on it for
    // the server started without the flag.
    if (at == std::string::npos) {
        return 0;
    }
    std::size_t colon = log.find(':', at + 18);
    return std::atoi(log.c_str() + colon + 1);
}

// Adds nothing to ServerTest; a class of its own lets the tests here be instantiated for the
// backends as one suite.
class HttpLayerTest : public ServerTest {};

// One row of the table below: the flags a server is started with, the raw bytes sent to it, and
// the HTTP status and JSON code that must come back.
struct Refused {
    const char* what;
    std::vector<std::string> flags;
    std::string request;
    int status;
    int code;
};

TEST_P(HttpLayerTest, EachLimitAnswersWithItsRecordAndCloses) {
    // Twenty fields are twice the ten that the case using them allows, while their bytes stay few,
    // so the count is what refuses them.
    std::string fields;
    for (int i = 0; i < 20; ++i) {
        fields += "X-Field-" + std::to_string(i) + ": x\r\n";
    }
    // Chunk sizes are hexadecimal: 1000 is 4096 bytes. The first chunk just fills the 4096-byte
    // limit and the second passes it. No closing zero-size chunk follows, so the answer has to
    // come before the body ends.
    std::string bigChunks =
        "1000\r\n" + std::string(4096, 'a') + "\r\n1000\r\n" + std::string(4096, 'a') + "\r\n";
    const std::vector<Refused> cases = {
        {"a header line over the header bytes",
         {"--max-header-bytes", "2048"},
         Head("GET", wire::kHealth.path, "X-Long: " + std::string(4000, 'a') + "\r\n"),
         431,
         wire::kBadRequest},
        {"a long target over the header bytes",
         {"--max-header-bytes", "2048"},
         Head("GET", "/healthz?" + std::string(4000, 'a')),
         431,
         wire::kBadRequest},
        {"more header fields than allowed",
         {"--max-header-fields", "10"},
         Head("GET", wire::kHealth.path, fields),
         431,
         wire::kBadRequest},
        {"a Content-Length over the body limit, before the body is sent",
         {"--max-body-bytes", "4096"},
         Head("POST", wire::kUpload.path, "Content-Length: 5000\r\n"),
         413,
         wire::kTooLarge},
        {"a chunked body passing the body limit",
         {"--max-body-bytes", "4096"},
         Head("POST", wire::kUpload.path, "Transfer-Encoding: chunked\r\n") + bigChunks,
         413,
         wire::kTooLarge},
        {"a request that is not HTTP", {}, "THIS IS NOT HTTP\r\n\r\n", 400, wire::kBadRequest},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.what);
        // The flags are fixed when a server starts, so each case gets a server of its own, and the
        // requests below go to that one.
        testsupport::ServerProcess& server = Start(refused.flags);
        RawClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        client.Send(refused.request);
        RawAnswer answer = client.Read();
        EXPECT_EQ(answer.status, refused.status) << answer.body;
        EXPECT_EQ(Code(answer), refused.code) << answer.body;
        EXPECT_EQ(answer.Header("content-type"), "application/json");
        EXPECT_EQ(answer.Header("cache-control"), "no-store");
        // The connection has to close because the rest of a refused request, such as a body still
        // on its way, could otherwise be read as the start of the next one.
        EXPECT_TRUE(client.ClosedWithin(10s));
        // The server is unharmed by it.
        EXPECT_EQ(Get(std::string(wire::kHealth.path), &server).status, 200);
    }
}

// Each block opens its own connection to run into one of the three one-second limits. Late headers
// and a late body are answered with 408; an idle connection is closed without a word.
TEST_P(HttpLayerTest, DeadlinesHoldHowEverSlowlyTheBytesCome) {
    testsupport::ServerProcess& server =
        Start({"--header-timeout", "1", "--body-timeout", "1", "--idle-timeout", "1"});
    {
        SCOPED_TRACE("headers trickled a byte every 100 ms");
        RawClient slow(server.Port());
        // Only the request line is complete. The bytes that follow make up a single header line
        // that never ends, so the server keeps waiting for headers.
        slow.Send("GET /healthz HTTP/1.1\r\n");
        RawAnswer answer;
        // Up to 100 rounds of 100 ms make about ten seconds, far beyond the one-second limit. A
        // deadline that started again with each byte would not fire here, since a byte comes ten
        // times a second.
        for (int i = 0; i < 100 && answer.status == 0; ++i) {
            // A failed send means the connection is gone, but the answer may have arrived before
            // that; the longer read after the loop picks it up.
            if (!slow.Send("X")) {
                break;
            }
            // The short read both paces the trickle and looks for an answer; status 0 means that
            // none has come yet.
            answer = slow.Read(100ms);
        }
        if (answer.status == 0) {
            answer = slow.Read(2s);
        }
        EXPECT_EQ(answer.status, 408) << "the trickle was not cut";
        EXPECT_EQ(Code(answer), wire::kBadRequest) << answer.body;
        EXPECT_TRUE(slow.ClosedWithin(10s));
    }
    {
        SCOPED_TRACE("a body that stops half-way");
        RawClient half(server.Port());
        // Eight of the 100 promised bytes are sent, so the server is left waiting for the other
        // 92.
        half.Send(Head("POST", wire::kUpload.path, "Content-Length: 100\r\n") + "userid=1");
        RawAnswer answer = half.Read();
        EXPECT_EQ(answer.status, 408);
        EXPECT_EQ(Code(answer), wire::kBadRequest) << answer.body;
        EXPECT_TRUE(half.ClosedWithin(10s));
    }
    {
        SCOPED_TRACE("a silent kept-alive connection");
        RawClient idle(server.Port());
        idle.Send(Head("GET", wire::kHealth.path));
        // The answer has to be read first: only after it is the connection kept alive between
        // requests, and not one still waiting for its first headers.
        EXPECT_EQ(idle.Read().status, 200);
        EXPECT_TRUE(idle.ClosedWithin(10s));
        EXPECT_TRUE(idle.Pending().empty()) << "an idle connection is closed without an answer";
    }
}

// The server counts a connection idle just after its answer is written, and the connection of
// the start-up check closed just after the client has gone: a moment lets it catch up, so that
// the test knows which of its connections are idle.
void LetServerCatchUp() {
    std::this_thread::sleep_for(500ms);
}

TEST_P(HttpLayerTest, IdleConnectionsMakeRoomAtTheCap) {
    testsupport::ServerProcess& server = Start({"--max-connections", "2"});
    // With a cap of two, a start-up connection still being counted would take one of the two
    // places, and the server would make room earlier than the test expects.
    LetServerCatchUp();
    // `silent` has sent nothing since it opened; `kept` was answered a moment ago. Both hold no
    // request, and `silent` has held none the longer: it makes room for the newcomer.
    RawClient silent(server.Port());
    // This wait puts half a second between the two connections, so there is no doubt which has
    // been idle longer.
    LetServerCatchUp();
    RawClient kept(server.Port());
    kept.Send(Head("GET", wire::kHealth.path));
    // The rest of the test needs `kept` to be answered and idle, so a failure here ends it at
    // once.
    ASSERT_EQ(kept.Read().status, 200);
    LetServerCatchUp();
    // This is the third connection under a cap of two, so it can be served only if an idle one is
    // closed.
    RawClient newcomer(server.Port());
    newcomer.Send(Head("GET", wire::kHealth.path));
    EXPECT_EQ(newcomer.Read().status, 200);
    EXPECT_TRUE(silent.ClosedWithin(10s));
    EXPECT_FALSE(kept.ClosedWithin(100ms)) << "the connection idle the shorter time was closed first";

    // With both connections busy reading a body, nobody is idle: the next one is refused.
    kept.Send(Head("POST", wire::kUpload.path, "Content-Length: 10\r\n"));
    // Both promise ten body bytes and send none, which leaves each connection in the middle of a
    // request.
    newcomer.Send(Head("POST", wire::kUpload.path, "Content-Length: 10\r\n"));
    LetServerCatchUp();
    RawClient refused(server.Port());
    refused.Send(Head("GET", wire::kHealth.path));
    RawAnswer answer = refused.Read();
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(Code(answer), wire::kServerError) << answer.body;
    EXPECT_EQ(answer.Header("retry-after"), "1");
    EXPECT_TRUE(refused.ClosedWithin(10s));
    EXPECT_FALSE(kept.ClosedWithin(100ms)) << "a connection reading a body was closed";
}

// The limit for one address works differently from the overall cap: `first` and `second` are both
// idle when `third` arrives, yet neither is closed for it and the newcomer gets 503.
TEST_P(HttpLayerTest, OneAddressCannotTakeMoreThanItsConnections) {
    testsupport::ServerProcess& server = Start({"--max-connections-per-address", "2"});
    LetServerCatchUp();
    RawClient first(server.Port());
    // This connection sends nothing at all; it takes one of the address's two places just by being
    // open.
    RawClient second(server.Port());
    first.Send(Head("GET", wire::kHealth.path));
    ASSERT_EQ(first.Read().status, 200);
    LetServerCatchUp();
    RawClient third(server.Port());
    third.Send(Head("GET", wire::kHealth.path));
    RawAnswer answer = third.Read();
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(Code(answer), wire::kServerError) << answer.body;
    EXPECT_TRUE(third.ClosedWithin(10s));
    // The address's connections still work, and a closed one frees its place.
    first.Send(Head("GET", wire::kHealth.path));
    EXPECT_EQ(first.Read().status, 200);
}

// The limit counts the length a body declares, not what has arrived. The holder declares 8000
// bytes and sends 7; another 4000 would make 12000, over the 10000 allowed, while 8 more make 8008
// and fit. With a wait of 0 the refusal comes at once.
TEST_P(HttpLayerTest, BodiesPastTheBytesInFlightAreRefusedWithRetryAfter) {
    testsupport::ServerProcess& server =
        Start({"--max-body-bytes", "8192", "--max-bytes-in-flight", "10000", "--in-flight-wait", "0"});
    // 8000 is under the 8192 allowed for one body, so only the limit on all bodies together comes
    // into play.
    RawClient holder(server.Port());
    holder.Send(Head("POST", wire::kUpload.path, "Content-Length: 8000\r\n") + "userid=");
    // The server has taken the room of the held body once it reads its bytes.
    std::this_thread::sleep_for(300ms);
    RawClient late(server.Port());
    late.Send(FormPost(wire::kTopUps.path, std::string(4000, 'a')));
    RawAnswer answer = late.Read();
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(Code(answer), wire::kServerError) << answer.body;
    EXPECT_EQ(answer.Header("retry-after"), "1");
    // Bodies that fit beside it still go through.
    RawClient small(server.Port());
    small.Send(FormPost(wire::kTopUps.path, "userid=1"));
    // 400 is the exchange's own verdict on an incomplete form. It shows that the body was let in
    // and read; a lack of room would have given 503.
    EXPECT_EQ(small.Read().status, 400);
}

// All four requests leave in one send. The third carries a body, so the server must take exactly
// its 8 bytes to find where the fourth begins.
TEST_P(HttpLayerTest, PipelinedRequestsAreAnsweredInOrder) {
    RawClient client(Server().Port());
    client.Send(Head("GET", wire::kHealth.path) + Head("GET", "/nothing-here") +
                FormPost(wire::kTopUps.path, "userid=x") + Head("GET", wire::kShopList.path));
    RawAnswer health = client.Read();
    RawAnswer missing = client.Read();
    RawAnswer topups = client.Read();
    RawAnswer shop = client.Read();
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(Code(missing), wire::kNotFound);
    EXPECT_EQ(topups.status, 400);
    EXPECT_EQ(Code(topups), wire::kBadRequest);
    EXPECT_EQ(shop.status, 200);
    // The health check answers 200 as well, so the status alone would not show that this is the
    // shop's answer.
    EXPECT_TRUE(nlohmann::json::parse(shop.body, nullptr, false).contains("data")) << shop.body;
}

TEST_P(HttpLayerTest, RangeIsIgnoredAndContinueIsHonoured) {
    // The answer to a plain request is what the one with ranges has to match byte for byte.
    Answer whole = Get(std::string(wire::kShopList.path));
    // The header ends up with 101 ranges, each covering the whole answer. A server that honoured
    // them could send the list 101 times over; this one must send it once, with 200 and not 206.
    std::string ranges = "Range: bytes=0-";
    for (int i = 0; i < 100; ++i) {
        ranges += ",0-";
    }
    RawClient client(Server().Port());
    client.Send(Head("GET", wire::kShopList.path, ranges + "\r\nIf-Range: x\r\n"));
    RawAnswer answer = client.Read();
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, whole.body);
    EXPECT_EQ(answer.Header("content-type"), "application/json");

    // The head goes out alone and the body waits for the interim 100. If the server waited for the
    // body without sending it, both sides would be stuck.
    std::string body = "userid=x";
    client.Send(Head("POST", wire::kTopUps.path,
                     "Content-Type: " + std::string(wire::kFormContentType) +
                         "\r\nExpect: 100-continue\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\n"));
    EXPECT_EQ(client.Read().status, 100);
    client.Send(body);
    // The final answer is a second one on the same connection, after the interim 100.
    EXPECT_EQ(client.Read().status, 400);
}

TEST_P(HttpLayerTest, AnswersCarryTheirHeaders) {
    RawClient client(Server().Port());
    client.Send(Head("GET", "/pay?userid=1&goodsid=1&payment=card") + Head("GET", wire::kHealth.path));
    RawAnswer page = client.Read();
    EXPECT_TRUE(page.Header("content-type").starts_with("text/html")) << page.Header("content-type");
    // This policy lets the page load no scripts, styles or images, submit forms only to its own
    // origin, and be framed by nobody.
    EXPECT_EQ(page.Header("content-security-policy"),
              "default-src 'none'; form-action 'self'; frame-ancestors 'none'");
    EXPECT_EQ(page.Header("x-content-type-options"), "nosniff");
    EXPECT_EQ(page.Header("cache-control"), "no-store");
    RawAnswer health = client.Read();
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.Header("cache-control"), "no-store");
    // The policy goes with the HTML page; the health answer is sent without it.
    EXPECT_EQ(health.Header("content-security-policy"), "");
}

TEST_P(HttpLayerTest, HealthAnswersWhileLogInsFillTheirPool) {
    // Full-cost hashing on one hasher thread, one log-in worker and a queue of 100: a burst of
    // registrations waits in line or is refused as busy; /healthz does not wait behind them.
    testsupport::ServerProcess& server = Start(
        {"--hash-workers", "1", "--login-workers", "1", "--login-queue", "100", "--header-timeout", "5"},
        false);
    // Keeping the clients in this list holds all their connections open until the test ends, so
    // each registration stays in line until its answer is read.
    std::vector<std::unique_ptr<RawClient>> registrations;
    // One log-in running and 100 queued make about 101 places, so 120 registrations sent faster
    // than they are hashed leave some to be refused.
    for (int i = 0; i < 120; ++i) {
        std::string password = "burst-password-" + std::to_string(i);
        RememberSecret(password);
        registrations.push_back(std::make_unique<RawClient>(server.Port()));
        registrations.back()->Send(
            FormPost(wire::kRegister.path,
                     FormEncode({{wire::kFieldEmail, "burst-" + std::to_string(i) + "@example.com"},
                                 {wire::kFieldPassword, password},
                                 {wire::kFieldDevice, "Android"}})));
    }
    // Health is asked last, so it would have to wait behind the whole burst if it shared the
    // log-in worker.
    RawClient health(server.Port());
    health.Send(Head("GET", wire::kHealth.path));
    RawAnswer answer = health.Read(5s);  // within the header deadline
    EXPECT_EQ(answer.status, 200);
    int waiting = 0;
    std::vector<RawAnswer> answers;
    for (auto& registration : registrations) {
        // A read of 0 ms takes only what has already arrived. Done right after the health answer,
        // it shows how many registrations were still waiting at that moment.
        answers.push_back(registration->Read(0ms));
        waiting += answers.back().status == 0 ? 1 : 0;
    }
    EXPECT_GT(waiting, 0) << "the log-in pool was not saturated; the check proved nothing";
    int busy = 0;
    for (std::size_t i = 0; i < registrations.size(); ++i) {
        RawAnswer& registered = answers[i];
        // Only connections without an answer are read again; one already answered has nothing more
        // to send.
        if (registered.status == 0) {
            // Hashing goes one at a time, so the last in the queue waits for all those before it,
            // hence the long limit.
            registered = registrations[i]->Read(60s);
        }
        EXPECT_TRUE(registered.status == 200 || registered.status == 503) << registered.status;
        if (registered.status == 503) {
            ++busy;
            EXPECT_EQ(Code(registered), wire::kServerError) << registered.body;
            EXPECT_EQ(registered.Header("retry-after"), "1");
        }
    }
    EXPECT_GT(busy, 0) << "a full log-in queue answers 503";
}

// Three connections are in different states when the signal comes: answered and idle, part-way
// through the headers, and part-way through a body. Only the last counts as a request in flight
// and is waited for.
TEST_P(HttpLayerTest, StoppingClosesIdleConnectionsAndWaitsForRequestsInFlight) {
    testsupport::ServerProcess& server = Start({"--stop-timeout", "30"});
    RawClient idle(server.Port());
    idle.Send(Head("GET", wire::kHealth.path));
    ASSERT_EQ(idle.Read().status, 200);
    RawClient trickling(server.Port());
    trickling.Send("GET /healthz HTTP/1.1\r\nX-");
    RawClient busy(server.Port());
    std::string request = FormPost(wire::kTopUps.path, "userid=x&token=y");
    // Four characters get past the blank line and two more take in "us", the start of the body.
    // The other 14 of its 16 bytes are sent after the signal.
    std::size_t split = request.find("\r\n\r\n") + 6;  // the headers and part of the body
    busy.Send(request.substr(0, split));
    // The server needs time to read these partial requests; a signal before that could find `busy`
    // with no request begun.
    std::this_thread::sleep_for(200ms);
    // The signal is sent directly so that the checks below run while the server is still stopping.
    kill(server.Pid(), SIGTERM);
    EXPECT_TRUE(idle.ClosedWithin(5s)) << "an idle connection is closed at once";
    EXPECT_TRUE(trickling.ClosedWithin(5s)) << "a request without its headers is not waited for";
    busy.Send(request.substr(split));
    RawAnswer answer = busy.Read();
    // The exchange judged the whole form as usual, so the bytes sent after the signal were read;
    // "close" tells the client not to send another request here.
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.Header("connection"), "close");
    EXPECT_EQ(server.Stop(), 0);
}

TEST_P(HttpLayerTest, StoppingEndsAtItsDeadline) {
    // With 600 seconds allowed for a body, the one-second stop limit is the only one of these two
    // that can end the stalled request in time.
    testsupport::ServerProcess& server = Start({"--stop-timeout", "1", "--body-timeout", "600"});
    RawClient stalled(server.Port());
    stalled.Send(Head("POST", wire::kUpload.path, "Content-Length: 100\r\n") + "userid=");
    std::this_thread::sleep_for(200ms);
    // Giving up on the unfinished request at the deadline still counts as an orderly stop, with
    // exit code 0.
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_TRUE(stalled.ClosedWithin(1s));
}

TEST_P(HttpLayerTest, MetricsAreOnlyOnTheirOwnListener) {
    EXPECT_EQ(MetricsPort(Server()), 0) << "no metrics listener unless asked for";
    EXPECT_EQ(Get("/metrics").status, 404);
    // Port 0 lets the system pick a free port, which is why the real one is read from the log.
    testsupport::ServerProcess& server = Start({"--metrics-listen", "127.0.0.1:0"});
    int port = MetricsPort(server);
    ASSERT_GT(port, 0) << server.LogText();
    // This 404 is also the request whose count is looked for below. The public listener has no
    // such path, so it is counted under "other".
    EXPECT_EQ(Get("/metrics", &server).Code(), wire::kNotFound);
    // A request is counted once its answer is written, which may be just after the client has
    // read it: the scrape is repeated for a moment until the count shows.
    const std::string counted = "stockpot_requests_total{exchange=\"other\",status=\"404\"} 1\n";
    auto deadline = std::chrono::steady_clock::now() + 5s;
    RawAnswer metrics;
    // Each round scrapes over a new connection and keeps the latest answer, so the checks after
    // the loop see the last scrape whether the count showed or time ran out.
    for (;;) {
        RawClient scraper(port);
        scraper.Send(Head("GET", "/metrics"));
        metrics = scraper.Read();
        // The searched text includes the line's end, so a count of 10 or 12 does not pass for 1.
        if (metrics.body.find(counted) != std::string::npos || std::chrono::steady_clock::now() > deadline) {
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(metrics.status, 200);
    EXPECT_EQ(metrics.Header("content-type"), "text/plain; version=0.0.4; charset=utf-8");
    // The public listener's 404 above is counted; the scrape itself is not an exchange.
    EXPECT_NE(metrics.body.find(counted), std::string::npos) << metrics.body;
    RawClient scraper(port);
    // The second request shows that the separation holds both ways: the health path of the public
    // listener is unknown on this one.
    scraper.Send(Head("GET", "/metrics") + Head("GET", wire::kHealth.path));
    EXPECT_EQ(scraper.Read().status, 200);
    EXPECT_NE(metrics.body.find("stockpot_open_connections "), std::string::npos) << metrics.body;
    RawAnswer other = scraper.Read();
    EXPECT_EQ(other.status, 404);
    EXPECT_EQ(Code(other), wire::kNotFound);
}

// Every test above runs once on each of the two backends.
INSTANTIATE_TEST_SUITE_P(Backends, HttpLayerTest, ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);

}  // namespace
}  // namespace servertest
