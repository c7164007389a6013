// The server's throughput, attack and scale-out benchmarks, against the real stockpot-server (or
// the program --server names) with hand-written keep-alive clients:
//
//   ServerBench throughput [--backend sqlite|postgresql|both] [--seconds 10] [--clients 100]
//   ServerBench attack     [--backend sqlite|postgresql] [--seconds 10] [--clients 100]
//                          [--idle 10000] [--slow 1000] [--login-percent 10] [--attack-sources 200]
//   ServerBench big        [--backend sqlite|postgresql] [--clients 100] [--settle 60] [--shape
//   deep|flat|both] ServerBench load       --target HOST:PORT [--seconds 10] [--clients 100] [--login-percent
//   0] [--prefix P] ServerBench register   --target HOST:PORT --email E --password P ServerBench topups
//   --target HOST:PORT --email E --password P --expect-coins N --expect-gems N
//
// Common: --server PATH (or STOCKPOT_SERVER_BIN), --server-args "ARGS" (or STOCKPOT_SERVER_ARGS:
// extra flags for `serve`), --real-hashing (argon2id instead of the test-only weak hashing),
// --rss-cap MB (the server is killed past it; default 4096), --smoke (a run of a few seconds).
#include <sodium.h>
#include <sys/resource.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AttackSockets.h"
#include "CommitFloor.h"
#include "FormText.h"
#include "HttpConnection.h"
#include "LoadClients.h"
#include "ProcessCpu.h"
#include "RssSampler.h"
#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"
#include "wire/Wire.h"

namespace {

using bench::Account;
using bench::LoadClients;
using bench::LoadResult;
using bench::LoadSettings;
using bench::Target;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string mode;
    std::string server;
    std::vector<std::string> serverArgs;
    std::string backend = "both";
    double seconds = 10;
    int clients = 100;
    int idle = 10000;
    int slow = 1000;
    int attackSources = 200;
    int loginPercent = -1;  // -1: the mode's default
    double settle = 60;
    std::string shape = "both";
    bool realHashing = false;
    long rssCapMb = 4096;
    std::string target;
    std::string prefix;
    std::string email;
    std::string password;
    long expectCoins = 0;
    long expectGems = 0;
    bool smoke = false;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

void Usage() {
    std::cerr << "usage: ServerBench throughput|attack|big|load|register|topups [options]\n"
                 "  (see the top of bench/server/ServerBench.cpp and bench/README.md)\n";
}

std::optional<Options> Parse(int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    Options o;
    o.mode = argv[1];
    if (const char* bin = std::getenv("STOCKPOT_SERVER_BIN")) {
        o.server = bin;
    }
    if (const char* args = std::getenv("STOCKPOT_SERVER_ARGS")) {
        o.serverArgs = Words(args);
    }
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--server") {
            o.server = value();
        } else if (arg == "--server-args") {
            o.serverArgs = Words(value());
        } else if (arg == "--backend") {
            o.backend = value();
        } else if (arg == "--seconds") {
            o.seconds = std::stod(value());
        } else if (arg == "--clients") {
            o.clients = std::stoi(value());
        } else if (arg == "--idle") {
            o.idle = std::stoi(value());
        } else if (arg == "--slow") {
            o.slow = std::stoi(value());
        } else if (arg == "--attack-sources") {
            o.attackSources = std::stoi(value());
        } else if (arg == "--login-percent") {
            o.loginPercent = std::stoi(value());
        } else if (arg == "--settle") {
            o.settle = std::stod(value());
        } else if (arg == "--shape") {
            o.shape = value();
        } else if (arg == "--real-hashing") {
            o.realHashing = true;
        } else if (arg == "--rss-cap") {
            o.rssCapMb = std::stol(value());
        } else if (arg == "--target") {
            o.target = value();
        } else if (arg == "--prefix") {
            o.prefix = value();
        } else if (arg == "--email") {
            o.email = value();
        } else if (arg == "--password") {
            o.password = value();
        } else if (arg == "--expect-coins") {
            o.expectCoins = std::stol(value());
        } else if (arg == "--expect-gems") {
            o.expectGems = std::stol(value());
        } else if (arg == "--smoke") {
            o.smoke = true;
        } else {
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    if (o.smoke) {
        o.seconds = std::min(o.seconds, 2.0);
        o.clients = std::min(o.clients, 10);
        o.idle = std::min(o.idle, 500);
        o.slow = std::min(o.slow, 50);
        o.settle = std::min(o.settle, 3.0);
    }
    if (o.seconds <= 0 || o.seconds > 3600 || o.clients < 1 || o.clients > 5000 || o.idle < 0 || o.slow < 0 ||
        o.settle < 0 || o.settle > 3600) {
        throw std::invalid_argument(
            "--seconds, --settle (0 to 3600), --clients (1 to 5000), --idle, --slow: out of range");
    }
    if (o.prefix.empty()) {
        o.prefix = "bench-" + std::to_string(getpid()) + "-" + std::to_string(randombytes_random());
    }
    return o;
}

Target ParseTarget(const std::string& text) {
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        throw std::invalid_argument("--target takes HOST:PORT with a numeric host");
    }
    std::string host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    return Target{host, std::stoi(text.substr(colon + 1))};
}

