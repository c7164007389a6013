#pragma once

#include <memory>
#include <string>

namespace shell {

// One HTTP exchange over libcurl's multi interface: started at once, moved on by Poll() (which
// never blocks), and finished when `isDone` is set, with either `error` (transport failure or
// time-out) or the HTTP status and the answer text.
//
// Certificates of https servers are checked; only http and https are spoken; redirects are not
// followed, so an answer always comes from the address asked.
class HttpRequest {
  public:
    // `timeoutSeconds` bounds the whole exchange, connection included.
    static std::unique_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds);
    static std::unique_ptr<HttpRequest> Post(const std::string& url, std::string formBody,
                                             double timeoutSeconds);
    // An exchange that failed before it began.
    static std::unique_ptr<HttpRequest> Failed(const std::string& reason);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Moves the transfer on as far as it can go without waiting.
    void Poll();
    // Ends the exchange now as a failure with `reason`.
    void Abort(const std::string& reason);

    bool isDone = false;
    std::string error;  // empty when an answer arrived
    long status = 0;    // the HTTP status of the answer
    std::string text;   // the answer's body

  private:
    HttpRequest() = default;
    bool Start(const std::string& url, const std::string* formBody, double timeoutSeconds);
    void Finish();

    void* multi_ = nullptr;
    void* easy_ = nullptr;
    void* headers_ = nullptr;
    std::string body_;
    char errorBuffer_[256] = {};
};

}  // namespace shell
