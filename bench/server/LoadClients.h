// The legitimate players of a benchmark: each has its own account, registered and logged in
// before the clock starts, and its own keep-alive connection; for a fixed time each uploads its
// saved data and, in a mix, logs in again, and every log-in's data is compared with the last
// upload the server acknowledged.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Target {
    std::string host;
    int port = 0;
};

struct Account {
    std::string email;
    std::string password;
    std::string userid;
    std::string token;
    // The saved data the server last acknowledged, and the uploads sent since that got no answer
    // (the server may have stored any of them).
    std::string acknowledged;
    std::vector<std::string> unanswered;
};

struct LoadSettings {
    int clients = 100;
    double seconds = 10;
    // Share of requests that are log-ins (0: upload-only).
    int loginPercent = 0;
    // Size of the saved data once decoded from Base64.
    std::size_t saveBytes = 6144;
    int timeoutMs = 10000;
};

struct LoadResult {
    double seconds = 0;
    long answered = 0;  // requests that succeeded (code 0)
    long uploads = 0;   // of which uploads
    long logins = 0;    // of which log-ins
    long failed = 0;    // no answer, or an answer other than success
    long lost = 0;      // log-ins that did not return the last acknowledged upload
    long reconnects = 0;
    std::map<int, long> statuses;     // HTTP status (0: no answer) to count
    std::vector<double> latenciesMs;  // of every request, sorted
    // CPU seconds the client and the server spent during the run (-1: not measured).
    double clientCpuSeconds = -1;
    double serverCpuSeconds = -1;

    double PerSecond() const { return seconds > 0 ? static_cast<double>(answered) / seconds : 0; }
    double UploadsPerSecond() const { return seconds > 0 ? static_cast<double>(uploads) / seconds : 0; }
    double PercentileMs(double p) const;
    std::string Statuses() const;
};

class LoadClients {
  public:
    // Loopback targets give client i the source address 127.0.1.x (x from i) so that a cap on one
    // address's connections meets the attackers, not the players.
    static std::string SourceFor(const Target& target, int index);

    // Registers and logs in `count` accounts named PREFIX-i@example.com, in parallel.
    static std::vector<Account> Prepare(const Target& target, int count, const std::string& prefix,
                                        int timeoutMs = 60000);
    // Runs the clients (one account each) until settings.seconds have passed.
    static LoadResult Run(const Target& target, std::vector<Account>& accounts, const LoadSettings& settings);
    // Logs every account in once more; counts those whose data is not their last acknowledged upload.
    static long CountLost(const Target& target, std::vector<Account>& accounts, int timeoutMs = 60000);
};

}  // namespace bench
