/*
 * Runs one server command per process and turns its outcome into an exit status. Run picks the
 * command by the first argument and passes the others on; each command parses them against its own
 * list of options. serve builds its settings, storage, hasher, API and HTTP server in that order,
 * then blocks until the server stops, while a second thread waits for the stop signals. The other
 * commands act on the database directly and print what they did. Wrong use is reported by throwing
 * UsageError.
 */
#include "cli/Commands.h"

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

#include "accounts/EmailAddress.h"
#include "accounts/PasswordHasher.h"
#include "api/Api.h"
#include "catalog/ServerData.h"
#include "cli/CommandLine.h"
#include "http/HttpServer.h"
#include "log/Log.h"
#include "metrics/Metrics.h"
#include "storage/OpenStorage.h"
#include "storage/SqliteBackup.h"
#include "web/StaticSite.h"

namespace server {

namespace {

// Used by serve alone; grant, saves, restore and backup require --db.
constexpr const char* kDefaultDatabase = "sqlite:stockpot-server.db";
// The upper bound of one grant, applied to gems and to coins separately.
constexpr long long kMaxGrant = 1000000000;

// Drops the command name. The list must not be empty, which Run has checked before it calls this.
std::vector<std::string> Rest(const std::vector<std::string>& args) {
    return {args.begin() + 1, args.end()};
}

// HOST:PORT, the port a number from 0 (any free port) to 65535.
std::pair<std::string, int> ParseListen(const std::string& text, const std::string& option = "--listen") {
    // The last colon splits host from port, so an IPv6 host keeps its own colons: "[::1]:8420"
    // gives "[::1]" and "8420", and the brackets are then taken off to leave "::1". A colon in
    // first place would mean an empty host and is refused.
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        throw UsageError(option + " takes HOST:PORT");
    }
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    std::string port = text.substr(colon + 1);
    // The order of the tests matters: only one to five digits reach std::stoi, so it can neither
    // throw nor overflow. "70000" passes the first three tests and fails the last; "080" is
    // accepted as 80.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) > 65535) {
        throw UsageError(option + " takes HOST:PORT with a port from 0 to 65535");
    }
    return {host, std::stoi(port)};
}

// Reads a whole file as bytes, without newline translation. A file that cannot be opened counts as
// wrong use, so the command ends with status 2.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw UsageError("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string UtcText(std::int64_t ms) {
    // The milliseconds are cut off, not rounded: 1700000000999 becomes 1700000000 and prints as
    // 2023-11-14T22:13:20Z.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The account of --email in the database of --db; throws UsageError when there is none.
// serve's PostgreSQL pool: its size and the deadlines of every wait on the database.
PostgresSettings PostgresFlags(const CommandLine& line) {
    using std::chrono::milliseconds;
    // The waits are given in milliseconds, except the keepalive idle time, which is in seconds.
    // Both ends of a range are allowed, so 1024 connections are accepted and 1025 are a usage
    // error.
    PostgresSettings postgres;
    postgres.connections = static_cast<std::size_t>(line.Number("db-connections", 16, 1, 1024));
    postgres.connectTimeout = milliseconds(line.Number("db-connect-timeout", 5000, 100, 600000));
    postgres.statementTimeout = milliseconds(line.Number("db-statement-timeout", 5000, 100, 3600000));
    postgres.leaseTimeout = milliseconds(line.Number("db-lease-timeout", 5000, 1, 600000));
    postgres.keepaliveIdle = std::chrono::seconds(line.Number("db-keepalive-idle", 30, 1, 7200));
    return postgres;
}

// Looks up the account that --email names. The address is normalised first, so that the search
// uses the form EmailAddress produces rather than the operator's spelling. A missing option, an
// invalid address and an unknown account all end as UsageError, so a caller that gets a result
// holds an existing record.
AccountRecord FindAccount(Storage& storage, const CommandLine& line) {
    std::optional<std::string> email = EmailAddress::Normalise(line.Require("email"));
    if (!email) {
        throw UsageError("--email is not a valid e-mail address");
    }
    std::optional<AccountRecord> account = storage.FindAccount(*email);
    if (!account) {
        throw UsageError("there is no account with that e-mail address");
    }
    return *account;
}