// The open-files limit raised as far as allowed: the attack holds thousands of sockets, and the
// server, started from here, inherits the limit (it may raise its own further).
rlim_t RaiseOpenFiles() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    rlimit wanted{65536, 65536};
    if (wanted.rlim_max < limit.rlim_max) {
        wanted.rlim_max = limit.rlim_max;
    }
    if (setrlimit(RLIMIT_NOFILE, &wanted) != 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

// A server on a fresh database of one back end, with the PostgreSQL cluster it needs.
struct RunningServer {
    std::unique_ptr<testsupport::PostgresCluster> cluster;
    std::unique_ptr<testsupport::ServerProcess> process;
    Target target;
};

RunningServer Start(const Options& o, const std::string& backend) {
    RunningServer running;
    testsupport::ServerOptions options;
    options.binary = o.server;
    options.extraArgs = o.serverArgs;
    options.weakHashing = !o.realHashing;
    if (backend == "postgresql") {
        running.cluster = std::make_unique<testsupport::PostgresCluster>(true);
        options.database = running.cluster->CreateDatabase();
    } else if (backend != "sqlite") {
        throw std::invalid_argument("--backend is sqlite, postgresql or (for throughput) both");
    }
    running.process = std::make_unique<testsupport::ServerProcess>(options);
    running.target = Target{running.process->Host(), running.process->Port()};
    return running;
}

std::vector<std::string> Backends(const Options& o, bool bothAllowed) {
    if (o.backend == "both") {
        if (!bothAllowed) {
            return {"sqlite"};
        }
        return {"sqlite", "postgresql"};
    }
    return {o.backend};
}

const char* Name(const std::string& backend) {
    return backend == "sqlite" ? "SQLite" : "PostgreSQL";
}

void PrintHeader() {
    std::printf("  %-22s %7s %9s %8s %8s %8s %7s %13s  %s\n", "run", "clients", "req/s", "p50 ms", "p99 ms",
                "max ms", "failed", "CPU s cl/srv", "HTTP statuses");
}

std::string CpuText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds < 0 ? "-" : "%.1f", seconds);
    return text;
}

void PrintRow(const std::string& name, int clients, const LoadResult& r) {
    std::string cpu = CpuText(r.clientCpuSeconds) + "/" + CpuText(r.serverCpuSeconds);
    std::printf("  %-22s %7d %9.0f %8.2f %8.2f %8.1f %7ld %13s  %s\n", name.c_str(), clients, r.PerSecond(),
                r.PercentileMs(0.5), r.PercentileMs(0.99), r.latenciesMs.empty() ? 0.0 : r.latenciesMs.back(),
                r.failed, cpu.c_str(), r.Statuses().c_str());
    std::fflush(stdout);
}

