// The parts of HttpRequest both transports share; each transport ends a request its own way
// (HttpRequest::Finish, beside its HttpClient: net/HttpClient.cpp, net/web/HttpClient.cpp).
#include "shell/net/HttpRequest.h"

namespace shell {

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

HttpRequest::~HttpRequest() {
    if (!isDone) {
        Abort("cancelled");
    }
    Finish();
}

}  // namespace shell