// Seconds of a time-out option as the limits keep them.
HttpLimits::Duration Seconds(const CommandLine& line, const std::string& name, HttpLimits::Duration fallback,
                             long long min) {
    // The default comes from the limits themselves, cut to whole seconds, and is handed back when
    // the option is absent. A value that is given must lie between min and one day (86400).
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(fallback).count();
    return std::chrono::seconds(line.Number(name, seconds, min, 24 * 3600));
}

// Number for sizes and counts. Callers pass a min of 0 or more, so the cast to an unsigned type
// cannot wrap a negative number around.
std::size_t Count(const CommandLine& line, const std::string& name, std::size_t fallback, long long min,
                  long long max) {
    return static_cast<std::size_t>(line.Number(name, static_cast<long long>(fallback), min, max));
}

// Starts from the defaults of HttpLimits and replaces those whose option is given. Zero is
// accepted only for the stop time-out, the wait for room in flight and the cap per address.
HttpLimits ReadLimits(const CommandLine& line) {
    HttpLimits limits;
    limits.headerDeadline = Seconds(line, "header-timeout", limits.headerDeadline, 1);
    limits.bodyDeadline = Seconds(line, "body-timeout", limits.bodyDeadline, 1);
    limits.idleTimeout = Seconds(line, "idle-timeout", limits.idleTimeout, 1);
    limits.stopDeadline = Seconds(line, "stop-timeout", limits.stopDeadline, 0);
    limits.inFlightWait = Seconds(line, "in-flight-wait", limits.inFlightWait, 0);
    limits.maxConnections = Count(line, "max-connections", limits.maxConnections, 1, 1000000);
    limits.maxConnectionsPerAddress =
        Count(line, "max-connections-per-address", limits.maxConnectionsPerAddress, 0, 1000000);
    limits.maxHeaderBytes = Count(line, "max-header-bytes", limits.maxHeaderBytes, 1024, 1024 * 1024);
    limits.maxHeaderFields = Count(line, "max-header-fields", limits.maxHeaderFields, 1, 10000);
    limits.maxBodyBytes =
        Count(line, "max-body-bytes", limits.maxBodyBytes, 1024, static_cast<long long>(wire::kMaxBodyBytes));
    // The largest body just read is the lower bound here, so maxBodyBytes must be set first. A
    // budget smaller than one permitted body could never make room for it: with --max-body-bytes
    // 1048576, a --max-bytes-in-flight of 1000000 is refused. The upper bound is 1 TiB.
    limits.maxBytesInFlight = Count(line, "max-bytes-in-flight", limits.maxBytesInFlight,
                                    static_cast<long long>(limits.maxBodyBytes), 1LL << 40);
    return limits;
}

// Room for 10,000 and more connections: the soft limit of open files goes up to the hard one.
void RaiseOpenFiles(Log& log) {
    rlimit files{};
    // A process may raise its soft limit as far as the hard one without special rights. Nothing is
    // done when the two are equal already, and a failure is only logged, so the start goes on with
    // the old limit.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &files) != 0) {
            log.Line("warning: cannot raise the limit of open files");
        }
    }
}

// Request bodies of megabytes come and go on many threads. With glibc's defaults every thread
// gets an arena of its own and the mmap threshold climbs after the first large free, so that
// memory once used for bodies is never given back. Two arenas and a fixed threshold (blocks of
// 128 KiB and more are mapped, and unmapped when freed) keep the resident size near what is in
// use; the HTTP layer trims the heap once it goes idle.
void TuneAllocator() {
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}  // namespace

