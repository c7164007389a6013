#pragma once

#include <memory>
#include <string>

namespace shell {

class HttpClient;

// One HTTP exchange on the client's shared libcurl multi handle: started at once, moved on by
// the client's Poll() (which never blocks), and finished when `isDone` is set, with either
// `error` (transport failure or time-out) or the HTTP status and the answer text. Destroying a
// request that has not finished cancels it.
class HttpRequest {
  public:
    // An exchange that failed before it began.
    static std::unique_ptr<HttpRequest> Failed(const std::string& reason);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Ends the exchange now as a failure with `reason`.
    void Abort(const std::string& reason, bool asTimeout = false);

    bool isDone = false;
    std::string error;        // empty when an answer arrived
    bool timedOut = false;    // the failure was the time limit running out
    long status = 0;          // the HTTP status of the answer
    std::string text;         // the answer's body
    long newConnections = 0;  // connections opened for it (0: one kept open was used again)

  private:
    friend class HttpClient;
    HttpRequest() = default;
    void Finish();

    std::shared_ptr<void> multi_;  // the client's multi handle, kept alive while this runs
    void* easy_ = nullptr;
    void* headers_ = nullptr;
    std::string body_;
    char errorBuffer_[256] = {};
};

}  // namespace shell
