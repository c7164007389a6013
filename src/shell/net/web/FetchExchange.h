#pragma once

#include <memory>
#include <string>

namespace shell::web {

// One HTTP exchange through the browser's fetch (Emscripten's fetch API): one request in, one
// answer out, polled once a frame, never blocking. Addresses are the page's own origin, so the
// browser's same-origin rules need nothing set up. The transport under HttpRequest in the web
// build.
class FetchExchange {
  public:
    struct Answer {
        std::string error;  // empty when an answer arrived
        long status = 0;    // the HTTP status of the answer
        std::string text;   // the answer's body
    };

    // Starts the exchange; an empty `method` is GET. `body`, for a POST, is form-encoded.
    FetchExchange(const std::string& method, const std::string& url, std::string body, double timeoutSeconds);
    // An exchange still running is left to end by itself (its time-out bounds it), and its
    // answer is dropped then: this Emscripten's fetch frees a running fetch on close while the
    // browser still writes its answer into it.
    ~FetchExchange();
    FetchExchange(const FetchExchange&) = delete;
    FetchExchange& operator=(const FetchExchange&) = delete;

    // True once the answer (or the failure) is in `answer`.
    bool Poll();
    const Answer& answer() const { return answer_; }

  private:
    // The fetch's end (answer, failure or time-out), from the browser.
    static void Ended(void* fetch);
    void Take();

    void* fetch_ = nullptr;
    bool ended_ = false;  // the browser has ended the fetch
    bool done_ = false;   // and the answer has been taken
    std::string body_;
    Answer answer_;
};

}  // namespace shell::web
