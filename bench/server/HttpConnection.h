// One keep-alive HTTP/1.1 connection over a blocking socket, written by hand so that the load
// client costs far less than the server it measures: a request is one writev of its parts, an
// answer is read into a buffer the connection keeps, and nothing is parsed beyond the status,
// Content-Length, chunked bodies and Connection: close.
#pragma once

#include <string>
#include <string_view>

namespace bench {

struct HttpAnswer {
    int status = 0;  // 0: no answer; error says why
    std::string body;
    std::string error;
};

class HttpConnection {
  public:
    // host is a numeric IPv4 or IPv6 address; source, when not empty, is the numeric local
    // address to connect from (loopback runs give every client an address of its own).
    HttpConnection(std::string host, int port, int timeoutMs, std::string source = {});
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // POST of a form body made of head followed by tail (sent together without copying them).
    HttpAnswer Post(std::string_view path, std::string_view head, std::string_view tail = {});
    HttpAnswer Get(std::string_view path);
    // Connections opened after the first (the server closed one, or an exchange failed).
    long Reconnects() const { return reconnects_; }

  private:
    HttpAnswer Exchange(std::string_view requestHead, std::string_view head, std::string_view tail);
    bool Connect(std::string* error);
    void Close();
    bool SendAll(std::string_view a, std::string_view b, std::string_view c, std::string* error);
    // Reads one answer; *nothingRead tells whether the connection ended before its first byte.
    HttpAnswer Receive(bool* nothingRead);
    bool Fill(std::string* error);

    std::string host_;
    int port_;
    int timeoutMs_;
    std::string source_;
    int fd_ = -1;
    long opened_ = 0;
    long reconnects_ = 0;
    std::string buffer_;
    std::size_t consumed_ = 0;
};

}  // namespace bench
