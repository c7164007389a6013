#pragma once

// The real stockpot-server for the shell's tests, started by the shared fixture on a free
// loopback port with a database of its own.

#include <memory>
#include <string>
#include <vector>

#include "shell/net/HttpDataManager.h"
#include "support/ServerProcess.h"

namespace shell::test {

struct LiveServer {
    explicit LiveServer(std::string database = {}, bool sandbox = false) {
        testsupport::ServerOptions options;
        options.database = std::move(database);
        if (sandbox) {
            options.extraArgs.push_back("--sandbox-payments");
        }
        process = std::make_unique<testsupport::ServerProcess>(options);
        HttpDataManager::UrlHost = Url();
    }

    std::string Url() const { return "http://" + process->Host() + ":" + std::to_string(process->Port()); }
    const std::string& Database() const { return process->Database(); }

    // stockpot-server grant: queues a top-up for the account.
    void Grant(const std::string& email, int gems) const {
        std::string output;
        const int status = testsupport::ServerProcess::RunCommand(
            {"grant", "--db", Database(), "--email", email, "--gems", std::to_string(gems)}, &output);
        if (status != 0) {
            throw std::runtime_error("grant failed: " + output);
        }
    }

    std::unique_ptr<testsupport::ServerProcess> process;
};

}  // namespace shell::test
