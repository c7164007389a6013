// HttpClient in the web build: the same class as on the desktop (net/HttpClient.cpp, libcurl),
// over the browser's fetch. The browser keeps connections to the page's origin open by itself;
// the client keeps the list of requests running (in `multi_`), which Poll moves on.
#include "shell/net/HttpClient.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "shell/net/HttpRequest.h"
#include "shell/net/web/FetchExchange.h"

namespace shell {

namespace {

using Running = std::vector<HttpRequest*>;

Running& RunningOf(const std::shared_ptr<void>& p) {
    return *static_cast<Running*>(p.get());
}

}  // namespace

HttpClient::HttpClient() : multi_(std::make_shared<Running>()) {}

HttpClient::~HttpClient() = default;

std::unique_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds) {
    return Start(url, nullptr, timeoutSeconds, std::unique_ptr<HttpRequest>(new HttpRequest()));
}

std::unique_ptr<HttpRequest> HttpClient::Post(const std::string& url, std::string formBody,
                                              double timeoutSeconds) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->body_ = std::move(formBody);
    std::string* body = &request->body_;
    return Start(url, body, timeoutSeconds, std::move(request));
}

std::unique_ptr<HttpRequest> HttpClient::Start(const std::string& url, std::string* formBody,
                                               double timeoutSeconds, std::unique_ptr<HttpRequest> request) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        request->isDone = true;
        request->error = "only http and https are spoken";
        return request;
    }
    request->easy_ = new web::FetchExchange(formBody != nullptr ? "POST" : "GET", url,
                                            formBody != nullptr ? *formBody : std::string(), timeoutSeconds);
    request->multi_ = multi_;
    RunningOf(multi_).push_back(request.get());
    return request;
}

void HttpClient::Poll() {
    // Finishing a request takes it off the list: go over a copy.
    const Running running = RunningOf(multi_);
    for (HttpRequest* request : running) {
        auto* exchange = static_cast<web::FetchExchange*>(request->easy_);
        if (request->isDone || exchange == nullptr || !exchange->Poll()) {
            continue;
        }
        const web::FetchExchange::Answer& answer = exchange->answer();
        request->error = answer.error;
        request->status = answer.status;
        request->text = answer.text;
        request->Finish();
    }
}

// Ends the request's exchange (an exchange still running ends by itself) and takes it off the
// client's list.
void HttpRequest::Finish() {
    isDone = true;
    delete static_cast<web::FetchExchange*>(easy_);
    easy_ = nullptr;
    if (multi_ != nullptr) {
        std::erase(RunningOf(multi_), this);
        multi_.reset();
    }
}

}  // namespace shell
