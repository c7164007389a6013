// The real stockpot-server started as a child process on a free loopback port, ready once its
// /healthz answers, stopped with SIGTERM. Its log (stdout and stderr) goes to a file.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

struct ServerOptions {
    // sqlite:FILE or postgresql://...; empty: a fresh SQLite file in the server's folder.
    std::string database;
    std::vector<std::string> extraArgs;
    // The cheapest password hashes (the server's test-only option), so that tests can register
    // hundreds of accounts quickly.
    bool weakHashing = true;
    // The program to start; empty: the stockpot-server of this build (benchmarks measure others).
    std::string binary;
};

class ServerProcess {
  public:
    // Starts the server and waits for /healthz; throws std::runtime_error with the log on failure.
    explicit ServerProcess(ServerOptions options);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    const std::string& Host() const { return host_; }
    bool Tls() const { return tls_; }
    pid_t Pid() const { return pid_; }
    const std::string& Database() const { return database_; }
    // The folder of the log and of the SQLite database made for this server.
    const std::string& Folder() const { return folder_->Path(); }
    std::string LogText() const;

    // Sends SIGTERM and waits for the end; returns the exit status (-1: killed after a time-out).
    int Stop();
    bool Running() const { return pid_ > 0; }

    // Path of the stockpot-server program.
    static std::string Binary();
    // Runs `stockpot-server ARGS...` to its end; returns its exit status and its output.
    static int RunCommand(const std::vector<std::string>& args, std::string* output);

  private:
    std::unique_ptr<TempDir> folder_;
    std::string database_;
    std::string logFile_;
    std::string host_;
    int port_ = 0;
    bool tls_ = false;
    pid_t pid_ = -1;
};

}  // namespace testsupport
