/*
 * Carries one socket, plain or TLS, from its first byte to its close by a chain of asynchronous
 * steps. The usual path is handshake, idle wait, header, room for the body, body, a worker for the
 * answer, write, and then either the next request or a short linger. phase_ tells the steps and
 * the outside calls where the connection stands, and a single timer serves the deadlines of them
 * all. Workers only handle the request and post the answer back to the stream's executor, where
 * the connection's state is changed. StartConnection sets it going, and the pending handlers then
 * keep the object alive.
 */
#include "http/Connection.h"

// g++ 12 sees Beast's parser read an optional content length it has not set when the parser is
// inlined into the read loop; it is always set before it is read. (clang has no such warning.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>

#include <chrono>
#include <cstdio>
#include <optional>
#include <type_traits>
#include <vector>

#include "http/RequestParser.h"

namespace server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using error_code = boost::system::error_code;
using TlsStream = asio::ssl::stream<tcp::socket>;

// After a refusal or a last answer the connection stops sending and reads (and drops) what the
// client still sends for this long, so that the answer is not lost to a reset.
constexpr auto kLingerTime = std::chrono::seconds(1);
// Room offered to the read that waits for a request's first byte; a small request may arrive whole
// in it.
constexpr std::size_t kReadSize = 16 * 1024;
// Constant text, so the asynchronous write can point at it without a copy that has to be kept
// alive.
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr int kHttpRequestTimeout = 408;
constexpr int kHttpHeadersTooLarge = 431;
constexpr int kHttpUnavailable = 503;

// Builds an answer of the HTTP layer itself: Api::Refusal makes it from code and message, then the
// HTTP status and the log note are set over it. The note ends up in the log line only; Serialize
// does not send it.
ApiResponse Refusal(int code, int status, std::string_view msg, std::string_view note) {
    ApiResponse answer = Api::Refusal(code, msg);
    answer.status = status;
    answer.logNote = note;
    return answer;
}

// For refusals that may succeed later. The status 503 also makes Serialize add Retry-After.
ApiResponse Busy(std::string_view note) {
    return Refusal(wire::kServerError, kHttpUnavailable, "the server is busy; try again in a moment", note);
}

// Status line, header fields and body in one piece, so that the answer goes out in one write.
std::string Serialize(const ApiResponse& answer, bool keepAlive, bool withBody) {
    std::string out;
    // The body plus some room for the header fields, so that the string need not grow, and copy
    // itself, while a large body is appended.
    out.reserve(answer.body.size() + 320);
    out += "HTTP/1.1 ";
    out += std::to_string(answer.status);
    out += ' ';
    beast::string_view reason =
        http::obsolete_reason(http::int_to_status(static_cast<unsigned>(answer.status)));
    out.append(reason.data(), reason.size());
    out += "\r\n";
    if (!answer.contentType.empty()) {
        out += "Content-Type: " + answer.contentType + "\r\n";
    }
    // The length is that of the body even when the body is left out, so HEAD reports what GET
    // would send.
    out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    out += "Cache-Control: " + (answer.cacheControl.empty() ? std::string("no-store") : answer.cacheControl) +
           "\r\n";
    if (!answer.contentEncoding.empty()) {
        out += "Content-Encoding: " + answer.contentEncoding + "\r\n";
    }
    if (answer.varyOnEncoding) {
        out += "Vary: Accept-Encoding\r\n";
    }
    if (!answer.contentSecurityPolicy.empty()) {
        // A file of the web site (--web).
        out += "Content-Security-Policy: " + answer.contentSecurityPolicy + "\r\n";
        out += "X-Content-Type-Options: nosniff\r\n";
    } else if (answer.contentType.starts_with("text/html")) {
        // The pay page needs nothing from elsewhere and posts only to this server.
        out += "Content-Security-Policy: default-src 'none'; form-action 'self'; frame-ancestors 'none'\r\n";
        out += "X-Content-Type-Options: nosniff\r\n";
    }
    if (answer.status == kHttpUnavailable) {
        out += "Retry-After: 1\r\n";
    }
    // HTTP/1.1 connections stay open unless one side says otherwise, so only the closing case
    // needs a field.
    if (!keepAlive) {
        out += "Connection: close\r\n";
    }
    out += "\r\n";
    if (withBody) {
        out += answer.body;
    }
    return out;
}