// One run of the clients, with the CPU time the client and the server (when known) spent on it.
LoadResult RunTimed(const Target& target, std::vector<Account>& accounts, const LoadSettings& settings,
                    pid_t server = -1) {
    double client = bench::ProcessCpu::OwnSeconds();
    double before = server > 0 ? bench::ProcessCpu::Seconds(server) : -1;
    LoadResult r = LoadClients::Run(target, accounts, settings);
    r.clientCpuSeconds = bench::ProcessCpu::OwnSeconds() - client;
    double after = server > 0 ? bench::ProcessCpu::Seconds(server) : -1;
    r.serverCpuSeconds = before >= 0 && after >= 0 ? after - before : -1;
    return r;
}

const char* Verdict(bool met) {
    return met ? "met" : "NOT MET";
}

void PrintServerCommand(const Options& o) {
    std::string command = o.server.empty() ? testsupport::ServerProcess::Binary() : o.server;
    command += " serve --listen 127.0.0.1:0 --db ...";
    if (!o.realHashing) {
        command += " --test-weak-password-hashing";
    }
    for (const std::string& arg : o.serverArgs) {
        command += " " + arg;
    }
    std::printf("server: %s\n", command.c_str());
}

int Throughput(const Options& o) {
    PrintServerCommand(o);
    std::printf(
        "upload-only, 6 KB saves, %g s per run, each client its own account and keep-alive connection\n",
        o.seconds);
    LoadSettings settings;
    settings.seconds = o.seconds;
    for (const std::string& backend : Backends(o, true)) {
        RunningServer server = Start(o, backend);
        std::printf("%s\n", Name(backend));
        PrintHeader();
        std::vector<Account> accounts = LoadClients::Prepare(server.target, o.clients, o.prefix);
        std::optional<bench::FloorResult> floor;
        if (backend == "sqlite") {
            floor = bench::CommitFloor::Measure(server.process->Folder() + "/commit-floor.db", o.seconds,
                                                settings.saveBytes);
        }
        std::map<int, LoadResult> results;
        for (int clients : {1, 10, o.clients}) {
            if (results.count(clients) != 0) {
                continue;
            }
            settings.clients = clients;
            results[clients] = RunTimed(server.target, accounts, settings, server.process->Pid());
            PrintRow("upload-only", clients, results[clients]);
        }
        long lost = LoadClients::CountLost(server.target, accounts);
        for (const auto& [clients, r] : results) {
            lost += r.lost;
        }
        const LoadResult& full = results[o.clients];
        std::printf("  lost uploads: %ld\n", lost);
        if (floor) {
            double ratio = floor->PerSecond() > 0 ? full.UploadsPerSecond() / floor->PerSecond() : 0;
            std::printf(
                "  commit floor (one writer, WAL, synchronous=FULL, %zu-byte rows, same folder): %.0f "
                "commits/s\n",
                settings.saveBytes, floor->PerSecond());
            std::printf("  uploads/s at %d clients / floor: %.2fx (target >= 1.0x: %s)\n", o.clients, ratio,
                        Verdict(ratio >= 1.0));
        } else {
            std::printf("  uploads/s at %d clients: %.0f (target >= 5000: %s)\n", o.clients,
                        full.UploadsPerSecond(), Verdict(full.UploadsPerSecond() >= 5000));
        }
        for (int clients : {1, 10}) {
            double p50 = results[clients].PercentileMs(0.5);
            std::printf("  keep-alive p50 at %d client%s: %.2f ms (target < 1 ms: %s)\n", clients,
                        clients == 1 ? "" : "s", p50, Verdict(p50 < 1.0));
        }
        server.process->Stop();
    }
    return 0;
}

