/*
 * Runs the listeners and the event loop behind the HTTP server. Bind opens the public and, if
 * configured, the metrics acceptor; Run then accepts on them and blocks until a stop has
 * completed. Each accepted socket passes through Admit, which consults the listener's table and
 * starts a connection in the role that results. Accepting, trimming and stopping share one strand,
 * while connections get strands of their own. Stop closes the acceptors, lets the connections wind
 * down, and releases the event loop once both tables are empty or the stop deadline passes.
 */
#include "http/HttpServer.h"

#include <malloc.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "http/ByteBudget.h"
#include "http/Connection.h"
#include "http/ConnectionTable.h"
#include "http/WorkerPool.h"

namespace server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// How often the server looks whether it went idle after request bodies came and went, to give
// their memory back to the system.
constexpr auto kTrimPeriod = std::chrono::seconds(1);
// How long accepting pauses when the system refuses a new socket (out of file descriptors).
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// The metrics listener is for the operator's scraper: a few connections are plenty.
constexpr std::size_t kMetricsConnections = 64;

// Builds the body through Api::Refusal, then overrides the status so that refused connections get
// a 503.
ApiResponse Unavailable(std::string_view msg) {
    ApiResponse answer = Api::Refusal(wire::kServerError, msg);
    answer.status = 503;
    return answer;
}

}  // namespace

struct HttpServer::Impl {
    // Members are initialised in the order they are declared, so settings_ is filled before the
    // budget, tables and pools read it. Both contexts keep a reference to settings_.limits and
    // capture this, which ties them to this object's address. Zero threads or waiters become one.
    // The constructor throws when only one of the two TLS files is given or when either cannot be
    // loaded.
    Impl(Api& api, Log& log, Metrics& metrics, HttpSettings settings)
        : log_(log),
          metrics_(metrics),
          settings_(std::move(settings)),
          budget_(settings_.limits.maxBytesInFlight),
          table_(settings_.limits.maxConnections, settings_.limits.maxConnectionsPerAddress),
          metricsTable_(kMetricsConnections, 0),
          io_(static_cast<int>(settings_.ioThreads == 0 ? 1 : settings_.ioThreads)),
          guard_(asio::make_work_guard(io_)),
          strand_(asio::make_strand(io_)),
          acceptor_(strand_),
          metricsAcceptor_(strand_),
          stopTimer_(strand_),
          trimTimer_(strand_),
          workers_(settings_.workers == 0 ? 1 : settings_.workers, settings_.workerQueue),
          hashWorkers_(settings_.hashWaiters == 0 ? 1 : settings_.hashWaiters, settings_.hashQueue),
          public_{api,          log,    metrics, settings_.limits, workers_,
                  hashWorkers_, table_, budget_, stopping_,        [this] { OneClosed(); }},
          operator_{api,          log,           metrics, settings_.limits, workers_,
                    hashWorkers_, metricsTable_, budget_, stopping_,        [this] { OneClosed(); }} {
        if (!settings_.tlsCert.empty() || !settings_.tlsKey.empty()) {
            if (settings_.tlsCert.empty() || settings_.tlsKey.empty()) {
                throw std::runtime_error("TLS needs both --tls-cert and --tls-key");
            }
            tls_.emplace(asio::ssl::context::tls_server);
            try {
                // With these versions switched off, TLS 1.2 is the oldest a client can negotiate.
                tls_->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                                  asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                                  asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
                tls_->use_certificate_chain_file(settings_.tlsCert);
                tls_->use_private_key_file(settings_.tlsKey, asio::ssl::context::pem);
            } catch (const boost::system::system_error&) {
                throw std::runtime_error("the TLS certificate or key cannot be used");
            }
        }
    }

