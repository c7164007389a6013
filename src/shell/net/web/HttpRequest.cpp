// HttpRequest in the web build: the same class as on the desktop (net/HttpRequest.cpp, libcurl),
// over the browser's fetch (FetchExchange). The exchange is kept in `easy_`.
#include "shell/net/HttpRequest.h"

#include "shell/net/web/FetchExchange.h"

namespace shell {

namespace {

web::FetchExchange* Exchange(void* p) {
    return static_cast<web::FetchExchange*>(p);
}

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, double timeoutSeconds) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->Start(url, nullptr, timeoutSeconds);
    return request;
}

std::unique_ptr<HttpRequest> HttpRequest::Post(const std::string& url, std::string formBody,
                                               double timeoutSeconds) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    // The body moves into the request before Start gets a pointer to it; Start then hands the
    // exchange a copy.
    request->body_ = std::move(formBody);
    request->Start(url, &request->body_, timeoutSeconds);
    return request;
}

// Returns a request that is over from the start: it holds no exchange, so Poll returns at once and
// the caller reads `error` as after any other failure.
std::unique_ptr<HttpRequest> HttpRequest::Failed(const std::string& reason) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->isDone = true;
    request->error = reason;
    return request;
}

bool HttpRequest::Start(const std::string& url, const std::string* formBody, double timeoutSeconds) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        isDone = true;
        error = "only http and https are spoken";
        return false;
    }
    easy_ = new web::FetchExchange(formBody != nullptr ? "POST" : "GET", url,
                                   formBody != nullptr ? *formBody : std::string(), timeoutSeconds);
    return true;
}

void HttpRequest::Poll() {
    if (isDone || easy_ == nullptr || !Exchange(easy_)->Poll()) {
        return;
    }
    // This refers into the exchange, which Finish deletes, so the fields are copied out first.
    const web::FetchExchange::Answer& answer = Exchange(easy_)->answer();
    error = answer.error;
    status = answer.status;
    text = answer.text;
    Finish();
}

// Ends a running request with `reason` as its error; once done, an earlier answer or error stays
// as it is.
void HttpRequest::Abort(const std::string& reason) {
    if (isDone) {
        return;
    }
    error = reason;
    status = 0;
    text.clear();
    Finish();
}

void HttpRequest::Finish() {
    isDone = true;
    delete Exchange(easy_);  // cancels an exchange still running
    easy_ = nullptr;
}

HttpRequest::~HttpRequest() {
    if (!isDone) {
        Abort("cancelled");
    }
    // After Abort this is a second Finish: `easy_` is null by then, and deleting null does
    // nothing.
    Finish();
}

}  // namespace shell
