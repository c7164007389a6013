#include "HttpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstring>

namespace bench {

namespace {

// A numeric address with its port, IPv4 or IPv6.
struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

bool ParseAddress(const std::string& host, int port, Address* out) {
    std::memset(&out->storage, 0, sizeof out->storage);
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out->storage);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        out->length = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out->storage);
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        out->length = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The value of a header in the block [begin, end) of the answer, case-insensitively by name.
std::string_view HeaderValue(std::string_view headers, std::string_view name) {
    std::size_t at = 0;
    while (at < headers.size()) {
        std::size_t end = headers.find("\r\n", at);
        if (end == std::string_view::npos) {
            end = headers.size();
        }
        std::string_view line = headers.substr(at, end - at);
        if (line.size() > name.size() && line[name.size()] == ':' &&
            strncasecmp(line.data(), name.data(), name.size()) == 0) {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
                value.remove_prefix(1);
            }
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
                value.remove_suffix(1);
            }
            return value;
        }
        at = end + 2;
    }
    return {};
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

HttpConnection::HttpConnection(std::string host, int port, int timeoutMs, std::string source)
    : host_(std::move(host)), port_(port), timeoutMs_(timeoutMs), source_(std::move(source)) {}

HttpConnection::~HttpConnection() {
    Close();
}

void HttpConnection::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    buffer_.clear();
    consumed_ = 0;
}

bool HttpConnection::Connect(std::string* error) {
    Address target;
    if (!ParseAddress(host_, port_, &target)) {
        *error = "not a numeric address: " + host_;
        return false;
    }
    fd_ = ::socket(target.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        *error = Errno("socket");
        return false;
    }
    timeval timeout{timeoutMs_ / 1000, (timeoutMs_ % 1000) * 1000};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (!source_.empty()) {
        Address local;
        if (!ParseAddress(source_, 0, &local) || local.storage.ss_family != target.storage.ss_family) {
            *error = "not a usable source address: " + source_;
            Close();
            return false;
        }
        // The port is chosen at connect, per destination, so that thousands of connections from
        // one address do not exhaust the ports bind() alone would reserve.
        setsockopt(fd_, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local.storage), local.length) != 0) {
            *error = Errno("bind");
            Close();
            return false;
        }
    }
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&target.storage), target.length) != 0) {
        *error = Errno("connect");
        Close();
        return false;
    }
    if (opened_++ > 0) {
        ++reconnects_;
    }
    return true;
}

bool HttpConnection::SendAll(std::string_view a, std::string_view b, std::string_view c, std::string* error) {
    iovec parts[3] = {{const_cast<char*>(a.data()), a.size()},
                      {const_cast<char*>(b.data()), b.size()},
                      {const_cast<char*>(c.data()), c.size()}};
    int first = 0;
    while (first < 3) {
        msghdr message{};
        message.msg_iov = parts + first;
        message.msg_iovlen = static_cast<std::size_t>(3 - first);
        ssize_t sent = ::sendmsg(fd_, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            *error = Errno(errno == EAGAIN ? "send timed out" : "send");
            return false;
        }
        auto left = static_cast<std::size_t>(sent);
        while (first < 3 && left >= parts[first].iov_len) {
            left -= parts[first].iov_len;
            ++first;
        }
        if (first < 3) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + left;
            parts[first].iov_len -= left;
        }
    }
    return true;
}

