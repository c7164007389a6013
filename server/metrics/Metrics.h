// The server's counters for an operator's monitoring, written out in the Prometheus text format:
// requests by exchange and status, their latency, open connections, refusals by limit, the
// password-hash queue and database errors. Every method may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace server {

// Why the HTTP layer refused a request or a connection before the Api saw it.
enum class RefusedBy {
    kConnections,            // the cap on open connections
    kConnectionsPerAddress,  // the cap on one client address's connections
    kHeaderDeadline,         // the request's headers did not arrive in time
    kBodyDeadline,           // the request's body did not arrive in time
    kHeaderSize,             // a header line, or the headers as a whole, too long
    kHeaderCount,            // too many header fields
    kBodySize,               // a body over the size limit
    kBytesInFlight,          // the bytes of all requests being read or handled at once
    kQueueFull,              // the workers' queue is full
    kStopping,               // the server is shutting down
    kMalformed,              // not HTTP/1.x the layer can read
};
inline constexpr std::size_t kRefusalKinds = 11;

class Metrics {
  public:
    Metrics();
    ~Metrics();
    Metrics(const Metrics&) = delete;
    Metrics& operator=(const Metrics&) = delete;

    // One answered request: the exchange's name ("upload", "login", ... as the Api names it, or
    // "other" for an unknown path), the HTTP status and how long it took from its first byte.
    void CountRequest(std::string_view exchange, int status, double seconds);
    void ConnectionOpened();
    void ConnectionClosed();
    void CountRefusal(RefusedBy reason);
    void CountDatabaseError();
    // Reads the number of password hashes waiting for a worker whenever the text is written.
    void SetHashQueueProbe(std::function<std::size_t()> probe);

    // The Prometheus text exposition format (version 0.0.4) of every counter.
    std::string Text() const;
    // The Content-Type of an answer that carries Text().
    static constexpr std::string_view kContentType = "text/plain; version=0.0.4; charset=utf-8";

  private:
    struct State;
    State* state_;
};

// The metric name of a refusal kind ("connections", "header_deadline", ...).
std::string_view RefusalName(RefusedBy reason);

// A label value as the text format writes it between double quotes: backslash, double quote and
// line feed escaped with a backslash.
std::string PrometheusLabelValue(std::string_view value);

}  // namespace server
