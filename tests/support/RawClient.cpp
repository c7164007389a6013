/*
 * Talks to a loopback port over a plain socket and parses HTTP answers by hand. Received bytes
 * collect in pending_: ReceiveSome appends to it and Read cuts one whole answer off its front,
 * leaving the rest for the next call. The waiting methods turn their limit into one fixed
 * deadline, so bytes that trickle in cannot stretch the wait.
 */
#include "support/RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace testsupport {

RawClient::RawClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // After a failed connect fd_ is -1 again, which Connected() reports and the destructor skips.
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawClient::~RawClient() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool RawClient::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
        // SIGPIPE, which would end the test program. send may take only part of the bytes, hence
        // the loop.
        ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

long RawClient::ReceiveSome(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Worked out anew on each turn, so an interrupted poll does not restart the wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return -1;
        }
        pollfd wait{fd_, POLLIN, 0};
        int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready == 0) {
            return -1;
        }
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 0;
        }
        char buffer[16384];
        ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return 0;  // closed or reset
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
        return n;
    }
}

RawAnswer RawClient::Read(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        std::size_t end = pending_.find("\r\n\r\n");
        if (end != std::string::npos) {
            RawAnswer answer;
            std::size_t lineEnd = pending_.find("\r\n");
            std::string statusLine = pending_.substr(0, lineEnd);
            std::size_t space = statusLine.find(' ');
            if (space != std::string::npos) {
                // In "HTTP/1.1 200 OK" the first space is at 8, so atoi starts at 9 and stops
                // after 200.
                answer.status = std::atoi(statusLine.c_str() + space + 1);
            }
            std::size_t at = lineEnd + 2;
            // end is where the last header line's own line break starts, so the search for next
            // succeeds on each turn and the loop finishes with at = end + 2.
            while (at < end) {
                std::size_t next = pending_.find("\r\n", at);
                std::string field = pending_.substr(at, next - at);
                std::size_t colon = field.find(':');
                if (colon != std::string::npos) {
                    std::string name = field.substr(0, colon);
                    for (char& c : name) {
                        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    }
                    std::size_t value = field.find_first_not_of(' ', colon + 1);
                    answer.headers[name] = value == std::string::npos ? "" : field.substr(value);
                }
                at = next + 2;
            }
            // Without the field the text is empty and the length 0, so the answer has an empty
            // body.
            std::size_t length =
                static_cast<std::size_t>(std::atoll(answer.Header("content-length").c_str()));
            if (answer.status < 200) {
                // An interim answer (100 Continue) has no body.
                length = 0;
            }
            // The 4 is the blank line's "\r\n\r\n": with end 40 and length 5, 49 bytes are needed.
            // Nothing is cut from pending_ before that, so after a time-out a later Read starts on
            // the same answer again.
            while (pending_.size() < end + 4 + length) {
                if (ReceiveSome(deadline) <= 0) {
                    return RawAnswer{};
                }
            }
            answer.body = pending_.substr(end + 4, length);
            pending_.erase(0, end + 4 + length);
            return answer;
        }
        if (ReceiveSome(deadline) <= 0) {
            return RawAnswer{};
        }
    }
}

bool RawClient::ClosedWithin(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Arriving bytes go to pending_ and the wait goes on; only a close or a socket error gives
        // 0.
        long n = ReceiveSome(deadline);
        if (n == 0) {
            return true;
        }
        if (n < 0) {
            return false;
        }
    }
}

}  // namespace testsupport