bool HttpConnection::Fill(std::string* error) {
    if (consumed_ > 0 && consumed_ == buffer_.size()) {
        buffer_.clear();
        consumed_ = 0;
    }
    std::size_t old = buffer_.size();
    buffer_.resize(old + 16384);
    ssize_t got;
    do {
        got = ::recv(fd_, buffer_.data() + old, 16384, 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        buffer_.resize(old);
        *error = got == 0 ? "the server closed the connection"
                          : Errno(errno == EAGAIN ? "no answer in time" : "recv");
        return false;
    }
    buffer_.resize(old + static_cast<std::size_t>(got));
    return true;
}

HttpAnswer HttpConnection::Receive(bool* nothingRead) {
    HttpAnswer answer;
    *nothingRead = true;
    std::size_t headerEnd;
    while ((headerEnd = buffer_.find("\r\n\r\n", consumed_)) == std::string::npos) {
        if (!Fill(&answer.error)) {
            *nothingRead = buffer_.size() == consumed_;
            return answer;
        }
        *nothingRead = false;
    }
    *nothingRead = false;
    std::string_view head(buffer_.data() + consumed_, headerEnd - consumed_);
    // "HTTP/1.1 200 OK"
    if (head.size() < 12 || head.substr(0, 7) != "HTTP/1.") {
        answer.error = "not an HTTP answer";
        return answer;
    }
    int status = 0;
    for (std::size_t i = 9; i < 12; ++i) {
        status = status * 10 + (head[i] - '0');
    }
    std::size_t lineEnd = head.find("\r\n");
    std::string_view headers =
        lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);
    bool closeAfter = EqualsNoCase(HeaderValue(headers, "Connection"), "close") || head.substr(5, 3) == "1.0";
    bool chunked = EqualsNoCase(HeaderValue(headers, "Transfer-Encoding"), "chunked");
    std::string length(HeaderValue(headers, "Content-Length"));
    consumed_ = headerEnd + 4;

    if (chunked) {
        for (;;) {
            std::size_t sizeEnd;
            while ((sizeEnd = buffer_.find("\r\n", consumed_)) == std::string::npos) {
                if (!Fill(&answer.error)) {
                    return answer;
                }
            }
            std::size_t size = std::strtoul(buffer_.c_str() + consumed_, nullptr, 16);
            consumed_ = sizeEnd + 2;
            while (buffer_.size() - consumed_ < size + 2) {
                if (!Fill(&answer.error)) {
                    return answer;
                }
            }
            if (size == 0) {
                // No trailers are expected: the last chunk ends with an empty line.
                consumed_ += 2;
                break;
            }
            answer.body.append(buffer_, consumed_, size);
            consumed_ += size + 2;
        }
    } else if (!length.empty()) {
        std::size_t size = std::strtoul(length.c_str(), nullptr, 10);
        while (buffer_.size() - consumed_ < size) {
            if (!Fill(&answer.error)) {
                return answer;
            }
        }
        answer.body.assign(buffer_, consumed_, size);
        consumed_ += size;
    } else {
        // No length: the body runs to the end of the connection.
        std::string ignored;
        while (Fill(&ignored)) {
        }
        answer.body.assign(buffer_, consumed_, std::string::npos);
        consumed_ = buffer_.size();
        closeAfter = true;
    }
    answer.status = status;
    if (closeAfter) {
        Close();
    }
    return answer;
}

HttpAnswer HttpConnection::Exchange(std::string_view requestHead, std::string_view head,
                                    std::string_view tail) {
    // A kept-alive connection the server has closed in the meantime fails before the answer's
    // first byte; the request is then sent once more on a new connection.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool reused = fd_ >= 0;
        HttpAnswer answer;
        if (!reused && !Connect(&answer.error)) {
            return answer;
        }
        bool nothingRead = true;
        std::string sendError;
        bool sent = SendAll(requestHead, head, tail, &sendError);
        // A server that refuses a body may answer and close before it has all of it: the answer
        // is read even when sending failed.
        answer = Receive(&nothingRead);
        if (answer.status != 0) {
            return answer;
        }
        if (!sent) {
            answer.error = sendError;
        }
        Close();
        if (!reused || !nothingRead) {
            return answer;
        }
    }
    return HttpAnswer{0, {}, "no answer"};
}

HttpAnswer HttpConnection::Post(std::string_view path, std::string_view head, std::string_view tail) {
    std::string request = "POST ";
    request.append(path);
    request += " HTTP/1.1\r\nHost: ";
    request += host_;
    request += "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: ";
    request += std::to_string(head.size() + tail.size());
    request += "\r\n\r\n";
    return Exchange(request, head, tail);
}

HttpAnswer HttpConnection::Get(std::string_view path) {
    std::string request = "GET ";
    request.append(path);
    request += " HTTP/1.1\r\nHost: ";
    request += host_;
    request += "\r\n\r\n";
    return Exchange(request, {}, {});
}

}  // namespace bench
