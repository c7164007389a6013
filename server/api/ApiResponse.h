#pragma once

#include <string>

namespace server {

struct ApiResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    // Extra words for the request's log line (never a secret), e.g. why a request failed.
    std::string logNote;
    // The database failed (counted by the operator's metrics).
    bool storageFailed = false;
    // For the web site's files (empty for the API's answers): "gzip" for a compressed body, the
    // cache rule (the API's is "no-store"), the page's content security policy, and whether the
    // body depends on the request's Accept-Encoding.
    std::string contentEncoding = {};
    std::string cacheControl = {};
    std::string contentSecurityPolicy = {};
    bool varyOnEncoding = false;
};

}  // namespace server