// The defaults in this text are written by hand, while the values in force come from the settings
// types and from the fallbacks in Serve and its helpers. A change there has to be repeated here.
std::string Commands::Help() {
    return R"(stockpot-server: the game server of Stockpot.

  stockpot-server serve [options]
      --listen HOST:PORT        where to listen (default 127.0.0.1:8420; port 0 takes any free port)
      --db DATABASE             sqlite:FILE (default sqlite:stockpot-server.db) or postgresql://...
      --data FILE               shop list and shell configuration (default: the built-in data)
      --tls-cert FILE --tls-key FILE   serve HTTPS with this certificate chain and key (PEM)
      --sandbox-payments        the pay page completes purchases itself (testing only)
      --web DIR                 also serve the files of DIR (the game's web build, ./scripts/web)
                                at every other path, read once at start; "/" is DIR/index.html
      --metrics-listen HOST:PORT   serve GET /metrics (Prometheus text) there; off by default
      --io-threads N            event-loop threads that read and write connections (default 2)
      --workers N               threads handling requests that hash no password (default 16)
      --worker-queue N          requests waiting for those threads before 503 (default 1024)
      --login-workers N         threads handling log-ins, registrations, deletions (default 32)
      --login-queue N           requests waiting for those threads before 503 (default 256)
      --hash-workers N          threads that hash passwords (default: the number of cores)
      --header-timeout S        a request's headers must arrive within S seconds (default 10)
      --body-timeout S          a request's body must arrive within S seconds (default 30)
      --idle-timeout S          an idle kept-alive connection closes after S seconds (default 10)
      --stop-timeout S          on SIGTERM, requests in flight have S seconds (default 10)
      --max-connections N       open connections (default 10000)
      --max-connections-per-address N   of one client address (default 256; 0: no cap)
      --max-header-bytes N      request line and header fields (default 65536)
      --max-header-fields N     header fields of a request (default 100)
      --max-body-bytes N        a request body (default and most 8454144)
      --max-bytes-in-flight N   bodies being read or handled at once (default 134217728)
      --in-flight-wait S        a body over that waits S seconds for room, then 503 (default 2)
      --db-connections N        PostgreSQL connections kept (default 16)
      --db-connect-timeout MS   PostgreSQL: limit on opening a connection (default 5000)
      --db-statement-timeout MS PostgreSQL: limit on one statement (default 5000)
      --db-lease-timeout MS     PostgreSQL: limit on waiting for a free connection (default 5000)
      --db-keepalive-idle SECONDS   PostgreSQL over TCP: idle time before keepalive probes (default 30)
      --token-lifetime SECONDS  how long a log-in token works (default 2592000, 30 days)
      --login-window SECONDS    the window of the failed log-in limits (default 300)
      --login-limit-per-address N   failed log-ins of one client address in the window (default 100;
                                raise it behind a proxy, where every player has the proxy's address)
      --test-weak-password-hashing   the cheapest password hashes; for test runs only, never in use

  stockpot-server grant --db DATABASE --email E --gems N [--coins N]
      queues a top-up for the account; the game receives it at its next top-up query
  stockpot-server saves --db DATABASE --email E
      lists the account's kept uploads, newest first, with the number restore takes
  stockpot-server restore --db DATABASE --email E --at N
      makes upload N the current saved data, the one the next log-in returns
  stockpot-server backup --db sqlite:FILE --to BACKUP [--force] [--pages-per-step N]
      a consistent copy of the database, taken while the server runs (PostgreSQL: use pg_dump)
  stockpot-server --help
)";
}

// The commands return 0 when they succeed and report failures by throwing, so the other statuses
// are decided here: 2 for wrong use, 1 for anything else that went wrong.
int Commands::Run(const std::vector<std::string>& args) {
    try {
        if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
            std::cout << Help();
            // Help that was asked for is a success; a call without arguments shows the same text
            // but counts as wrong use.
            return args.empty() ? 2 : 0;
        }
        const std::string& command = args[0];
        if (command == "serve") {
            return Serve(Rest(args));
        }
        if (command == "grant") {
            return Grant(Rest(args));
        }
        if (command == "saves") {
            return Saves(Rest(args));
        }
        if (command == "restore") {
            return Restore(Rest(args));
        }
        if (command == "backup") {
            return Backup(Rest(args));
        }
        throw UsageError("unknown command: " + command + " (see --help)");
    } catch (const UsageError& error) {
        // This handler has to come before the one for std::exception, which UsageError derives
        // from and which would otherwise turn the status 2 into 1.
        std::cerr << "stockpot-server: " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "stockpot-server: " << error.what() << "\n";
        return 1;
    }
}

