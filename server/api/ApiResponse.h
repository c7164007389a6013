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
};

}  // namespace server
