// A plain TCP client of the server for what an HTTP client library never sends: trickled bytes,
// pipelined requests, oversized headers, connections held open in silence. Every read has a
// deadline, so a server that hangs fails the test instead of stalling it.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace testsupport {

struct RawAnswer {
    int status = 0;                              // 0: no answer came
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    std::string Header(const std::string& lowerName) const {
        auto found = headers.find(lowerName);
        return found == headers.end() ? std::string() : found->second;
    }
};

class RawClient {
  public:
    // Connects to 127.0.0.1:port.
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // False once the server has closed or reset the connection.
    bool Send(std::string_view bytes);
    // The next answer (status line, header fields, Content-Length body); answers that arrived
    // together are handed out one by one. Status 0 when none is complete before the deadline.
    RawAnswer Read(std::chrono::milliseconds limit = std::chrono::seconds(15));
    // Whether the server closes the connection before the deadline; bytes it sends are dropped.
    bool ClosedWithin(std::chrono::milliseconds limit = std::chrono::seconds(15));
    // Bytes received but not yet handed out as an answer.
    const std::string& Pending() const { return pending_; }

  private:
    // Receives once within the deadline: >0 bytes, 0 closed, -1 nothing in time.
    long ReceiveSome(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string pending_;
};

}  // namespace testsupport