// Reads the options and the data file before it opens the database, so a mistyped option ends the
// start early. After that the order counts: the signals are blocked before anything that may start
// a thread is built, and the HTTP server is declared after the API, log and metrics it is given,
// so it is destroyed before them. The call returns once the server's Run has ended and the signal
// thread is joined.
int Commands::Serve(const std::vector<std::string>& args) {
    CommandLine line = CommandLine::Parse(args,
                                          {"listen",
                                           "db",
                                           "data",
                                           "tls-cert",
                                           "tls-key",
                                           "hash-workers",
                                           "db-connections",
                                           "token-lifetime",
                                           "login-window",
                                           "login-limit-per-address",
                                           "metrics-listen",
                                           "io-threads",
                                           "workers",
                                           "worker-queue",
                                           "login-workers",
                                           "login-queue",
                                           "header-timeout",
                                           "body-timeout",
                                           "idle-timeout",
                                           "stop-timeout",
                                           "in-flight-wait",
                                           "max-connections",
                                           "max-connections-per-address",
                                           "max-header-bytes",
                                           "max-header-fields",
                                           "max-body-bytes",
                                           "max-bytes-in-flight",
                                           "db-connect-timeout",
                                           "db-statement-timeout",
                                           "db-lease-timeout",
                                           "db-keepalive-idle",
                                           "web"},
                                          {"sandbox-payments", "test-weak-password-hashing"});
    // The default host is the loopback address, so without --listen only the same machine can
    // connect.
    auto [host, port] = ParseListen(line.Get("listen", "127.0.0.1:8420"));
    unsigned cores = std::thread::hardware_concurrency();
    HttpSettings http;
    http.host = host;
    http.port = port;
    http.tlsCert = line.Get("tls-cert", "");
    http.tlsKey = line.Get("tls-key", "");
    if (line.Has("metrics-listen")) {
        // The option's name is passed along so that a bad value is reported under --metrics-listen
        // and not under --listen.
        std::tie(http.metricsHost, http.metricsPort) =
            ParseListen(line.Get("metrics-listen", ""), "--metrics-listen");
    }
    http.ioThreads = Count(line, "io-threads", http.ioThreads, 1, 64);
    http.workers = Count(line, "workers", http.workers, 1, 4096);
    http.workerQueue = Count(line, "worker-queue", http.workerQueue, 1, 1000000);
    http.hashWaiters = Count(line, "login-workers", http.hashWaiters, 1, 4096);
    http.hashQueue = Count(line, "login-queue", http.hashQueue, 1, 1000000);
    http.limits = ReadLimits(line);
    // hardware_concurrency returns 0 when the number of cores cannot be told; four threads are the
    // default then.
    auto hashWorkers = static_cast<std::size_t>(line.Number("hash-workers", cores == 0 ? 4 : cores, 1, 1024));
    PostgresSettings postgres = PostgresFlags(line);
    ApiSettings settings;
    // The options count in seconds, the settings in milliseconds. The longest lifetime, ten years,
    // is 315360000 s or 315360000000 ms, which is beyond 32 bits, so the multiplication must stay
    // in long long.
    settings.tokenLifetimeMs =
        line.Number("token-lifetime", 30LL * 24 * 3600, 1, 10LL * 365 * 24 * 3600) * 1000;
    settings.throttle.windowMs = line.Number("login-window", 300, 1, 24 * 3600) * 1000;
    settings.throttle.perAddress =
        line.Number("login-limit-per-address", settings.throttle.perAddress, 1, 1000000000);
    settings.sandboxPayments = line.Has("sandbox-payments");
    bool weak = line.Has("test-weak-password-hashing");

    ServerData data =
        line.Has("data") ? ServerData::FromJson(ReadFile(line.Get("data", ""))) : ServerData::BuiltIn();

    // SIGTERM and SIGINT are taken by a thread of their own (every thread inherits the mask), so
    // that stopping is ordinary code rather than a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // A thread left without this mask could take SIGTERM with its default action, which ends the
    // process at once. sigtimedwait below also needs the signals blocked, so that they stay
    // pending until it collects them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a socket whose peer has gone then gives an error code instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    Log log(stderr);
    RaiseOpenFiles(log);
    // Comes before the storage, hasher and server are built, so that what they allocate already
    // follows the new settings.
    TuneAllocator();
    std::string dbAddress = line.Get("db", kDefaultDatabase);
    std::unique_ptr<Storage> storage = OpenStorage(dbAddress, postgres);
    PasswordHasher hasher(weak ? PasswordHasher::WeakTestCost() : PasswordHasher::StandardCost(),
                          hashWorkers);
    Api api(*storage, hasher, data, settings, Api::SystemNow);
    // The game's web build, served beside the API (read whole now: a bad folder stops the start).
    std::optional<StaticSite> site;
    if (line.Has("web")) {
        site = StaticSite::Load(line.Get("web", ""));
        // The API gets the address of the object inside `site`, so `site` must not be assigned
        // again or reset while the server runs.
        api.ServeSite(&*site);
    }
    Metrics metrics;
    // The probe refers to hasher, which is declared before metrics and therefore destroyed after
    // it.
    metrics.SetHashQueueProbe([&hasher] { return hasher.QueueLength(); });
    HttpServer httpServer(api, log, metrics, http);
    int bound = httpServer.Bind();
    if (weak) {
        log.Line("warning: weak password hashing for tests; never use this option for real players");
    }
    if (settings.sandboxPayments) {
        log.Line("warning: sandbox payments: the pay page completes purchases without payment");
    }
    log.Line(std::string("listening on ") + (http.tlsCert.empty() ? "http://" : "https://") + host + ":" +
             std::to_string(bound) + " with " + (dbAddress.starts_with("sqlite:") ? "SQLite" : "PostgreSQL"));
    if (site) {
        log.Line("serving the web site of " + line.Get("web", "") + " (" + std::to_string(site->FileCount()) +
                 " files)");
    }
    // The line is written only for a port of 0 or more, and it shows the port the server reports,
    // not the one asked for.
    if (httpServer.MetricsPort() >= 0) {
        log.Line("metrics at http://" + http.metricsHost + ":" + std::to_string(httpServer.MetricsPort()) +
                 "/metrics");
    }

    std::atomic<bool> finished{false};
    // Waits for a stop signal in slices of 200 ms. sigtimedwait returns -1 when a slice passes
    // without one, and the loop then looks at `finished`, so the thread also ends when the server
    // returns by itself. A wait without limit would leave the join below hanging in that case.
    std::thread stopper([&] {
        timespec tick{0, 200 * 1000 * 1000};
        while (!finished.load()) {
            int sig = sigtimedwait(&stopSignals, nullptr, &tick);
            if (sig == SIGTERM || sig == SIGINT) {
                log.Line("stopping: finishing the requests in flight");
                httpServer.Stop();
                return;
            }
        }
    });
    httpServer.Run();
    // Has to be set before the join, since without a signal nothing else ends the thread; it then
    // leaves after one slice at the latest.
    finished.store(true);
    stopper.join();
    log.Line("stopped");
    return 0;
}

