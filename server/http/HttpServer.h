// The HTTP side of the server on Boost.Beast: a few event-loop threads read and write every
// connection, requests are handled on two bounded worker pools (one for the exchanges that hash a
// password, one for the rest), every limit of HttpLimits is met with the JSON record of the Api,
// and every request leaves one log line. A second, optional listener serves the operator's
// metrics; they are never served on the public one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "api/Api.h"
#include "http/HttpLimits.h"
#include "log/Log.h"
#include "metrics/Metrics.h"

namespace server {

struct HttpSettings {
    std::string host = "127.0.0.1";
    int port = 8420;  // 0: any free port
    std::string tlsCert;
    std::string tlsKey;
    // The metrics listener (plain HTTP); no listener when metricsPort is negative.
    std::string metricsHost = "127.0.0.1";
    int metricsPort = -1;
    std::size_t ioThreads = 2;
    // Threads handling requests that do not hash a password, and their queue's length.
    std::size_t workers = 16;
    std::size_t workerQueue = 1024;
    // Threads waiting on the password hasher for log-ins, registrations and deletions, and their
    // queue's length.
    std::size_t hashWaiters = 32;
    std::size_t hashQueue = 256;
    HttpLimits limits;
};

class HttpServer {
  public:
    // Throws std::runtime_error when TLS files cannot be used.
    HttpServer(Api& api, Log& log, Metrics& metrics, HttpSettings settings);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the listening sockets; returns the public port. Throws std::runtime_error on failure.
    int Bind();
    // The metrics listener's port once bound; -1 without one.
    int MetricsPort() const;
    // Serves until Stop(); requests in flight are answered (within the stop deadline) before it
    // returns.
    void Run();
    // May be called from any thread, also from a signal-waiting one.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
