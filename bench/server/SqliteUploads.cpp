// Upload throughput on SQLite against the disk's commit floor, in one run on one folder:
//  - server: the real stockpot-server, many keep-alive clients that each register once and then
//    only upload saves of a fixed size until the time is up;
//  - storage: as many threads calling SqliteStorage::AddSave directly (one account each, the
//    server's kept-ten rule), which leaves out HTTP;
//  - commit floor: one connection making fsynced single-row commits (write-ahead log,
//    synchronous=FULL) for the same time.
// Group commit should bring the uploads to at least the floor, since one fsynced commit then holds
// many uploads.
//
//   SqliteUploads [--seconds 10] [--clients 100] [--bytes 6144]
//
// Both run in a fresh folder under the temporary folder (TMPDIR chooses the disk).
#include <httplib.h>
#include <sodium.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "storage/SqliteStorage.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "wire/Wire.h"

namespace {

using Clock = std::chrono::steady_clock;

// main clamps what the user gives to 1-600 seconds, 1-1000 clients and 64-2097152 bytes, so the
// runs below can count on at least one thread and a run time above zero.
struct Settings {
    int seconds = 10;
    int clients = 100;
    std::size_t bytes = 6144;
};

// Each client thread writes only its own tally, and Uploads reads them after joining the threads,
// so no lock is needed. The latencies cover failed uploads too; a failed registration adds an
// error but no latency.
struct ClientTally {
    std::vector<double> latenciesMs;
    long uploads = 0;
    long errors = 0;
};

// The encoded length libsodium reports includes the terminating NUL, so the buffer is one
// character too long until the last one is popped: 3 bytes need 4 characters plus the NUL, 5 in
// all, and 4 remain.
std::string Base64(std::string_view bytes) {
    constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), kVariant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), kVariant);
    text.pop_back();
    return text;
}

// A JSON object of exactly `bytes` bytes (at least a few dozen) that names its client and upload.
std::string SaveText(int client, long upload, std::size_t bytes) {
    std::string head =
        R"({"client":)" + std::to_string(client) + R"(,"upload":)" + std::to_string(upload) + R"(,"pad":")";
    // The 2 is the closing quote and brace. For client 7, upload 42 and 6144 bytes the head takes
    // 31, so the pad is 6111 and the sum 6144 again. The comparison comes first because the
    // unsigned subtraction would wrap around for a size smaller than the head.
    std::size_t pad = bytes > head.size() + 2 ? bytes - head.size() - 2 : 0;
    return head + std::string(pad, 'x') + "\"}";
}

// Sends one request at a time and waits for its answer, so the load on the server is set by the
// number of clients. The deadline is looked at only between uploads; one already under way runs to
// its end.
void RunClient(int index, const testsupport::ServerProcess& server, const Settings& settings,
               Clock::time_point deadline, ClientTally& tally) {
    httplib::Client client(server.Host(), server.Port());
    client.set_keep_alive(true);
    // Without it the body waits for the acknowledgement of the head (Nagle against delayed ACK).
    client.set_tcp_nodelay(true);
    // A long wait under load should show up as a high latency; only after 60 seconds without
    // progress does it turn into an error.
    client.set_read_timeout(60, 0);
    client.set_write_timeout(60, 0);
    std::string email =
        "uploads-" + std::to_string(index) + "-" + std::to_string(randombytes_random()) + "@example.com";
    auto registered = client.Post(std::string(wire::kRegister.path),
                                  httplib::Params{{std::string(wire::kFieldEmail), email},
                                                  {std::string(wire::kFieldPassword), "uploads-password"},
                                                  {std::string(wire::kFieldDevice), "Android"}});
    // A request that got no answer gives null and a malformed body gives a discarded value, since
    // exceptions are turned off. Neither is an object, so the one test below catches both.
    nlohmann::json account =
        registered ? nlohmann::json::parse(registered->body, nullptr, false) : nlohmann::json();
    if (!account.is_object() || account.value(wire::kKeyCode, -1) != wire::kSuccess) {
        // This client drops out with a single error, and the others go on, so the run then has
        // fewer clients than the heading says.
        ++tally.errors;
        return;
    }
    std::string userid = std::to_string(account[wire::kKeyUserId].get<long long>());
    std::string token = account[wire::kKeyToken].get<std::string>();
    for (long upload = 0; Clock::now() < deadline; ++upload) {
        httplib::Params form{
            {std::string(wire::kFieldUserId), userid},
            {std::string(wire::kFieldToken), token},
            {std::string(wire::kFieldJson), Base64(SaveText(index, upload, settings.bytes))}};
        // The save is built and encoded before this point, so that work is left out of the
        // latency, though it does take time from the uploads per second.
        auto start = Clock::now();
        auto result = client.Post(std::string(wire::kUpload.path), form);
        // Recorded before the answer is judged, so the percentiles describe every attempt and not
        // just the uploads that succeeded.
        tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        nlohmann::json answer =
            result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
        // The transport, the HTTP status and the code in the JSON must all report success; a
        // missing code reads as -1.
        if (result && result->status == 200 && answer.is_object() &&
            answer.value(wire::kKeyCode, -1) == wire::kSuccess) {
            ++tally.uploads;
        } else {
            ++tally.errors;
        }
    }
}

