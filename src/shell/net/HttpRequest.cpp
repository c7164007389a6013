#include "shell/net/HttpRequest.h"

#include <curl/curl.h>

namespace shell {

namespace {

CURLM* Multi(const std::shared_ptr<void>& p) {
    return static_cast<CURLM*>(p.get());
}
CURL* Easy(void* p) {
    return static_cast<CURL*>(p);
}

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Failed(const std::string& reason) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->isDone = true;
    request->error = reason;
    return request;
}

void HttpRequest::Abort(const std::string& reason, bool asTimeout) {
    if (isDone) {
        return;
    }
    error = reason;
    timedOut = asTimeout;
    text.clear();
    Finish();
}

void HttpRequest::Finish() {
    isDone = true;
    if (multi_ != nullptr && easy_ != nullptr) {
        curl_multi_remove_handle(Multi(multi_), Easy(easy_));
    }
    if (easy_ != nullptr) {
        curl_easy_cleanup(Easy(easy_));
        easy_ = nullptr;
    }
    if (headers_ != nullptr) {
        curl_slist_free_all(static_cast<curl_slist*>(headers_));
        headers_ = nullptr;
    }
    multi_.reset();
}

HttpRequest::~HttpRequest() {
    if (!isDone) {
        Abort("cancelled");
    }
    Finish();
}

}  // namespace shell