// True for errors the HTTP parser raises about the bytes themselves; bad_target serves only to get
// hold of its error category. The two exceptions mean that the client stopped sending, before or
// within a message, so they lead to a close and not to an answer.
bool IsParseError(const error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_target).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

// One connection, written once for plain sockets and TLS streams. Each asynchronous operation
// captures a shared_ptr from Self, so the object lives until its last handler has run, even after
// Close. A handler must therefore check for kClosed before it uses the socket again. Calls from
// outside are posted to the stream's executor, where the handlers run too.
template <class Stream>
class Connection final : public TableEntry, public std::enable_shared_from_this<Connection<Stream>> {
  public:
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

    Connection(tcp::socket socket, asio::ssl::context* tls, ConnectionContext& context, ConnectionRole role,
               std::string address, ApiResponse refusal)
        : stream_(MakeStream(std::move(socket), tls)),
          timer_(stream_.get_executor()),
          context_(context),
          role_(role),
          address_(std::move(address)),
          refusal_(std::move(refusal)),
          hold_(context.inFlight) {}

    void Start() {
        error_code ignored;
        // An answer goes out in one write, so there is nothing to gain from letting TCP hold back
        // its last small segment.
        Lowest().set_option(tcp::no_delay(true), ignored);
        started_ = Clock::now();
        requestStart_ = started_;
        if constexpr (kTls) {
            phase_ = Phase::kHandshake;
            Arm(started_ + HandshakeDeadline());
            // A failed or late handshake ends in a close without an answer, since there is no TLS
            // session to send one over.
            stream_.async_handshake(asio::ssl::stream_base::server, [self = Self()](const error_code& ec) {
                self->Disarm();
                if (self->GoesOn(ec)) {
                    self->AfterHandshake();
                }
            });
        } else {
            AfterHandshake();
        }
    }

    // The phase is looked at inside the posted handler, not by the caller: a first byte may arrive
    // between the call and its turn, and a request that has begun must not be cut off.
    void CloseIfIdle() override {
        asio::post(stream_.get_executor(), [self = Self()] {
            if (self->phase_ == Phase::kIdle) {
                self->Close();
            }
        });
    }

    void Stopping() override {
        // A request whose headers are not all there has not started: the client may send it
        // again elsewhere. One whose body is being read, or that is being handled, is finished.
        asio::post(stream_.get_executor(), [self = Self()] {
            if (self->phase_ == Phase::kHeader) {
                self->context_.metrics.CountRefusal(RefusedBy::kStopping);
            }
            if (self->phase_ == Phase::kIdle || self->phase_ == Phase::kHandshake ||
                self->phase_ == Phase::kHeader) {
                self->Close();
            }
        });
    }

    void ForceClose() override {
        asio::post(stream_.get_executor(), [self = Self()] { self->Close(); });
    }

  private:
    // kWriting covers the answer and also the 100 Continue line, so Stopping interrupts neither.
    // kClosed is final: only Close sets it, and no step leaves it.
    enum class Phase { kHandshake, kIdle, kHeader, kBody, kHandling, kWriting, kLinger, kClosed };

    static Stream MakeStream(tcp::socket socket, asio::ssl::context* tls) {
        if constexpr (kTls) {
            return Stream(std::move(socket), *tls);
        } else {
            static_cast<void>(tls);
            return socket;
        }
    }

    std::shared_ptr<Connection> Self() { return this->shared_from_this(); }
    tcp::socket& Lowest() { return beast::get_lowest_layer(stream_); }

