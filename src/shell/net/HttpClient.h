#pragma once

#include <memory>
#include <string>

#include "shell/net/HttpRequest.h"

namespace shell {

// The shell's HTTP client: one libcurl multi handle for every exchange, so connections (and
// TLS sessions) to the server are reused, moved on once per frame by Poll().
//
// Certificates of https servers are checked; only http and https are spoken; redirects are not
// followed, so an answer always comes from the address asked.
class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `timeoutSeconds` bounds the whole exchange, connection included.
    std::unique_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds);
    std::unique_ptr<HttpRequest> Post(const std::string& url, std::string formBody, double timeoutSeconds);

    // Moves every transfer on as far as it can go without waiting and finishes those that ended.
    void Poll();

  private:
    std::unique_ptr<HttpRequest> Start(const std::string& url, std::string* formBody, double timeoutSeconds,
                                       std::unique_ptr<HttpRequest> request);

    std::shared_ptr<void> multi_;
    std::shared_ptr<void> share_;  // TLS sessions and name look-ups shared by the transfers
};

}  // namespace shell
