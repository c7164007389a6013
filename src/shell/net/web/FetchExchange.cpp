/*
 * Runs one browser request and hands over its outcome when polled. The constructor starts the
 * fetch, the callback Ended only sets a flag, and the next Poll lets Take copy the answer and
 * close the fetch. An object destroyed earlier leaves a running fetch to Ended, so each fetch is
 * closed once.
 */
#include "shell/net/web/FetchExchange.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <wire/Wire.h>

namespace shell::web {

namespace {

// Answers larger than this are not a server answer; the exchange fails instead.
constexpr unsigned long long kMaxAnswerBytes = 8ull * 1024 * 1024;
emscripten_fetch_t* Fetch(void* p) {
    return static_cast<emscripten_fetch_t*>(p);
}

}  // namespace

FetchExchange::FetchExchange(const std::string& method, const std::string& url, std::string body,
                             double timeoutSeconds)
    : body_(std::move(body)) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method.empty() ? "GET" : method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Rounded up and kept at 1 or more, because 0 would mean no time limit: 0.0004 seconds becomes
    // 1 ms.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, std::ceil(timeoutSeconds * 1000.0)));
    // The running fetch holds this address, so the object must not move.
    attr.userData = this;
    attr.onsuccess = [](emscripten_fetch_t* f) { Ended(f); };
    // Shares the handler with success, since statuses such as 404 arrive here too; Take tells them
    // apart by status.
    attr.onerror = [](emscripten_fetch_t* f) { Ended(f); };
    static const std::string formType(wire::kFormContentType);
    static const char* const headers[] = {"Content-Type", formType.c_str(), nullptr};
    if (method == "POST") {
        attr.requestHeaders = headers;
        attr.requestData = body_.data();
        attr.requestDataSize = body_.size();
    }
    fetch_ = emscripten_fetch(&attr, url.c_str());
    if (fetch_ == nullptr) {
        done_ = true;
        answer_.error = "the browser could not start the request";
    }
}

// A null fetch_ means it never started or Take has closed it already.
FetchExchange::~FetchExchange() {
    if (fetch_ == nullptr) {
        return;
    }
    if (ended_) {
        emscripten_fetch_close(Fetch(fetch_));
    } else {
        Fetch(fetch_)->userData = nullptr;  // an orphan: Ended closes it
    }
}

void FetchExchange::Ended(void* fetch) {
    emscripten_fetch_t* f = Fetch(fetch);
    if (f->userData == nullptr) {
        emscripten_fetch_close(f);  // its exchange is gone
        return;
    }
    static_cast<FetchExchange*>(f->userData)->ended_ = true;
}

// A request that failed to start is already done, so Take never meets a null fetch_.
bool FetchExchange::Poll() {
    if (!done_ && ended_) {
        Take();
    }
    return done_;
}

void FetchExchange::Take() {
    done_ = true;
    emscripten_fetch_t* f = Fetch(fetch_);
    // A status of 0 is a fetch that got no answer: no network, refused, or timed out.
    if (f->status == 0) {
        answer_.error = "no answer from the server";
    } else if (f->numBytes > kMaxAnswerBytes) {
        answer_.error = "the server's answer is too large";
    } else {
        // Any status but 0 counts as an answer, even an error status.
        answer_.status = f->status;
        if (f->data != nullptr) {
            // Copied by length, so zero bytes survive, and before the close below, which frees the
            // data.
            answer_.text.assign(f->data, static_cast<std::size_t>(f->numBytes));
        }
    }
    emscripten_fetch_close(f);
    fetch_ = nullptr;
}

}  // namespace shell::web