int Attack(const Options& o) {
    rlim_t files = RaiseOpenFiles();
    PrintServerCommand(o);
    std::string backend = Backends(o, false).front();
    RunningServer server = Start(o, backend);
    int loginPercent = o.loginPercent < 0 ? 10 : o.loginPercent;
    std::printf(
        "%s; %d legitimate clients, %d%% log-ins, %d%% uploads of 6 KB, %g s per run; open files limit %lu\n",
        Name(backend), o.clients, loginPercent, 100 - loginPercent, o.seconds,
        static_cast<unsigned long>(files));
    std::vector<Account> accounts = LoadClients::Prepare(server.target, o.clients, o.prefix);
    bench::RssSampler rss(server.process->Pid(), o.rssCapMb);
    LoadSettings settings;
    settings.clients = o.clients;
    settings.seconds = o.seconds;
    settings.loginPercent = loginPercent;
    PrintHeader();
    LoadResult calm = RunTimed(server.target, accounts, settings, server.process->Pid());
    PrintRow("without attackers", o.clients, calm);
    double calmRss = rss.PeakMb();
    rss.ResetPeak();

    bench::AttackSettings attack;
    attack.host = server.target.host;
    attack.port = server.target.port;
    attack.idle = o.idle;
    attack.slow = o.slow;
    attack.sources = o.attackSources;
    bench::AttackSockets attackers(attack);
    auto opening = Clock::now();
    long open = attackers.WaitOpen(30000);
    double openSeconds = std::chrono::duration<double>(Clock::now() - opening).count();
    LoadResult attacked = RunTimed(server.target, accounts, settings, server.process->Pid());
    PrintRow("under attack", o.clients, attacked);
    bench::AttackTally tally = attackers.Stop();
    double attackRss = rss.PeakMb();
    long lost = calm.lost + attacked.lost + LoadClients::CountLost(server.target, accounts);

    std::printf("  attackers: %d idle + %d slow-header (a byte a second) from %d loopback addresses\n",
                o.idle, o.slow, o.attackSources);
    std::printf(
        "  %ld established after %.1f s; peak open %ld, open at the end %ld; %ld connects refused or timed "
        "out; "
        "%ld closed by the server; %ld slow header bytes\n",
        open, openSeconds, tally.peakOpen, tally.openAtStop, tally.refused, tally.closedByServer,
        tally.slowBytes);
    double p99Ratio = calm.PercentileMs(0.99) > 0 ? attacked.PercentileMs(0.99) / calm.PercentileMs(0.99) : 0;
    double rateRatio = attacked.PerSecond() > 0 ? calm.PerSecond() / attacked.PerSecond() : 0;
    std::printf(
        "  p99 under attack / without: %.2fx (target <= 2x: %s); req/s without / under attack: %.2fx\n",
        p99Ratio, Verdict(p99Ratio > 0 && p99Ratio <= 2.0), rateRatio);
    // A player refused at the connection cap is not slow, only failed: the p99 ratio alone would
    // read well while the attackers keep the players out.
    std::printf("  players' requests failed under attack: %ld of %ld (target 0: %s)\n", attacked.failed,
                attacked.failed + attacked.answered, Verdict(attacked.failed == 0));
    std::printf(
        "  server RSS peak: %.0f MB without attackers, %.0f MB under attack (target < 512 MB: %s)%s\n",
        calmRss, attackRss, Verdict(attackRss < 512), rss.KilledAtCap() ? " -- KILLED AT THE RSS CAP" : "");
    std::printf("  lost uploads: %ld\n", lost);
    server.process->Stop();
    return 0;
}

// Saved data of at most the size limit: the deepest nesting of arrays inside an object, or the
// most members of one flat array.
std::string LargestSave(const std::string& shape) {
    std::string text;
    if (shape == "deep") {
        std::size_t depth = (wire::kMaxSaveBytes - 6) / 2;
        text = R"({"d":)";
        text.append(depth, '[');
        text.append(depth, ']');
        text += '}';
    } else {
        std::size_t members = (wire::kMaxSaveBytes - 7) / 2;
        text.reserve(wire::kMaxSaveBytes);
        text = R"({"f":[0)";
        for (std::size_t i = 1; i < members; ++i) {
            text += ",0";
        }
        text += "]}";
    }
    return text;
}

