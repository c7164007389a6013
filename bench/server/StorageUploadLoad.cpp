// Uploads straight on the storage, without HTTP: many threads each look up a token and store a
// save, as the upload exchange does, for a while; prints uploads per second and latency
// percentiles. It shows what the storage side alone can give the server.
//
//   StorageUploadLoad [--seconds 10] [--threads 100] [--accounts 1000] [--connections 16]
//                     [--backend postgresql|sqlite] [--durable]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "storage/OpenStorage.h"
#include "support/PostgresCluster.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// main raises the numbers to at least 1 but sets no upper limit. Measure needs at least one
// account, as it draws from 0 to accounts - 1.
struct Settings {
    int seconds = 10;
    int threads = 100;
    int accounts = 1000;
    int connections = 16;  // the server's default
    std::string backend = "postgresql";
    bool durable = false;
};

// One per thread, merged after the joins. Only successful uploads leave a latency, so the number
// of latencies is also the number of uploads.
struct Tally {
    std::vector<double> latenciesMs;
    long errors = 0;
};

// Pads the number with zeros to 64 characters: account 42 becomes 62 zeros and "42". Any thread
// can work out an account's token hash from its index, with no shared table.
std::string TokenHash(int account) {
    std::string number = std::to_string(account);
    return std::string(64 - number.size(), '0') + number;
}

// Expects a storage that doesn't hold these accounts yet, since the addresses are the same on
// every run; main opens a new database for each call. Filling in the accounts and tokens is not
// timed.
void Measure(server::Storage& storage, const Settings& settings) {
    std::vector<std::int64_t> ids;
    for (int i = 0; i < settings.accounts; ++i) {
        std::int64_t now = 1700000000000 + i;
        std::optional<std::int64_t> id = storage.CreateAccount(
            {"load-" + std::to_string(i) + "@example.com", "not-a-real-hash", "Android", now});
        storage.ReplaceToken(*id, TokenHash(i), now + 86400000);
        ids.push_back(*id);
    }
    // A save of the size a mid-game record has.
    std::string save = R"({"cash":"12345.678","floors":[)";
    // The text starts at 30 bytes and each round adds 51, so it passes 4000 after 78 rounds, at
    // 4008; the ending makes it 4012.
    while (save.size() < 4000) {
        save += R"({"level":120,"managed":true,"workers":[1,2,3,4,5]},)";
    }
    // Each entry above ends in a comma, so an empty object closes the list to keep the JSON valid.
    save += "{}]}";

    std::vector<Tally> tallies(static_cast<std::size_t>(settings.threads));
    std::vector<std::thread> threads;
    auto start = Clock::now();
    auto deadline = start + std::chrono::seconds(settings.seconds);
    for (int t = 0; t < settings.threads; ++t) {
        threads.emplace_back([&, t] {
            Tally& tally = tallies[static_cast<std::size_t>(t)];
            // Fixed seeds give each thread the same sequence of accounts on every run. The added 1
            // matters because this generator treats seed 0 as 1, which would make the first two
            // threads pick alike.
            std::minstd_rand random(static_cast<unsigned>(t) + 1);
            std::uniform_int_distribution<int> pick(0, settings.accounts - 1);
            while (Clock::now() < deadline) {
                // Threads draw from all accounts, so two of them may be saving to the same one at
                // once.
                int account = pick(random);
                // The latency spans the token lookup and the save together, as one upload needs
                // both.
                auto begin = Clock::now();
                try {
                    std::optional<server::TokenRecord> token = storage.FindToken(TokenHash(account));
                    if (!token) {
                        // Skips the rest of the round, so a missing token counts as an error and
                        // leaves no latency; a StorageError below is treated the same way.
                        ++tally.errors;
                        continue;
                    }
                    storage.AddSave(token->accountId, save, 1700000000000, 10);
                } catch (const server::StorageError&) {
                    ++tally.errors;
                    continue;
                }
                tally.latenciesMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    long errors = 0;
    for (const Tally& tally : tallies) {
        all.insert(all.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
        errors += tally.errors;
    }
    std::sort(all.begin(), all.end());
    // Takes an element of the sorted list by cutting p times the size to an index: of 1000
    // latencies, 0.5 picks index 500.
    auto percentile = [&](double p) {
        return all.empty() ? 0.0
                           : all[std::min(all.size() - 1,
                                          static_cast<std::size_t>(p * static_cast<double>(all.size())))];
    };
    // The column widths repeat those of the heading main prints, so a change to one needs the same
    // change in the other. The maximum is simply the last latency after sorting.
    std::printf("%-11s %9zu %10.0f %8.2f %8.2f %8.2f %7ld\n", settings.backend.c_str(), all.size(),
                static_cast<double>(all.size()) / elapsed, percentile(0.5), percentile(0.99),
                all.empty() ? 0.0 : all.back(), errors);
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            // Text that isn't a number reads as 0 and so becomes 1, as does a negative value.
            settings.seconds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--threads" && i + 1 < argc) {
            settings.threads = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--connections" && i + 1 < argc) {
            settings.connections = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--accounts" && i + 1 < argc) {
            settings.accounts = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--backend" && i + 1 < argc) {
            settings.backend = argv[++i];
        } else if (arg == "--durable") {
            settings.durable = true;
        } else {
            std::cerr
                << "usage: StorageUploadLoad [--seconds N] [--threads N] [--accounts N] [--connections N] "
                   "[--backend postgresql|sqlite] [--durable]\n";
            return 2;
        }
    }
    std::printf("%d threads for %d s over %d accounts, %d connections, %s\n", settings.threads,
                settings.seconds, settings.accounts, settings.connections,
                settings.durable ? "fsync on" : "fsync off");
    std::printf("%-11s %9s %10s %8s %8s %8s %7s\n", "backend", "uploads", "uploads/s", "p50 ms", "p99 ms",
                "max ms", "errors");
    try {
        auto connections = static_cast<std::size_t>(settings.connections);
        // Any backend name other than "sqlite" takes the PostgreSQL branch, and only that branch
        // uses the durable setting.
        if (settings.backend == "sqlite") {
            // Declared before the storage so that it is destroyed after it: the database's files
            // must outlast the connections to them.
            testsupport::TempDir folder("stockpot-storage-load");
            std::unique_ptr<server::Storage> storage =
                server::OpenStorage("sqlite:" + folder.Path() + "/load.db", connections);
            Measure(*storage, settings);
        } else {
            // The same order as above: the cluster has to outlive the storage connected to it.
            testsupport::PostgresCluster cluster(settings.durable);
            std::unique_ptr<server::Storage> storage =
                server::OpenStorage(cluster.CreateDatabase(), connections);
            Measure(*storage, settings);
        }
    } catch (const std::exception& error) {
        std::cerr << "StorageUploadLoad: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
