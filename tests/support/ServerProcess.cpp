/*
 * Starts the server as a child on port 0, so that the system picks a free port, and learns the
 * address by polling the log for the line that announces it. It then polls /healthz until that
 * gives 200; both waits share one deadline. Stop ends the child and sets pid_ to -1, so a further
 * call, such as the destructor's, does nothing.
 */
#include "support/ServerProcess.h"

#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/Subprocess.h"

namespace testsupport {

namespace {

constexpr int kStartTimeoutMs = 20000;
constexpr int kStopTimeoutMs = 20000;

}  // namespace

std::string ServerProcess::Binary() {
    return STOCKPOT_SERVER;
}

int ServerProcess::RunCommand(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> argv{Binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    return Subprocess::Run(argv, output);
}

ServerProcess::ServerProcess(ServerOptions options) : folder_(std::make_unique<TempDir>("stockpot-server")) {
    database_ = options.database.empty() ? "sqlite:" + folder_->Path() + "/server.db" : options.database;
    logFile_ = folder_->Path() + "/server.log";
    std::vector<std::string> argv{options.binary.empty() ? Binary() : options.binary,
                                  "serve",
                                  "--listen",
                                  "127.0.0.1:0",
                                  "--db",
                                  database_};
    if (options.weakHashing) {
        argv.emplace_back("--test-weak-password-hashing");
    }
    argv.insert(argv.end(), options.extraArgs.begin(), options.extraArgs.end());
    pid_ = Subprocess::Start(argv, logFile_);

    // The server writes the address it bound, port included, once it listens:
    // "listening on http://127.0.0.1:PORT ...".
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (port_ == 0) {
        std::string log = LogText();
        std::size_t at = log.find("listening on ");
        std::size_t scheme = at == std::string::npos ? at : log.find("://", at);
        std::size_t colon = scheme == std::string::npos ? scheme : log.find(':', scheme + 3);
        if (colon != std::string::npos && colon + 1 < log.size() &&
            std::isdigit(static_cast<unsigned char>(log[colon + 1]))) {
            // "listening on " has 13 characters, so the scheme starts at at + 13.
            tls_ = log.compare(at + 13, 5, "https") == 0;
            host_ = log.substr(scheme + 3, colon - scheme - 3);
            port_ = std::stoi(log.substr(colon + 1));
            break;
        }
        // With a time-out of 0 this is a brief check. -2 means the child still runs; another value
        // means it has ended and is already reaped, so only a running child is killed below.
        int status = Subprocess::Wait(pid_, 0);
        if (status != -2 || std::chrono::steady_clock::now() > deadline) {
            if (status == -2) {
                kill(pid_, SIGKILL);
                Subprocess::Wait(pid_, kStopTimeoutMs);
            }
            // A constructor that throws gets no destructor call, so the child has to be gone
            // before the exception leaves.
            pid_ = -1;
            throw std::runtime_error("stockpot-server did not start; its log:\n" + LogText());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (;;) {
        bool healthy = false;
        if (tls_) {
            httplib::SSLClient client(host_, port_);
            client.enable_server_certificate_verification(false);
            auto res = client.Get("/healthz");
            healthy = res && res->status == 200;
        } else {
            httplib::Client client(host_, port_);
            auto res = client.Get("/healthz");
            healthy = res && res->status == 200;
        }
        if (healthy) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // Stopping before LogText() also brings the server's last lines into the message.
            Stop();
            throw std::runtime_error("stockpot-server's /healthz did not answer; its log:\n" + LogText());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ServerProcess::~ServerProcess() {
    Stop();
}

std::string ServerProcess::LogText() const {
    std::ifstream in(logFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int ServerProcess::Stop() {
    if (pid_ <= 0) {
        return 0;
    }
    kill(pid_, SIGTERM);
    int status = Subprocess::Wait(pid_, kStopTimeoutMs);
    // The child outlasted the time-out after SIGTERM. SIGKILL cannot be caught or ignored, and the
    // second Wait reaps the child so that no zombie stays behind.
    if (status == -2) {
        kill(pid_, SIGKILL);
        Subprocess::Wait(pid_, kStopTimeoutMs);
        status = -1;
    }
    pid_ = -1;
    return status;
}

}  // namespace testsupport