// Checks the amounts before it looks up the account, and writes last, so a usage error leaves no
// top-up behind.
int Commands::Grant(const std::vector<std::string>& args) {
    CommandLine line = CommandLine::Parse(args, {"db", "email", "gems", "coins"}, {});
    std::unique_ptr<Storage> storage = OpenStorage(line.Require("db"), 1);
    // Number gives 0 for both when neither option is present. This test comes first so that the
    // message can name the missing option.
    if (!line.Has("gems") && !line.Has("coins")) {
        throw UsageError("--gems (or --coins) is required");
    }
    long long gems = line.Number("gems", 0, 0, kMaxGrant);
    long long coins = line.Number("coins", 0, 0, kMaxGrant);
    // An explicit zero passes the range check, so --gems 0 alone is caught here, while --gems 0
    // --coins 5 goes through.
    if (gems == 0 && coins == 0) {
        throw UsageError("a top-up grants at least one gem or coin");
    }
    AccountRecord account = FindAccount(*storage, line);
    // Coins go before gems in this call, the reverse of the output below. Both are plain integers,
    // so the compiler would not notice a swap.
    std::optional<std::int64_t> stamp = storage->AddGrant(account.id, coins, gems, "", Api::SystemNow(), "");
    std::cout << "queued " << gems << " gems and " << coins << " coins for account " << account.id
              << " (stamp " << stamp.value_or(0) << ")\n";
    return 0;
}

