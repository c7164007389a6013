// The HTTP side of the server on cpp-httplib: every request goes to the Api, every refusal of
// the HTTP layer itself (a malformed request, an over-long body) is answered with the same JSON
// record, and every request leaves one log line.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "api/Api.h"
#include "log/Log.h"

namespace httplib {
class Server;
}

namespace server {

struct HttpSettings {
    std::string host = "127.0.0.1";
    int port = 8420;  // 0: any free port
    std::string tlsCert;
    std::string tlsKey;
    std::size_t threads = 128;
    int readTimeoutSeconds = 10;
};

class HttpServer {
  public:
    // Throws std::runtime_error when TLS files cannot be used.
    HttpServer(Api& api, Log& log, HttpSettings settings);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the listening socket; returns the port. Throws std::runtime_error on failure.
    int Bind();
    // Serves until Stop(); requests in flight are finished before it returns.
    void Run();
    // May be called from another thread.
    void Stop();

  private:
    void Install();

    Api& api_;
    Log& log_;
    HttpSettings settings_;
    std::unique_ptr<httplib::Server> server_;
    std::function<bool()> widenBacklog_;
};

}  // namespace server
