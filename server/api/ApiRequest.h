#pragma once

#include <string>

namespace server {

// One request as the HTTP layer received it; no socket behind it.
struct ApiRequest {
    std::string method;
    std::string target;  // path with its query, as sent
    std::string contentType;
    std::string body;
    std::string remoteAddress;
    std::string acceptEncoding = {};  // the Accept-Encoding header (the web site's files)
};

}  // namespace server