    // A refused client gets one second, because its handshake serves only to deliver the refusal.
    HttpLimits::Duration HandshakeDeadline() const {
        return role_ == ConnectionRole::kRefused
                   ? std::chrono::duration_cast<HttpLimits::Duration>(kLingerTime)
                   : context_.limits.headerDeadline;
    }

    // The deadline of the operation that follows: when it passes, the socket's operations are
    // cancelled and the handler sees timedOut_. It is a point in time, never moved by a byte.
    void Arm(Clock::time_point deadline) {
        // The generation marks the operation a wait belongs to. A timer that has already expired
        // may have its handler queued when Disarm cancels it, and that handler sees no error; the
        // number is what stops it. If Arm makes it 5 and Disarm 6, the late handler still carries
        // 5 and returns without cancelling the next operation.
        ++generation_;
        timedOut_ = false;
        timer_.expires_at(deadline);
        timer_.async_wait([self = Self(), generation = generation_](const error_code& ec) {
            if (ec || generation != self->generation_ || self->phase_ == Phase::kClosed) {
                return;
            }
            self->timedOut_ = true;
            error_code ignored;
            self->Lowest().cancel(ignored);
        });
    }

    // Leaves timedOut_ alone, so a handler can call this first and still ask whether its deadline
    // passed.
    void Disarm() {
        ++generation_;
        timer_.cancel();
    }

    // After an operation ends: false when the connection is done with (closed already, or closed
    // now because the operation failed), true when it goes on.
    bool GoesOn(const error_code& ec) {
        if (phase_ == Phase::kClosed) {
            return false;
        }
        if (ec) {
            Close();
            return false;
        }
        return true;
    }

    void AfterHandshake() {
        // A refused client is answered without reading a request. For the others the time counts
        // from started_, so with a limit of 10 s a handshake of 4 s leaves 6 s for the headers.
        if (role_ == ConnectionRole::kRefused) {
            keepAlive_ = false;
            Respond(refusal_);
            return;
        }
        // Until its first byte the connection holds no request: it waits as an idle one does, for
        // no longer than its headers may take.
        WaitForRequest(started_ + context_.limits.headerDeadline, started_);
    }

    // The next request on a kept-alive connection: at once when pipelined bytes wait in the
    // buffer, otherwise after the first byte arrives within the idle time-out.
    void ReadRequest() {
        // The state of the last request is cleared first, so that a header that cannot be read is
        // counted under "other" and not under the previous route. buffer_ is kept, as it may hold
        // the start of the next request.
        parser_.reset();
        hold_.Reset();
        route_ = RouteInfo{"other", false};
        head_ = false;
        if (buffer_.size() > 0) {
            requestStart_ = Clock::now();
            ReadHeader(requestStart_ + context_.limits.headerDeadline);
            return;
        }
        WaitForRequest(Clock::now() + context_.limits.idleTimeout, std::nullopt);
    }

    // Waits, idle, for a request's first byte until `idleDeadline`; the headers' deadline then
    // counts from `headersFrom`, or from that first byte.
    void WaitForRequest(Clock::time_point idleDeadline, std::optional<Clock::time_point> headersFrom) {
        phase_ = Phase::kIdle;
        if (role_ != ConnectionRole::kRefused) {
            context_.table.SetIdle(this, true);
        }
        // phase_ is already kIdle here, so Close also takes back the idle mark just set.
        if (context_.stopping.load()) {
            Close();
            return;
        }
        Arm(idleDeadline);
        // The bytes land in buffer_, where the header parser finds them. When the idle deadline
        // passes, the read is cancelled and the connection closes without an answer.
        stream_.async_read_some(buffer_.prepare(kReadSize),
                                [self = Self(), headersFrom](const error_code& ec, std::size_t n) {
                                    self->Disarm();
                                    self->buffer_.commit(n);
                                    if (self->role_ != ConnectionRole::kRefused) {
                                        self->context_.table.SetIdle(self.get(), false);
                                    }
                                    if (self->phase_ != Phase::kIdle) {
                                        return;
                                    }
                                    if (ec || n == 0) {
                                        self->Close();
                                        return;
                                    }
                                    self->requestStart_ = Clock::now();
                                    // With a limit of 10 s, a new connection whose first byte
                                    // comes after 7 s has 3 s left, because headersFrom is its
                                    // start; on a kept-alive one the 10 s begin with that byte.
                                    self->ReadHeader(headersFrom.value_or(self->requestStart_) +
                                                     self->context_.limits.headerDeadline);
                                });
    }