    // Opens, binds and listens on the first address the host resolves to, and throws if a step
    // fails. Each step runs only if ec is still clear, so the message reports the first failure.
    // The result is the port actually bound: asking for port 0 returns the one the system picked.
    int Listen(tcp::acceptor& acceptor, const std::string& host, int port) {
        std::string where = host + ":" + std::to_string(port);
        error_code ec;
        tcp::resolver resolver(io_);
        auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
        if (ec || found.empty()) {
            throw std::runtime_error("cannot listen on " + where + ": the address is not known");
        }
        tcp::endpoint endpoint = found.begin()->endpoint();
        acceptor.open(endpoint.protocol(), ec);
        if (!ec) {
            acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        }
        if (!ec) {
            acceptor.bind(endpoint, ec);
        }
        if (!ec) {
            acceptor.listen(asio::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            throw std::runtime_error("cannot listen on " + where + ": " + ec.message());
        }
        return acceptor.local_endpoint().port();
    }

    // Keeps one accept pending per acceptor by calling itself again from the handler. The handler
    // runs on the server's strand, since the acceptor was built on it, while the new socket gets a
    // fresh strand so that connections can progress in parallel on several threads.
    void Accept(tcp::acceptor& acceptor, bool forMetrics) {
        acceptor.async_accept(
            asio::make_strand(io_), [this, &acceptor, forMetrics](const error_code& ec, tcp::socket socket) {
                if (stopping_.load() || ec == asio::error::operation_aborted) {
                    return;
                }
                if (ec) {
                    // Most likely out of file descriptors: try again in a moment rather than spin.
                    auto pause = std::make_shared<asio::steady_timer>(strand_, kAcceptPause);
                    // The handler holds the timer by shared pointer; without that it would be
                    // destroyed on return and the wait cancelled at once.
                    pause->async_wait([this, pause, &acceptor, forMetrics](const error_code&) {
                        if (!stopping_.load()) {
                            Accept(acceptor, forMetrics);
                        }
                    });
                    return;
                }
                Admit(std::move(socket), forMetrics);
                Accept(acceptor, forMetrics);
            });
    }

    // Decides what an accepted socket becomes. On the metrics listener a socket that is not
    // admitted is simply dropped, which closes it, while on the public one it still gets a
    // connection that answers 503.
    void Admit(tcp::socket socket, bool forMetrics) {
        error_code ec;
        tcp::endpoint remote = socket.remote_endpoint(ec);
        if (ec) {
            return;  // the client is already gone
        }
        std::string address = remote.address().to_string();
        if (forMetrics) {
            std::shared_ptr<TableEntry> victim;
            if (metricsTable_.Admit(address, victim) == Admission::kAdmitted) {
                StartConnection(std::move(socket), nullptr, operator_, ConnectionRole::kMetrics, address);
            }
            if (victim) {
                victim->CloseIfIdle();
            }
            return;
        }
        std::shared_ptr<TableEntry> victim;
        Admission admission = table_.Admit(address, victim);
        if (victim) {
            // The victim may have received a request since the table chose it; CloseIfIdle then
            // leaves it alone, and the listener runs one over its cap for a while.
            victim->CloseIfIdle();
        }
        asio::ssl::context* tls = tls_ ? &*tls_ : nullptr;
        if (admission == Admission::kAdmitted) {
            metrics_.ConnectionOpened();
            StartConnection(std::move(socket), tls, public_, ConnectionRole::kPublic, address);
        } else if (admission == Admission::kFull) {
            metrics_.CountRefusal(RefusedBy::kConnections);
            StartConnection(std::move(socket), tls, public_, ConnectionRole::kRefused, address,
                            Unavailable("the server has too many connections; try again in a moment"));
        } else {
            metrics_.CountRefusal(RefusedBy::kConnectionsPerAddress);
            StartConnection(std::move(socket), tls, public_, ConnectionRole::kRefused, address,
                            Unavailable("too many connections from your address; try again in a moment"));
        }
    }

    // Once bodies came and went and none is in flight, the memory they took goes back to the
    // system (glibc keeps freed heap memory otherwise).
    void Trim() {
        trimTimer_.expires_after(kTrimPeriod);
        trimTimer_.async_wait([this](const error_code& ec) {
            if (ec || stopping_.load()) {
                return;
            }
            // The count is read before checking that nothing is in use, so bodies taken after this
            // point still differ from trimmedAt_ and are noticed on the next tick. If it reads 5
            // on two quiet ticks in a row, only the first one trims.
            std::uint64_t taken = budget_.Taken();
            if (taken != trimmedAt_ && budget_.Used() == 0) {
                malloc_trim(0);
                trimmedAt_ = taken;
            }
            Trim();
        });
    }

    // Starts the shutdown once; a repeated call finds the flag already set and returns. The flag
    // goes up before the acceptors close, so a handler that still runs afterwards starts nothing
    // new.
    void BeginStop() {
        if (stopping_.exchange(true)) {
            return;
        }
        error_code ignored;
        acceptor_.close(ignored);
        metricsAcceptor_.close(ignored);
        trimTimer_.cancel();
        for (auto& connection : table_.All()) {
            connection->Stopping();
        }
        for (auto& connection : metricsTable_.All()) {
            connection->Stopping();
        }
        stopTimer_.expires_after(settings_.limits.stopDeadline);
        // Cancelled by Finish when all connections leave in time, in which case ec is set and
        // nothing is forced.
        stopTimer_.async_wait([this](const error_code& ec) {
            if (ec) {
                return;
            }
            std::size_t left = table_.Open();
            if (left > 0) {
                log_.Line("stopping: closing " + std::to_string(left) + " connections still busy");
            }
            for (auto& connection : table_.All()) {
                connection->ForceClose();
            }
            for (auto& connection : metricsTable_.All()) {
                connection->ForceClose();
            }
            Finish();
        });
        // With no connection open, no close would come to trigger this check, and the server would
        // sit out the whole deadline.
        CheckFinished();
    }

    // Connections call this from their own context, so the check is posted to the strand that owns
    // finished_, the stop timer and the work guard. Closes before the stop need no action, because
    // BeginStop checks the tables itself.
    void OneClosed() {
        if (stopping_.load()) {
            asio::post(strand_, [this] { CheckFinished(); });
        }
    }

    void CheckFinished() {
        if (stopping_.load() && table_.Open() == 0 && metricsTable_.Open() == 0) {
            Finish();
        }
    }

    // Lets the event loop end once the last handlers have run.
    void Finish() {
        // The deadline and the last close can both lead here; the second arrival does nothing.
        if (finished_) {
            return;
        }
        finished_ = true;
        stopTimer_.cancel();
        // The guard is what keeps io_.run() from returning when no work is pending. Without it,
        // each run() returns once the remaining handlers are done.
        guard_.reset();
    }

    Log& log_;
    Metrics& metrics_;
    HttpSettings settings_;
    // Declared before the event loop: connections still queued in it when it is destroyed give
    // their bytes back and leave their table.
    ByteBudget budget_;
    ConnectionTable table_;
    ConnectionTable metricsTable_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    asio::strand<asio::io_context::executor_type> strand_;
    std::optional<asio::ssl::context> tls_;
    // On the server's strand, like stopping, so that closing them never races an accept.
    tcp::acceptor acceptor_;
    tcp::acceptor metricsAcceptor_;
    asio::steady_timer stopTimer_;
    asio::steady_timer trimTimer_;
    std::uint64_t trimmedAt_ = 0;
    bool finished_ = false;
    // Stays -1 when no metrics listener is configured.
    int metricsPort_ = -1;
    std::atomic<bool> stopping_{false};
    WorkerPool workers_;
    WorkerPool hashWorkers_;
    ConnectionContext public_;
    ConnectionContext operator_;
};

HttpServer::HttpServer(Api& api, Log& log, Metrics& metrics, HttpSettings settings)
    : impl_(std::make_unique<Impl>(api, log, metrics, std::move(settings))) {}

HttpServer::~HttpServer() = default;

// Must come before Run, which starts accepting on whatever was opened here. A negative metrics
// port leaves that acceptor closed, and Run skips it.
int HttpServer::Bind() {
    int port = impl_->Listen(impl_->acceptor_, impl_->settings_.host, impl_->settings_.port);
    if (impl_->settings_.metricsPort >= 0) {
        impl_->metricsPort_ = impl_->Listen(impl_->metricsAcceptor_, impl_->settings_.metricsHost,
                                            impl_->settings_.metricsPort);
    }
    return port;
}

int HttpServer::MetricsPort() const {
    return impl_->metricsPort_;
}

// Blocks the calling thread, which serves as one of the I/O threads: with ioThreads at 4, three
// more are started, and with 0 or 1 none. The first accepts are posted to the strand so that they
// cannot overlap a stop.
void HttpServer::Run() {
    Impl& impl = *impl_;
    asio::post(impl.strand_, [&impl] {
        impl.Accept(impl.acceptor_, false);
        if (impl.metricsAcceptor_.is_open()) {
            impl.Accept(impl.metricsAcceptor_, true);
        }
        impl.Trim();
    });
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < impl.settings_.ioThreads; ++i) {
        threads.emplace_back([&impl] { impl.io_.run(); });
    }
    impl.io_.run();
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The pools stop after every event loop thread has ended, when no handler is left running that
    // could hand them work.
    impl.workers_.Stop();
    impl.hashWorkers_.Stop();
}

// Returns at once, as the stop itself runs on the strand. The posted handler holds a plain
// pointer, so the server must outlive it; Run returning is the sign that the shutdown is complete.
void HttpServer::Stop() {
    asio::post(impl_->strand_, [impl = impl_.get()] { impl->BeginStop(); });
}

}  // namespace server