int Big(const Options& o) {
    RaiseOpenFiles();
    PrintServerCommand(o);
    std::string backend = Backends(o, false).front();
    std::printf(
        "%s; %d parallel uploads of a 2 MiB save, every Base64 character percent-encoded; RSS cap %ld MB; "
        "a fresh server for each shape\n",
        Name(backend), o.clients, o.rssCapMb);
    std::vector<std::string> shapes =
        o.shape == "both" ? std::vector<std::string>{"deep", "flat"} : std::vector<std::string>{o.shape};
    int status = 0;
    for (const std::string& shape : shapes) {
        RunningServer server = Start(o, backend);
        std::vector<Account> accounts = LoadClients::Prepare(server.target, o.clients, o.prefix);
        bench::RssSampler rss(server.process->Pid(), o.rssCapMb);
        std::string save = LargestSave(shape);
        std::string payload = bench::FormEncode(bench::Base64(save), true);
        std::size_t bodyBytes = 0;
        std::vector<bench::HttpAnswer> answers(accounts.size());
        std::vector<double> ms(accounts.size());
        double before = rss.LastMb();
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < accounts.size(); ++i) {
            std::string head = "userid=" + accounts[i].userid + "&token=" + accounts[i].token + "&json=";
            bodyBytes = head.size() + payload.size();
            threads.emplace_back([&, i, head] {
                bench::HttpConnection connection(server.target.host, server.target.port, 120000,
                                                 LoadClients::SourceFor(server.target, static_cast<int>(i)));
                auto start = Clock::now();
                answers[i] = connection.Post(wire::kUpload.path, head, payload);
                ms[i] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        double peak = rss.PeakMb();
        std::map<std::string, long> statuses;
        for (const bench::HttpAnswer& answer : answers) {
            std::string key =
                answer.status == 0 ? "none (" + answer.error + ")" : std::to_string(answer.status);
            if (answer.status != 0) {
                nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
                if (json.is_object()) {
                    key += " code " + std::to_string(json.value(wire::kKeyCode, -1));
                }
            }
            ++statuses[key];
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%s: save %zu bytes, body %zu bytes (limit %zu)\n", shape.c_str(), save.size(), bodyBytes,
                    wire::kMaxBodyBytes);
        for (const auto& [answerKind, count] : statuses) {
            std::printf("  answers %s: %ld\n", answerKind.c_str(), count);
        }
        std::printf("  time per upload: median %.0f ms, slowest %.0f ms\n", ms[ms.size() / 2], ms.back());
        std::printf("  server RSS: %.0f MB before, peak %.0f MB (target < 512 MB: %s)%s\n", before, peak,
                    Verdict(peak < 512), rss.KilledAtCap() ? " -- KILLED AT THE RSS CAP" : "");
        if (rss.KilledAtCap()) {
            status = 1;
            continue;
        }
        auto settleEnd = Clock::now() +
                         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.settle));
        double lowest = rss.LastMb();
        while (Clock::now() < settleEnd) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            lowest = std::min(lowest, rss.LastMb());
        }
        double after = bench::RssSampler::ReadMb(server.process->Pid());
        std::printf("  server RSS %.0f s after: %.0f MB, lowest %.0f MB (target < 64 MB: %s)\n", o.settle,
                    after, lowest, Verdict(after >= 0 && after < 64));
        std::fflush(stdout);
        server.process->Stop();
    }
    return status;
}

// The scale-out client: the load of one point against the address of a load balancer.
int Load(const Options& o) {
    RaiseOpenFiles();
    Target target = ParseTarget(o.target);
    LoadSettings settings;
    settings.clients = o.clients;
    settings.seconds = o.seconds;
    settings.loginPercent = std::max(0, o.loginPercent);
    std::vector<Account> accounts = LoadClients::Prepare(target, o.clients, o.prefix);
    LoadResult r = RunTimed(target, accounts, settings);
    long lost = r.lost + LoadClients::CountLost(target, accounts);
    PrintHeader();
    PrintRow(settings.loginPercent == 0 ? "upload-only" : "log-in mix", o.clients, r);
    std::printf("RESULT rps=%.0f p50_ms=%.2f p99_ms=%.2f failed=%ld lost=%ld\n", r.PerSecond(),
                r.PercentileMs(0.5), r.PercentileMs(0.99), r.failed, lost);
    return lost == 0 ? 0 : 1;
}

