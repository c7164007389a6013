// Load on the real stockpot-server: many parallel clients register, upload and log in for a
// while; prints requests per second, latency percentiles, errors and lost uploads (a log-in that
// does not return the client's last acknowledged upload), on SQLite and on PostgreSQL.
//
//   ServerLoad [--seconds 30] [--clients 100] [--backend sqlite|postgresql|both] [--weak-hashing]
//              [--uploads-only]
// --uploads-only: each client registers once and then only uploads.
#include <httplib.h>
#include <sodium.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"
#include "wire/Wire.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    int seconds = 30;
    int clients = 100;
    std::string backend = "both";
    bool weakHashing = false;
    bool uploadsOnly = false;
};

struct ClientTally {
    std::vector<double> latenciesMs;
    long errors = 0;
    long lostUploads = 0;
    long logins = 0;
};

std::string Base64(std::string_view bytes) {
    constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), kVariant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), kVariant);
    text.pop_back();
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
        return {};
    }
    bytes.resize(length);
    return bytes;
}

httplib::Params Form(std::initializer_list<std::pair<std::string_view, std::string>> fields) {
    httplib::Params params;
    for (const auto& [name, value] : fields) {
        params.emplace(std::string(name), value);
    }
    return params;
}

// One client: register, five uploads, log in and compare, again and again until the deadline.
void RunClient(int index, const testsupport::ServerProcess& server, Clock::time_point deadline,
               bool uploadsOnly, ClientTally& tally) {
    httplib::Client client(server.Host(), server.Port());
    client.set_keep_alive(true);
    client.set_read_timeout(60, 0);
    client.set_write_timeout(60, 0);
    auto post = [&](std::string_view path, const httplib::Params& form) -> nlohmann::json {
        auto start = Clock::now();
        auto result = client.Post(std::string(path), form);
        tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result || result->status != 200) {
            ++tally.errors;
            if (std::getenv("SERVERLOAD_VERBOSE")) {
                std::fprintf(stderr, "%s after %.0f ms: %s %s\n", std::string(path).c_str(),
                             std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                             result ? std::to_string(result->status).c_str()
                                    : httplib::to_string(result.error()).c_str(),
                             result ? result->body.c_str() : "");
            }
            return nullptr;
        }
        nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
        if (!answer.is_object() || answer.value(wire::kKeyCode, -1) != wire::kSuccess) {
            ++tally.errors;
            return nullptr;
        }
        return answer;
    };
    for (long round = 0; Clock::now() < deadline; ++round) {
        std::string email = "load-" + std::to_string(index) + "-" + std::to_string(round) + "-" +
                            std::to_string(randombytes_random()) + "@example.com";
        std::string password = "load-password-" + std::to_string(randombytes_random());
        nlohmann::json registered = post(wire::kRegister.path, Form({{wire::kFieldEmail, email},
                                                                     {wire::kFieldPassword, password},
                                                                     {wire::kFieldDevice, "Android"}}));
        if (registered.is_null()) {
            continue;
        }
        std::string userid = std::to_string(registered[wire::kKeyUserId].get<long long>());
        std::string token = registered[wire::kKeyToken].get<std::string>();
        std::string acknowledged;
        for (int k = 0; k < 5 || (uploadsOnly && Clock::now() < deadline); ++k) {
            std::string saved = R"({"client":)" + std::to_string(index) + R"(,"round":)" +
                                std::to_string(round) + R"(,"upload":)" + std::to_string(k) +
                                R"(,"cash":"12345.678"})";
            nlohmann::json answer = post(wire::kUpload.path, Form({{wire::kFieldUserId, userid},
                                                                   {wire::kFieldToken, token},
                                                                   {wire::kFieldJson, Base64(saved)}}));
            if (!answer.is_null()) {
                acknowledged = saved;
            }
        }
        nlohmann::json login = post(wire::kLogin.path, Form({{wire::kFieldEmail, email},
                                                             {wire::kFieldPassword, password},
                                                             {wire::kFieldDevice, "Android"}}));
        if (!login.is_null()) {
            ++tally.logins;
            if (FromBase64(login[wire::kKeyConfig].get<std::string>()) != acknowledged) {
                ++tally.lostUploads;
            }
        }
    }
}

void Measure(const std::string& name, const std::string& database, const Settings& settings) {
    testsupport::ServerOptions options;
    options.database = database;
    options.weakHashing = settings.weakHashing;
    testsupport::ServerProcess server(options);

    std::vector<ClientTally> tallies(static_cast<std::size_t>(settings.clients));
    std::vector<std::thread> clients;
    auto start = Clock::now();
    auto deadline = start + std::chrono::seconds(settings.seconds);
    for (int i = 0; i < settings.clients; ++i) {
        clients.emplace_back([&, i] {
            RunClient(i, server, deadline, settings.uploadsOnly, tallies[static_cast<std::size_t>(i)]);
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    int stopStatus = server.Stop();
    if (std::getenv("SERVERLOAD_VERBOSE")) {
        std::string log = server.LogText();
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(" 200 ") == std::string::npos) {
                std::fprintf(stderr, "server: %s\n", line.c_str());
            }
        }
    }

    std::vector<double> all;
    long errors = 0;
    long lost = 0;
    long logins = 0;
    for (const ClientTally& tally : tallies) {
        all.insert(all.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
        errors += tally.errors;
        lost += tally.lostUploads;
        logins += tally.logins;
    }
    std::sort(all.begin(), all.end());
    auto percentile = [&](double p) {
        return all.empty() ? 0.0
                           : all[std::min(all.size() - 1,
                                          static_cast<std::size_t>(p * static_cast<double>(all.size())))];
    };
    std::printf("%-11s %9zu %9.0f %8.1f %8.1f %8.1f %7ld %13ld %8ld %s\n", name.c_str(), all.size(),
                static_cast<double>(all.size()) / elapsed, percentile(0.5), percentile(0.99),
                all.empty() ? 0.0 : all.back(), errors, lost, logins,
                stopStatus == 0 ? "" : "(server did not stop cleanly)");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            settings.seconds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--clients" && i + 1 < argc) {
            settings.clients = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--backend" && i + 1 < argc) {
            settings.backend = argv[++i];
        } else if (arg == "--weak-hashing") {
            settings.weakHashing = true;
        } else if (arg == "--uploads-only") {
            settings.uploadsOnly = true;
        } else {
            std::cerr << "usage: ServerLoad [--seconds N] [--clients N] [--backend sqlite|postgresql|both] "
                         "[--weak-hashing] [--uploads-only]\n";
            return 2;
        }
    }
    if (sodium_init() < 0) {
        return 1;
    }
    std::printf("%d clients for %d s each, %s password hashing\n", settings.clients, settings.seconds,
                settings.weakHashing ? "weak (test-only)" : "standard argon2id (t=2, 19 MiB)");
    std::printf("%-11s %9s %9s %8s %8s %8s %7s %13s %8s\n", "backend", "requests", "req/s", "p50 ms",
                "p99 ms", "max ms", "errors", "lost uploads", "logins");
    try {
        if (settings.backend == "sqlite" || settings.backend == "both") {
            testsupport::TempDir folder("stockpot-load");
            Measure("SQLite", "sqlite:" + folder.Path() + "/load.db", settings);
        }
        if (settings.backend == "postgresql" || settings.backend == "both") {
            testsupport::PostgresCluster cluster(true);
            Measure("PostgreSQL", cluster.CreateDatabase(), settings);
        }
    } catch (const std::exception& error) {
        std::cerr << "ServerLoad: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
