#include "http/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <stdexcept>

namespace server {

namespace {

// The library listens with a backlog of five connections, so a burst of clients connecting at once
// overflows the kernel's queue and some of them are dropped; the listening socket is given the
// system's largest backlog once it is bound.
template <class Base>
class WideBacklog : public Base {
  public:
    using Base::Base;
    bool WidenBacklog() { return ::listen(this->svr_sock_, SOMAXCONN) == 0; }
};

void Send(httplib::Response& res, const ApiResponse& answer) {
    res.status = answer.status;
    if (answer.contentType.starts_with("text/html")) {
        // The pay page needs nothing from elsewhere and posts only to this server.
        res.set_header("Content-Security-Policy",
                       "default-src 'none'; form-action 'self'; frame-ancestors 'none'");
        res.set_header("X-Content-Type-Options", "nosniff");
    }
    res.set_header("Cache-Control", "no-store");
    res.set_content(answer.body, answer.contentType);
}

std::string Path(const std::string& target) {
    return Log::Printable(target.substr(0, target.find('?')));
}

}  // namespace

HttpServer::HttpServer(Api& api, Log& log, HttpSettings settings)
    : api_(api), log_(log), settings_(std::move(settings)) {
    if (!settings_.tlsCert.empty() || !settings_.tlsKey.empty()) {
        if (settings_.tlsCert.empty() || settings_.tlsKey.empty()) {
            throw std::runtime_error("TLS needs both --tls-cert and --tls-key");
        }
        auto tls = std::make_unique<WideBacklog<httplib::SSLServer>>(settings_.tlsCert.c_str(),
                                                                     settings_.tlsKey.c_str());
        if (!tls->is_valid()) {
            throw std::runtime_error("the TLS certificate or key cannot be used");
        }
        widenBacklog_ = [raw = tls.get()] { return raw->WidenBacklog(); };
        server_ = std::move(tls);
    } else {
        auto plain = std::make_unique<WideBacklog<httplib::Server>>();
        widenBacklog_ = [raw = plain.get()] { return raw->WidenBacklog(); };
        server_ = std::move(plain);
    }
    Install();
}

HttpServer::~HttpServer() = default;

void HttpServer::Install() {
    httplib::Server& svr = *server_;
    std::size_t threads = settings_.threads == 0 ? 1 : settings_.threads;
    svr.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    svr.set_payload_max_length(wire::kMaxBodyBytes);
    svr.set_read_timeout(settings_.readTimeoutSeconds, 0);
    svr.set_write_timeout(settings_.readTimeoutSeconds, 0);
    svr.set_keep_alive_max_count(1000);
    svr.set_keep_alive_timeout(5);

    auto handle = [this](const httplib::Request& req, httplib::Response& res, const std::string& body) {
        auto start = std::chrono::steady_clock::now();
        ApiRequest request{req.method, req.target, req.get_header_value("Content-Type"), body,
                           req.remote_addr};
        ApiResponse answer = api_.Handle(request);
        Send(res, answer);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        char time[32];
        std::snprintf(time, sizeof time, "%.1fms", ms);
        std::string line = Log::Printable(req.method) + " " + Path(req.target) + " " +
                           std::to_string(answer.status) + " " + time;
        if (!answer.logNote.empty()) {
            line += " (" + Log::Printable(answer.logNote) + ")";
        }
        log_.Line(line);
    };
    auto plain = [handle](const httplib::Request& req, httplib::Response& res) {
        handle(req, res, req.body);
    };
    // POST bodies are read here rather than by the library, which would refuse form bodies of
    // more than a few kilobytes; the body limit still holds.
    auto withBody = [this, handle](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
        std::string body;
        bool complete = reader([&](const char* data, std::size_t length) {
            body.append(data, length);
            return body.size() <= wire::kMaxBodyBytes;
        });
        if (!complete) {
            int status = body.size() > wire::kMaxBodyBytes || res.status == wire::kHttpTooLarge
                             ? wire::kHttpTooLarge
                             : wire::kHttpBadRequest;
            Send(res, Api::ForHttpStatus(status));
            log_.Line(Log::Printable(req.method) + " " + Path(req.target) + " " + std::to_string(status) +
                      " (body not read)");
            return;
        }
        handle(req, res, body);
    };
    svr.Get(".*", plain);
    svr.Post(".*", withBody);
    svr.Put(".*", plain);
    svr.Patch(".*", plain);
    svr.Delete(".*", plain);
    svr.Options(".*", plain);

    // Answers the library gives by itself (malformed requests, bodies over the limit) carry the
    // JSON record too; answers that already have a body are left alone.
    httplib::Server::HandlerWithResponse onError = [this](const httplib::Request& req,
                                                          httplib::Response& res) {
        if (!res.body.empty()) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        Send(res, Api::ForHttpStatus(res.status));
        log_.Line(Log::Printable(req.method.empty() ? "-" : req.method) + " " +
                  (req.target.empty() ? "-" : Path(req.target)) + " " + std::to_string(res.status) +
                  " (refused by the HTTP layer)");
        return httplib::Server::HandlerResponse::Handled;
    };
    svr.set_error_handler(onError);
    svr.set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            Send(res, Api::ForHttpStatus(wire::kHttpServerError));
            log_.Line(Log::Printable(req.method) + " " + Path(req.target) + " 500 (unexpected failure)");
        });
}

int HttpServer::Bind() {
    int port = settings_.port;
    if (port == 0) {
        port = server_->bind_to_any_port(settings_.host);
        if (port <= 0) {
            throw std::runtime_error("cannot listen on " + settings_.host);
        }
    } else if (!server_->bind_to_port(settings_.host, port)) {
        throw std::runtime_error("cannot listen on " + settings_.host + ":" + std::to_string(port));
    }
    if (!widenBacklog_()) {
        throw std::runtime_error("cannot listen on " + settings_.host);
    }
    return port;
}

void HttpServer::Run() {
    server_->listen_after_bind();
}

void HttpServer::Stop() {
    server_->stop();
}

}  // namespace server