nlohmann::json PostForm(bench::HttpConnection& connection, std::string_view path, const std::string& body) {
    bench::HttpAnswer answer = connection.Post(path, body);
    nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status != wire::kHttpOk || !json.is_object() ||
        json.value(wire::kKeyCode, -1) != wire::kSuccess) {
        throw std::runtime_error(std::string(path) + " failed: " + std::to_string(answer.status) + " " +
                                 answer.error + " " + answer.body);
    }
    return json;
}

std::string Credentials(const Options& o) {
    return "email=" + bench::FormEncode(o.email) + "&password=" + bench::FormEncode(o.password) +
           "&device=Android";
}

int Register(const Options& o) {
    Target target = ParseTarget(o.target);
    bench::HttpConnection connection(target.host, target.port, 30000);
    PostForm(connection, wire::kRegister.path, Credentials(o));
    std::printf("registered %s\n", o.email.c_str());
    return 0;
}

// Polls the top-up query with the stamp rule (credit what it answers, send its stamp next) until
// the expected sums have arrived and nothing more comes for three seconds, or until --seconds.
int TopUps(const Options& o) {
    Target target = ParseTarget(o.target);
    bench::HttpConnection connection(target.host, target.port, 30000);
    nlohmann::json login = PostForm(connection, wire::kLogin.path, Credentials(o));
    std::string head = "userid=" + std::to_string(login[wire::kKeyUserId].get<long long>()) +
                       "&token=" + login[wire::kKeyToken].get<std::string>() + "&uptime=";
    long long stamp = 0;
    long coins = 0;
    long gems = 0;
    long polls = 0;
    long answersWithTopUps = 0;
    auto start = Clock::now();
    auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    auto complete = Clock::time_point::max();
    while (Clock::now() < deadline) {
        nlohmann::json answer = PostForm(connection, wire::kTopUps.path, head + std::to_string(stamp));
        ++polls;
        long coin = answer[wire::kKeyCoin].get<long>();
        long gem = answer[wire::kKeyGem].get<long>();
        coins += coin;
        gems += gem;
        stamp = answer[wire::kKeyUptime].get<long long>();
        if (coin != 0 || gem != 0) {
            ++answersWithTopUps;
        }
        if (coins == o.expectCoins && gems == o.expectGems) {
            complete = std::min(complete, Clock::now());
            if (Clock::now() - complete > std::chrono::seconds(3)) {
                break;
            }
        } else if (coins > o.expectCoins || gems > o.expectGems) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The query is a pure read: from stamp 0 it must answer every top-up once, whichever
    // instance answers.
    nlohmann::json everything = PostForm(connection, wire::kTopUps.path, head + "0");
    long allCoins = everything[wire::kKeyCoin].get<long>();
    long allGems = everything[wire::kKeyGem].get<long>();
    bool exact = coins == o.expectCoins && gems == o.expectGems && allCoins == o.expectCoins &&
                 allGems == o.expectGems;
    std::printf(
        "top-ups: credited %ld coins and %ld gems in %ld polls (%ld with top-ups), expected %ld and %ld; "
        "from stamp 0: %ld and %ld: %s\n",
        coins, gems, polls, answersWithTopUps, o.expectCoins, o.expectGems, allCoins, allGems,
        exact ? "exactly once" : "MISMATCH");
    std::printf("RESULT topups_exact=%d\n", exact ? 1 : 0);
    return exact ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (sodium_init() < 0) {
        return 1;
    }
    std::optional<Options> options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "ServerBench: " << error.what() << "\n";
        Usage();
        return 2;
    }
    if (!options) {
        Usage();
        return 2;
    }
    try {
        const std::string& mode = options->mode;
        if (mode == "throughput") {
            return Throughput(*options);
        }
        if (mode == "attack") {
            return Attack(*options);
        }
        if (mode == "big") {
            return Big(*options);
        }
        if (mode == "load") {
            return Load(*options);
        }
        if (mode == "register") {
            return Register(*options);
        }
        if (mode == "topups") {
            return TopUps(*options);
        }
        Usage();
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "ServerBench: " << error.what() << "\n";
        return 1;
    }
}
