// Every limit a client of the HTTP layer meets, in one place, with the defaults an operator of a
// public game server starts from. `serve` has a flag for each; server/README.md explains them.
#pragma once

#include <chrono>
#include <cstddef>

#include "wire/Wire.h"

namespace server {

struct HttpLimits {
    using Duration = std::chrono::milliseconds;

    // A request's headers must have arrived this long after the connection opened (for its first
    // request) or after its first byte (for the following ones): 408, then the connection closes.
    Duration headerDeadline{std::chrono::seconds(10)};
    // A request's body must have arrived this long after its headers: 408, then close.
    Duration bodyDeadline{std::chrono::seconds(30)};
    // A kept-alive connection with no request for this long is closed without an answer.
    Duration idleTimeout{std::chrono::seconds(10)};
    // After SIGTERM, requests in flight have this long to be answered; then every connection closes.
    Duration stopDeadline{std::chrono::seconds(10)};
    // A request that would pass maxBytesInFlight waits this long for room, then gets 503.
    Duration inFlightWait{std::chrono::seconds(2)};

    // Open connections of the public listener. At the cap an idle kept-alive connection is closed
    // to make room; when none is idle, the new connection is answered 503 and closed.
    std::size_t maxConnections = 10000;
    // Open connections of one client address (0: no cap); past it, 503 and close.
    std::size_t maxConnectionsPerAddress = 256;
    // The request line and header fields together, in bytes: 431 past it.
    std::size_t maxHeaderBytes = 64 * 1024;
    // Header fields of one request: 431 past it.
    std::size_t maxHeaderFields = 100;
    // One request body: 413 before it is read (Content-Length) or as soon as it passes (chunked).
    std::size_t maxBodyBytes = wire::kMaxBodyBytes;
    // Request bodies being read or handled at once, across all connections.
    std::size_t maxBytesInFlight = 128 * 1024 * 1024;
};

}  // namespace server
