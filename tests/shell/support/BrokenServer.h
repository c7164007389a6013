/*
 * One background thread accepts connections one at a time, counts each, reads its request header,
 * answers by the chosen mode and closes it. The constructor has the port ready before it returns,
 * so Url can be used at once. Mode, body, listener and port are set before the thread starts and
 * stay fixed; the stop flag and the request counter are the state that both threads touch while it
 * runs, hence atomic.
 */
#pragma once

// A deliberately broken HTTP server on a free loopback port, for the failures a real server
// does not produce on demand: it answers every request with one fixed way of going wrong.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace shell::test {

class BrokenServer {
  public:
    enum class Mode {
        NotJson,    // 200 with an HTML page
        Empty,      // 200 with no body
        Silent,     // reads the request and never answers
        HangUp,     // closes the connection without a word
        Status500,  // 500 with a text that is not JSON
        Fixed,      // 200 with the body given, such as a record no real server sends
    };

    explicit BrokenServer(Mode mode, std::string body = {}) : mode_(mode), body_(std::move(body)) {
        // Close-on-exec keeps child processes that a test starts from inheriting the socket and
        // holding the port open.
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname below reads back which it was.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve uses the listener straight away.
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread holds a pointer to this object, so it must not be copied.
    BrokenServer(const BrokenServer&) = delete;
    BrokenServer& operator=(const BrokenServer&) = delete;
    ~BrokenServer() {
        stop_ = true;
        // The listener is closed only after the thread has ended, as Serve still polls it until
        // then.
        thread_.join();
        ::close(listener_);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Requests() const { return requests_; }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit lets the loop notice the stop flag even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            // Counted on connecting, before anything is read, so a connection that sends nothing
            // counts too.
            ++requests_;
            ReadRequest(client);
            Answer(client);
            ::close(client);
        }
    }

    void ReadRequest(int client) {
        std::string request;
        char buffer[4096];
        // A client that never finishes its header holds the thread for about two seconds at most.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The whole text is searched each time, so the blank line is found even when it is split
        // between two reads. A request body is not waited for.
        while (std::chrono::steady_clock::now() < until && request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    return;
                }
                request.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }

    void Answer(int client) {
        std::string reply;
        switch (mode_) {
            case Mode::NotJson:
                reply = Reply("200 OK", "<html><body>a proxy's page</body></html>");
                break;
            case Mode::Empty:
                reply = Reply("200 OK", "");
                break;
            case Mode::Status500:
                reply = Reply("500 Internal Server Error", "Internal Server Error");
                break;
            case Mode::Fixed:
                reply = Reply("200 OK", body_);
                break;
            case Mode::HangUp:
                return;
            case Mode::Silent:
                // Holds the connection open until the destructor sets the flag; no other
                // connection is accepted meanwhile.
                while (!stop_) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                return;
        }
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    // The length is computed from the body, 21 for "Internal Server Error", so the framing is
    // right and only status or content is at fault.
    static std::string Reply(const std::string& status, const std::string& body) {
        return "HTTP/1.1 " + status +
               "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    Mode mode_;
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace shell::test
