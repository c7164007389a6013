#include "LoadClients.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "FormText.h"
#include "HttpConnection.h"
#include "wire/Wire.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

std::string Field(std::string_view name, std::string_view value, bool first = false) {
    std::string text = first ? "" : "&";
    text.append(name);
    text += '=';
    text += FormEncode(value);
    return text;
}

// The answer's JSON when it is a success (code 0), null otherwise.
nlohmann::json Success(const HttpAnswer& answer) {
    if (answer.status != wire::kHttpOk) {
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
    if (!json.is_object() || json.value(wire::kKeyCode, -1) != wire::kSuccess) {
        return nullptr;
    }
    return json;
}

HttpAnswer LogIn(HttpConnection& connection, const Account& account) {
    return connection.Post(wire::kLogin.path, Field(wire::kFieldEmail, account.email, true) +
                                                  Field(wire::kFieldPassword, account.password) +
                                                  Field(wire::kFieldDevice, "Android"));
}

// An exchange of the set-up or the final check, sent again while the server says it is busy (503
// with Retry-After), as the game does: a crowd of log-ins at once may fill the log-in queue, and
// such a refusal says nothing about the data.
template <class Send>
HttpAnswer Patiently(Send send) {
    HttpAnswer answer = send();
    for (int tries = 0; answer.status == 503 && tries < 100; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answer = send();
    }
    return answer;
}

// Takes a log-in's answer: the new token, and whether its data is what the server last
// acknowledged (or an upload sent since that got no answer). Returns false when data was lost.
bool TakeLogin(const nlohmann::json& answer, Account& account) {
    account.userid = std::to_string(answer[wire::kKeyUserId].get<long long>());
    account.token = answer[wire::kKeyToken].get<std::string>();
    std::string data = FromBase64(answer[wire::kKeyConfig].get<std::string>());
    if (data == account.acknowledged) {
        account.unanswered.clear();
        return true;
    }
    auto pending = std::find(account.unanswered.begin(), account.unanswered.end(), data);
    if (pending != account.unanswered.end()) {
        account.acknowledged = data;
        account.unanswered.clear();
        return true;
    }
    return false;
}

// Saved data of exactly `bytes` bytes (a JSON object), different for every upload.
std::string SaveData(std::size_t bytes, const std::string& email, long serial) {
    std::string head = R"({"player":")" + email + R"(","upload":)" + std::to_string(serial) + R"(,"pad":")";
    std::string text = head;
    std::size_t fill = bytes > head.size() + 2 ? bytes - head.size() - 2 : 0;
    text.append(fill, 'x');
    text += "\"}";
    return text;
}

void RunClient(int index, const Target& target, Account& account, const LoadSettings& settings,
               Clock::time_point deadline, LoadResult& tally) {
    HttpConnection connection(target.host, target.port, settings.timeoutMs,
                              LoadClients::SourceFor(target, index));
    std::minstd_rand random(static_cast<unsigned>(index) * 7919u + 17u);
    std::uniform_int_distribution<int> percent(0, 99);
    tally.latenciesMs.reserve(65536);
    for (long serial = 0; Clock::now() < deadline; ++serial) {
        bool login = percent(random) < settings.loginPercent;
        std::string saved;
        auto start = Clock::now();
        HttpAnswer answer;
        if (login) {
            answer = LogIn(connection, account);
        } else {
            saved = SaveData(settings.saveBytes, account.email, serial);
            answer = connection.Post(wire::kUpload.path, Field(wire::kFieldUserId, account.userid, true) +
                                                             Field(wire::kFieldToken, account.token) +
                                                             Field(wire::kFieldJson, Base64(saved)));
        }
        tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++tally.statuses[answer.status];
        nlohmann::json json = Success(answer);
        if (json.is_null()) {
            ++tally.failed;
            if (!login && answer.status == 0) {
                account.unanswered.push_back(saved);
            }
            if (login && answer.status == 0) {
                // The log-in may have replaced the token without our hearing of it.
                account.token.clear();
            }
            if (answer.status == wire::kHttpUnauthorized || account.token.empty()) {
                nlohmann::json again = Success(LogIn(connection, account));
                if (!again.is_null() && !TakeLogin(again, account)) {
                    ++tally.lost;
                }
            }
            continue;
        }
        ++tally.answered;
        if (login) {
            ++tally.logins;
            if (!TakeLogin(json, account)) {
                ++tally.lost;
            }
        } else {
            ++tally.uploads;
            account.acknowledged = std::move(saved);
            account.unanswered.clear();
        }
    }
    tally.reconnects = connection.Reconnects();
}

}  // namespace