void Uploads(const std::string& folder, const Settings& settings) {
    testsupport::ServerOptions options;
    options.database = "sqlite:" + folder + "/uploads.db";
    testsupport::ServerProcess server(options);
    // Sized once before the threads start and not resized afterwards, because each thread holds a
    // reference to its element.
    std::vector<ClientTally> tallies(static_cast<std::size_t>(settings.clients));
    std::vector<std::thread> clients;
    // The clock starts before the clients register, so registration takes its share of the time
    // and lowers the rate a little, most visibly in short runs.
    auto start = Clock::now();
    auto deadline = start + std::chrono::seconds(settings.seconds);
    for (int i = 0; i < settings.clients; ++i) {
        // The index is captured by value because the loop changes it while threads are starting.
        // The rest is captured by reference and outlives the threads, which are joined below.
        clients.emplace_back(
            [&, i] { RunClient(i, server, settings, deadline, tallies[static_cast<std::size_t>(i)]); });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    // Uploads finishing after the deadline are counted, so the rate divides by the time up to the
    // last join and not by the configured seconds. Stopping the server comes later and is not
    // timed.
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    server.Stop();
    std::vector<double> all;
    long uploads = 0;
    long errors = 0;
    for (const ClientTally& tally : tallies) {
        all.insert(all.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
        uploads += tally.uploads;
        errors += tally.errors;
    }
    std::sort(all.begin(), all.end());
    // Picks a measured value from the sorted list without interpolating: with 5 latencies, 0.5
    // gives 2.5, cut to index 2, the middle one. The minimum keeps the index inside the list, and
    // an empty list gives 0.
    auto percentile = [&](double p) {
        return all.empty() ? 0.0
                           : all[std::min(all.size() - 1,
                                          static_cast<std::size_t>(p * static_cast<double>(all.size())))];
    };
    std::printf("%-14s %10.0f /s  (%ld in %.1f s, p50 %.1f ms, p99 %.1f ms, %ld errors)\n", "server uploads",
                static_cast<double>(uploads) / elapsed, uploads, elapsed, percentile(0.5), percentile(0.99),
                errors);
}

// AddSave from many threads at once, each on an account of its own.
void StorageUploads(const std::string& folder, const Settings& settings) {
    server::SqliteStorage storage(folder + "/storage.db");
    std::vector<std::int64_t> accounts;
    // Accounts are created before the clock starts here, unlike in the server run, where
    // registering is part of the measured time.
    for (int i = 0; i < settings.clients; ++i) {
        auto id = storage.CreateAccount(
            server::NewAccount{"storage-" + std::to_string(i) + "@example.com", "hash", "Android", 0});
        accounts.push_back(id.value_or(0));
    }
    // One slot per thread, written by that thread alone and summed after the joins, so the
    // counters need no lock.
    std::vector<long> counts(accounts.size(), 0);
    std::vector<long> errors(accounts.size(), 0);
    std::vector<std::thread> writers;
    auto start = Clock::now();
    auto deadline = start + std::chrono::seconds(settings.seconds);
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        writers.emplace_back([&, i] {
            for (long upload = 0; Clock::now() < deadline; ++upload) {
                try {
                    // Building the text falls inside the timed loop, but there is no Base64 step
                    // as in RunClient. The upload number makes each save of an account differ from
                    // the one before.
                    storage.AddSave(accounts[i], SaveText(static_cast<int>(i), upload, settings.bytes),
                                    upload, 10);
                    ++counts[i];
                } catch (const server::StorageError&) {
                    ++errors[i];
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    long uploads = 0;
    long failed = 0;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        uploads += counts[i];
        failed += errors[i];
    }
    std::printf("%-14s %10.0f /s  (%ld in %.1f s, %ld errors)\n", "storage saves",
                static_cast<double>(uploads) / elapsed, uploads, elapsed, failed);
}

// Single-row commits, each its own fsynced transaction, as one writer gets them from the disk.
void CommitFloor(const std::string& folder, const Settings& settings) {
    sqlite3* db = nullptr;
    std::string path = folder + "/floor.db";
    // The statements run in order and stop at the first error. SQLite usually hands out a
    // connection even when opening fails, so the message is read from it and it is closed on this
    // path too.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                     "CREATE TABLE commits (id INTEGER PRIMARY KEY, at INTEGER NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "SqliteUploads: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* insert = nullptr;
    // Prepared once, so parsing the SQL is not part of what is measured. No transaction is opened
    // around the loop, so each step commits by itself; wrapping the loop in one would leave a
    // single commit to measure.
    sqlite3_prepare_v2(db, "INSERT INTO commits (at) VALUES (?)", -1, &insert, nullptr);
    long commits = 0;
    auto start = Clock::now();
    auto deadline = start + std::chrono::seconds(settings.seconds);
    while (Clock::now() < deadline) {
        sqlite3_bind_int64(insert, 1, commits);
        // A failure ends the loop early, and the rate is still worked out from the commits made
        // and the time they took.
        if (sqlite3_step(insert) != SQLITE_DONE) {
            std::fprintf(stderr, "SqliteUploads: %s\n", sqlite3_errmsg(db));
            break;
        }
        // SQLite refuses to bind a value to a statement that has been stepped and not reset, so
        // the next round depends on this.
        sqlite3_reset(insert);
        ++commits;
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // The statement goes before the connection, since sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::printf("%-14s %10.0f /s  (%ld in %.1f s)\n", "commit floor", static_cast<double>(commits) / elapsed,
                commits, elapsed);
}

}  // namespace

// The three measurements run one after another so that they don't compete for the disk. Exit code
// 2 means wrong usage, 1 a failed start or an exception.
int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last without its value fails this test and ends up at the usage message.
        if (arg == "--seconds" && i + 1 < argc) {
            settings.seconds = std::clamp(std::atoi(argv[++i]), 1, 600);
        } else if (arg == "--clients" && i + 1 < argc) {
            settings.clients = std::clamp(std::atoi(argv[++i]), 1, 1000);
        } else if (arg == "--bytes" && i + 1 < argc) {
            // The lower limit of 64 leaves room for SaveText's head with the longest client and
            // upload numbers, so saves come out at exactly the size asked for.
            settings.bytes = static_cast<std::size_t>(std::clamp(std::atol(argv[++i]), 64L, 2097152L));
        } else {
            std::cerr << "usage: SqliteUploads [--seconds N] [--clients N] [--bytes N]\n";
            return 2;
        }
    }
    if (sodium_init() < 0) {
        return 1;
    }
    std::printf(
        "%d clients uploading %zu-byte saves for %d s through the server, then %d threads "
        "storing them directly; then fsynced single-row commits for %d s\n",
        settings.clients, settings.bytes, settings.seconds, settings.clients, settings.seconds);
    try {
        testsupport::TempDir temp("stockpot-uploads");
        Uploads(temp.Path(), settings);
        StorageUploads(temp.Path(), settings);
        CommitFloor(temp.Path(), settings);
    } catch (const std::exception& error) {
        std::cerr << "SqliteUploads: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