// Prints the uploads in the order ListSaves returns them. The first column is the id that restore
// takes as --at, and the upload in use is marked "current". An account without uploads is a
// success with a message, not an error.
int Commands::Saves(const std::vector<std::string>& args) {
    CommandLine line = CommandLine::Parse(args, {"db", "email"}, {});
    std::unique_ptr<Storage> storage = OpenStorage(line.Require("db"), 1);
    AccountRecord account = FindAccount(*storage, line);
    std::vector<SaveRecord> saves = storage->ListSaves(account.id);
    if (saves.empty()) {
        std::cout << "account " << account.id << " has no saved data\n";
        return 0;
    }
    for (const SaveRecord& save : saves) {
        std::cout << save.id << "  " << UtcText(save.uploadedAt) << "  " << save.bytes << " bytes"
                  << (save.current ? "  current" : "") << "\n";
    }
    return 0;
}

int Commands::Restore(const std::vector<std::string>& args) {
    CommandLine line = CommandLine::Parse(args, {"db", "email", "at"}, {});
    std::unique_ptr<Storage> storage = OpenStorage(line.Require("db"), 1);
    long long at = line.Number("at", 0, 1, std::numeric_limits<std::int64_t>::max());
    // Without --at, Number has returned its fallback 0, which it would refuse if it were typed.
    // This test gives the absence a message of its own before anything in the database is changed.
    if (!line.Has("at")) {
        throw UsageError("--at is required (a number from saves)");
    }
    AccountRecord account = FindAccount(*storage, line);
    // The account's id goes along with the number, and a result of false becomes a usage error
    // that names the number.
    if (!storage->MakeSaveCurrent(account.id, at)) {
        throw UsageError("the account has no upload " + std::to_string(at) + " (see saves)");
    }
    std::cout << "upload " << at << " is now the current saved data of account " << account.id << "\n";
    return 0;
}

// Sorts out the address before any copying: PostgreSQL addresses are sent to pg_dump with a
// message of their own, and whatever else is not sqlite:FILE is refused.
int Commands::Backup(const std::vector<std::string>& args) {
    CommandLine line = CommandLine::Parse(args, {"db", "to", "pages-per-step"}, {"force"});
    std::string address = line.Require("db");
    if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
        throw UsageError(
            "PostgreSQL databases are backed up with pg_dump, e.g. pg_dump --format=custom --file=BACKUP "
            "'postgresql://...' (see server/README.md)");
    }
    constexpr std::string_view kSqlite = "sqlite:";
    // "sqlite:" alone names no file and is refused. From sqlite:stockpot-server.db the seven
    // characters of the prefix are cut off below, and stockpot-server.db is passed on.
    if (!address.starts_with(kSqlite) || address.size() == kSqlite.size()) {
        throw UsageError("backup takes --db sqlite:FILE");
    }
    std::string target = line.Require("to");
    BackupSettings settings;
    settings.overwrite = line.Has("force");
    // The setting's own default serves as the fallback. The largest value, 1048576, fits an int,
    // so the cast loses nothing.
    settings.pagesPerStep =
        static_cast<int>(line.Number("pages-per-step", settings.pagesPerStep, 1, 1 << 20));
    BackupResult result;
    try {
        // Both refusals caught below end with status 2 as usage errors; any other exception of the
        // copy passes through to Run and ends with 1.
        result = SqliteBackup::Run(address.substr(kSqlite.size()), target, settings);
    } catch (const BackupTargetExists& exists) {
        throw UsageError(std::string(exists.what()) + " (--force replaces it)");
    } catch (const BackupRefused& refused) {
        throw UsageError(refused.what());
    }
    std::cout << "backed up " << result.pages << " pages (" << result.bytes << " bytes) in " << result.steps
              << " steps to " << target << "\n";
    return 0;
}

}  // namespace server