double LoadResult::PercentileMs(double p) const {
    if (latenciesMs.empty()) {
        return 0;
    }
    auto at = static_cast<std::size_t>(p * static_cast<double>(latenciesMs.size()));
    return latenciesMs[std::min(latenciesMs.size() - 1, at)];
}

std::string LoadResult::Statuses() const {
    std::string text;
    for (const auto& [status, count] : statuses) {
        text += (text.empty() ? "" : " ") + (status == 0 ? std::string("none") : std::to_string(status)) +
                ":" + std::to_string(count);
    }
    return text;
}

std::string LoadClients::SourceFor(const Target& target, int index) {
    if (!target.host.starts_with("127.")) {
        return {};
    }
    return "127.0." + std::to_string(1 + index / 250) + "." + std::to_string(1 + index % 250);
}

std::vector<Account> LoadClients::Prepare(const Target& target, int count, const std::string& prefix,
                                          int timeoutMs) {
    std::vector<Account> accounts(static_cast<std::size_t>(count));
    std::vector<std::string> failures(accounts.size());
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            Account& account = accounts[static_cast<std::size_t>(i)];
            account.email = prefix + "-" + std::to_string(i) + "@example.com";
            account.password = "bench-password-" + std::to_string(i);
            HttpConnection connection(target.host, target.port, timeoutMs, SourceFor(target, i));
            HttpAnswer registered = Patiently([&] {
                return connection.Post(wire::kRegister.path,
                                       Field(wire::kFieldEmail, account.email, true) +
                                           Field(wire::kFieldPassword, account.password) +
                                           Field(wire::kFieldDevice, "Android"));
            });
            HttpAnswer login = Patiently([&] { return LogIn(connection, account); });
            nlohmann::json json = Success(login);
            if (json.is_null()) {
                failures[static_cast<std::size_t>(i)] = account.email + ": register " +
                                                        std::to_string(registered.status) + ", log in " +
                                                        std::to_string(login.status) + " " + login.error;
                return;
            }
            TakeLogin(json, account);
            account.acknowledged = FromBase64(json[wire::kKeyConfig].get<std::string>());
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& failure : failures) {
        if (!failure.empty()) {
            throw std::runtime_error("cannot prepare the accounts: " + failure);
        }
    }
    return accounts;
}

LoadResult LoadClients::Run(const Target& target, std::vector<Account>& accounts,
                            const LoadSettings& settings) {
    auto clients = std::min(accounts.size(), static_cast<std::size_t>(settings.clients));
    std::vector<LoadResult> tallies(clients);
    std::vector<std::thread> threads;
    auto start = Clock::now();
    auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    for (std::size_t i = 0; i < clients; ++i) {
        threads.emplace_back(
            [&, i] { RunClient(static_cast<int>(i), target, accounts[i], settings, deadline, tallies[i]); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    LoadResult total;
    total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (LoadResult& tally : tallies) {
        total.answered += tally.answered;
        total.uploads += tally.uploads;
        total.logins += tally.logins;
        total.failed += tally.failed;
        total.lost += tally.lost;
        total.reconnects += tally.reconnects;
        for (const auto& [status, count] : tally.statuses) {
            total.statuses[status] += count;
        }
        total.latenciesMs.insert(total.latenciesMs.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
    }
    std::sort(total.latenciesMs.begin(), total.latenciesMs.end());
    return total;
}

long LoadClients::CountLost(const Target& target, std::vector<Account>& accounts, int timeoutMs) {
    std::vector<int> lost(accounts.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        threads.emplace_back([&, i] {
            HttpConnection connection(target.host, target.port, timeoutMs,
                                      SourceFor(target, static_cast<int>(i)));
            nlohmann::json json = Success(Patiently([&] { return LogIn(connection, accounts[i]); }));
            lost[i] = json.is_null() || !TakeLogin(json, accounts[i]) ? 1 : 0;
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    long total = 0;
    for (int one : lost) {
        total += one;
    }
    return total;
}

}  // namespace bench