    void ReadHeader(Clock::time_point deadline) {
        phase_ = Phase::kHeader;
        // A Beast parser reads a single message, so each request gets a new one.
        parser_.emplace(context_.limits, hold_);
        Arm(deadline);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = Self()](const error_code& ec, std::size_t) {
                                    self->Disarm();
                                    self->OnHeader(ec);
                                });
    }

    void OnHeader(const error_code& ec) {
        if (phase_ == Phase::kClosed) {
            return;
        }
        if (ec) {
            // The timer is asked about first: a read it cancelled ends with an ordinary abort
            // error, which RefuseUnreadable would turn into a silent close instead of a 408.
            if (timedOut_) {
                Refuse(RefusedBy::kHeaderDeadline,
                       Refusal(wire::kBadRequest, kHttpRequestTimeout,
                               "the request's headers did not arrive in time", "headers too slow"));
            } else if (ec == http::error::header_limit) {
                Refuse(parser_->TooManyFields() ? RefusedBy::kHeaderCount : RefusedBy::kHeaderSize,
                       parser_->TooManyFields()
                           ? Refusal(wire::kBadRequest, kHttpHeadersTooLarge,
                                     "the request has too many header fields", "too many header fields")
                           : Refusal(wire::kBadRequest, kHttpHeadersTooLarge,
                                     "the request's headers are too long", "headers too long"));
            } else {
                RefuseUnreadable(ec, "malformed request");
            }
            return;
        }
        route_ = Api::Describe(parser_->Method(), parser_->Target());
        head_ = parser_->Method() == "HEAD";
        boost::optional<std::uint64_t> length = parser_->content_length();
        // Without a length, or with a length of zero, there is no size to reserve in advance, so
        // the request goes straight to ReadBody.
        if (length && *length > 0) {
            Reserve(static_cast<std::size_t>(*length), Clock::now() + context_.limits.inFlightWait);
        } else {
            ReadBody();
        }
    }

    // Takes the room of a body of known length before any of it is read; waits a little for room
    // when the bytes in flight are at their cap.
    void Reserve(std::size_t length, Clock::time_point until) {
        if (phase_ == Phase::kClosed) {
            return;
        }
        if (hold_.GrowTo(length)) {
            // The 100 Continue line is sent only once the room is held, so a client that waits for
            // it does not send a body there is no room for.
            if (parser_->ExpectsContinue()) {
                phase_ = Phase::kWriting;
                Arm(Clock::now() + context_.limits.bodyDeadline);
                asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                                  [self = Self()](const error_code& ec, std::size_t) {
                                      self->Disarm();
                                      if (self->GoesOn(ec)) {
                                          self->ReadBody();
                                      }
                                  });
                return;
            }
            ReadBody();
            return;
        }
        // With a wait of zero, `until` has already been reached and the first failed try is
        // refused. The steps of 20 ms below give about 100 tries in a wait of 2 s.
        if (Clock::now() >= until || context_.stopping.load()) {
            Refuse(RefusedBy::kBytesInFlight, Busy("bytes in flight at their cap"));
            return;
        }
        // The timer now serves the retry, so a deadline handler left over from before is made
        // stale. The retry ignores its error code: when Close cancels the timer, Reserve runs once
        // more and stops at kClosed.
        ++generation_;
        timer_.expires_after(std::chrono::milliseconds(20));
        timer_.async_wait(
            [self = Self(), length, until](const error_code&) { self->Reserve(length, until); });
    }

    void ReadBody() {
        // A request without a body is complete after its header and needs no further read.
        if (parser_->is_done()) {
            Dispatch();
            return;
        }
        phase_ = Phase::kBody;
        Arm(Clock::now() + context_.limits.bodyDeadline);
        http::async_read(stream_, buffer_, *parser_, [self = Self()](const error_code& ec, std::size_t) {
            self->Disarm();
            self->OnBody(ec);
        });
    }

    void OnBody(const error_code& ec) {
        if (phase_ == Phase::kClosed) {
            return;
        }
        if (!ec) {
            Dispatch();
        } else if (timedOut_) {
            Refuse(RefusedBy::kBodyDeadline,
                   Refusal(wire::kBadRequest, kHttpRequestTimeout,
                           "the request's body did not arrive in time", "body too slow"));
        } else if (ec == http::error::body_limit && parser_->NoRoomInFlight()) {
            // body_limit has two causes here. When the parser found no room in flight, the client
            // may try again, hence the 503; a body over its own limit goes on to RefuseUnreadable.
            Refuse(RefusedBy::kBytesInFlight, Busy("bytes in flight at their cap"));
        } else {
            RefuseUnreadable(ec, "malformed body");
        }
    }

    // A read that failed otherwise than by a deadline: a body over its limit, bytes that are not
    // HTTP (answered, then closed), or a connection gone (closed).
    void RefuseUnreadable(const error_code& ec, std::string_view malformedNote) {
        if (ec == http::error::body_limit) {
            ApiResponse answer = Api::ForHttpStatus(wire::kHttpTooLarge);
            answer.logNote = "body over the limit";
            Refuse(RefusedBy::kBodySize, answer);
        } else if (IsParseError(ec)) {
            ApiResponse answer = Api::ForHttpStatus(wire::kHttpBadRequest);
            answer.logNote = malformedNote;
            Refuse(RefusedBy::kMalformed, answer);
        } else {
            Close();
        }
    }

    // The whole request is read: it goes to a worker, never handled on the event loop.
    void Dispatch() {
        // No deadline runs in this phase, as the timer was disarmed when the last read ended. The
        // time a worker takes is not limited here.
        phase_ = Phase::kHandling;
        keepAlive_ = parser_->keep_alive();
        if (role_ == ConnectionRole::kMetrics) {
            std::string_view target = parser_->Target();
            // The query is cut off before the comparison, so /metrics?x=1 matches too. Without a
            // question mark find gives npos, and substr keeps the whole target.
            if ((parser_->Method() == "GET" || head_) && target.substr(0, target.find('?')) == "/metrics") {
                ApiResponse answer;
                answer.contentType = Metrics::kContentType;
                answer.body = context_.metrics.Text();
                Respond(std::move(answer));
            } else {
                Respond(Api::ForHttpStatus(wire::kHttpNotFound));
            }
            return;
        }
        // The request takes the body and the other parts out of the parser, so the worker has no
        // need to touch parser_.
        auto request = std::make_shared<ApiRequest>(ApiRequest{parser_->Method(), parser_->Target(),
                                                               parser_->ContentType(), parser_->TakeBody(),
                                                               address_, parser_->AcceptEncoding()});
        // Password hashing is slow by design, so these routes have a pool of their own and a rush
        // of log-ins does not fill the queue of the other requests.
        WorkerPool& pool = route_.hashesPassword ? context_.hashWorkers : context_.workers;
        // Only Handle runs on the worker's thread. If the connection was closed in the meantime,
        // Respond finds kClosed and drops the answer.
        bool queued = pool.TryPost([self = Self(), request] {
            ApiResponse answer = self->context_.api.Handle(*request);
            asio::post(self->stream_.get_executor(),
                       [self, answer = std::move(answer)]() mutable { self->Respond(std::move(answer)); });
        });
        if (!queued) {
            // Counted here and not through Refuse: the request was read in full, so the connection
            // may stay open after the 503.
            context_.metrics.CountRefusal(RefusedBy::kQueueFull);
            Respond(Busy("workers' queue full"));
        }
    }

    // A refusal of the layer itself: counted, answered, and the connection closes after it.
    void Refuse(RefusedBy reason, ApiResponse answer) {
        context_.metrics.CountRefusal(reason);
        // Part of the request may still be unread, and its bytes could be mistaken for the next
        // request, so the connection cannot be used again.
        keepAlive_ = false;
        Respond(std::move(answer));
    }

    void Respond(ApiResponse answer) {
        if (phase_ == Phase::kClosed) {
            return;
        }
        if (answer.storageFailed) {
            context_.metrics.CountDatabaseError();
        }
        // Decided once and passed on, so that the Connection field and the path AfterWrite takes
        // agree even when a stop begins during the write. WaitForRequest then notices the stop.
        bool keep = keepAlive_ && !context_.stopping.load();
        // Kept in a member because the asynchronous write refers to these bytes until it is done.
        out_ = Serialize(answer, keep, !head_);
        status_ = answer.status;
        note_ = std::move(answer.logNote);
        // Frees the answer's own copy of the body, so that only out_ holds it during a slow write.
        answer = ApiResponse{};
        phase_ = Phase::kWriting;
        // A refused connection's client gets a moment to take its answer, no more.
        Arm(Clock::now() + (role_ == ConnectionRole::kRefused
                                ? std::chrono::duration_cast<HttpLimits::Duration>(kLingerTime)
                                : context_.limits.bodyDeadline));
        asio::async_write(stream_, asio::buffer(out_),
                          [self = Self(), keep](const error_code& ec, std::size_t) {
                              self->Disarm();
                              self->AfterWrite(ec, keep);
                          });
    }

    void AfterWrite(const error_code& ec, bool keep) {
        if (role_ != ConnectionRole::kRefused) {
            // Comes before ReadRequest, which resets the parser that method and target are read
            // from. A request whose answer could not be written is logged as well.
            LogRequest();
        }
        // Swapping gives the memory back, where clear would keep it for as long as the connection
        // idles.
        std::string().swap(out_);
        hold_.Reset();
        if (phase_ == Phase::kClosed) {
            return;
        }
        if (ec) {
            Close();
        } else if (keep) {
            ReadRequest();
        } else {
            Linger();
        }
    }

    // Writes one line such as "GET /metrics 200 12.3ms", followed by the note in parentheses if
    // there is one. The time runs from requestStart_ to the end of the write, so it includes
    // waiting for room and for a worker. Only public connections go into the request metrics.
    void LogRequest() {
        double seconds = std::chrono::duration<double>(Clock::now() - requestStart_).count();
        if (role_ == ConnectionRole::kPublic) {
            context_.metrics.CountRequest(route_.name, status_, seconds);
        }
        // A request refused before its header was understood may have no method or target; a dash
        // then keeps the fields of the line in place.
        std::string method = parser_ && !parser_->Method().empty() ? Log::Printable(parser_->Method()) : "-";
        std::string path = "-";
        if (parser_ && !parser_->Target().empty()) {
            std::string_view target = parser_->Target();
            // The query is left out, so values passed in it do not reach the log.
            path = Log::Printable(target.substr(0, target.find('?')));
        }
        char duration[32];
        std::snprintf(duration, sizeof duration, "%.1fms", seconds * 1000.0);
        std::string line = method + " " + path + " " + std::to_string(status_) + " " + duration;
        if (!note_.empty()) {
            line += " (" + Log::Printable(note_) + ")";
        }
        context_.log.Line(line);
    }

    // Stops sending and drops what the client still sends, for a moment, then closes.
    void Linger() {
        phase_ = Phase::kLinger;
        error_code ignored;
        // Acts on the TCP socket itself, under TLS too, and Drain reads from the same layer, so
        // what still arrives is dropped without being decrypted.
        Lowest().shutdown(tcp::socket::shutdown_send, ignored);
        // Armed once for the whole linger and not again in Drain, so a client that keeps sending
        // cannot stretch it.
        Arm(Clock::now() + kLingerTime);
        drain_.resize(4096);
        Drain();
    }

    // Starts the next read from the handler of the last. The client's end of stream, an error or
    // the cancel at the deadline arrives as ec and ends the loop with Close.
    void Drain() {
        Lowest().async_read_some(asio::buffer(drain_), [self = Self()](const error_code& ec, std::size_t) {
            if (self->phase_ == Phase::kClosed) {
                return;
            }
            if (ec) {
                self->Close();
                return;
            }
            self->Drain();
        });
    }

    // May be called in any phase and more than once; only the first call has an effect. Operations
    // still pending end with an error, and their handlers find kClosed.
    void Close() {
        if (phase_ == Phase::kClosed) {
            return;
        }
        // Noted before phase_ is overwritten, as it decides whether the idle mark has to be taken
        // back.
        bool wasIdle = phase_ == Phase::kIdle;
        phase_ = Phase::kClosed;
        Disarm();
        error_code ignored;
        Lowest().shutdown(tcp::socket::shutdown_both, ignored);
        Lowest().close(ignored);
        hold_.Reset();
        // Launch never enters refused connections in the table, so they are neither removed from
        // it nor reported as closed.
        if (role_ != ConnectionRole::kRefused) {
            if (wasIdle) {
                context_.table.SetIdle(this, false);
            }
            if (role_ == ConnectionRole::kPublic) {
                context_.metrics.ConnectionClosed();
            }
            context_.table.Remove(this, address_);
            context_.closed();
        }
    }

    // Declared before timer_, which is built on this stream's executor.
    Stream stream_;
    asio::steady_timer timer_;
    ConnectionContext& context_;
    const ConnectionRole role_;
    const std::string address_;
    ApiResponse refusal_;
    // parser_ is given a reference to this hold; being declared later, it is destroyed first.
    ByteBudget::Hold hold_;
    // Outlives the single request, as it can hold bytes of the next one that the client sent
    // early.
    beast::flat_buffer buffer_;
    std::optional<RequestParser> parser_;
    std::vector<char> drain_;
    std::string out_;
    std::string note_;
    RouteInfo route_{"other", false};
    Phase phase_ = Phase::kHeader;
    Clock::time_point started_;
    Clock::time_point requestStart_;
    unsigned generation_ = 0;
    int status_ = 0;
    bool timedOut_ = false;
    bool keepAlive_ = false;
    bool head_ = false;
};

template <class Stream>
void Launch(tcp::socket socket, asio::ssl::context* tls, ConnectionContext& context, ConnectionRole role,
            std::string address, ApiResponse refusal) {
    auto connection = std::make_shared<Connection<Stream>>(std::move(socket), tls, context, role,
                                                           std::move(address), std::move(refusal));
    if (role != ConnectionRole::kRefused) {
        // Added before Start, because Start can close the connection at once when the server is
        // stopping, and Close removes the entry.
        context.table.Add(connection);
    }
    connection->Start();
}

}  // namespace

void StartConnection(tcp::socket socket, asio::ssl::context* tls, ConnectionContext& context,
                     ConnectionRole role, std::string address, ApiResponse refusal) {
    // The pointer alone decides between TLS and plain, for refusals as well, so a refused TLS
    // client gets its answer over TLS.
    if (tls != nullptr) {
        Launch<TlsStream>(std::move(socket), tls, context, role, std::move(address), std::move(refusal));
    } else {
        Launch<tcp::socket>(std::move(socket), nullptr, context, role, std::move(address),
                            std::move(refusal));
    }
}

}  // namespace server
