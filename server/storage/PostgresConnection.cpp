/*
 * Runs SQL over one libpq connection without blocking inside libpq. The Run methods queue a
 * command, then Flush pushes it out and NextResult collects the answers, both waiting through
 * WaitFor against a shared deadline. Answers are read to their end before an error is thrown,
 * because libpq takes no new command until then. Fail marks the connection broken for good, while
 * a refusal by the database is thrown without that mark, so the connection can go on. prepared_
 * remembers which slots this session already knows.
 */
#include "storage/PostgresConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>

#include "storage/Storage.h"

namespace server {

namespace {

// libpq's messages end with a line break; the log adds its own.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.empty() ? "unknown failure" : text;
}

// Slot 3 becomes stockpot_3. Prepared names belong to one database session, so several connections
// can use the same ones.
std::string SlotName(std::size_t slot) {
    return "stockpot_" + std::to_string(slot);
}

// The returned pointers borrow the text in params, which must live until the libpq send call has
// copied it. A null pointer stands for SQL NULL; an empty string keeps a real pointer and so stays
// an empty text.
std::vector<const char*> Values(std::initializer_list<PostgresParam> params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const PostgresParam& param : params) {
        values.push_back(param ? param->c_str() : nullptr);
    }
    return values;
}

}  // namespace

PostgresConnection::PostgresConnection(const PostgresOptions& options,
                                       std::chrono::milliseconds statementTimeout, std::size_t statementSlots)
    : prepared_(statementSlots, false) {
    try {
        Connect(options);
        // Error texts without the DETAIL lines, which may quote stored values.
        PQsetErrorVerbosity(conn_, PQERRORS_TERSE);
        std::string setup = "SET client_min_messages = warning";
        if (options.SetsStatementTimeout()) {
            setup += "; SET statement_timeout = " + std::to_string(statementTimeout.count());
        }
        // A connect timeout of 0 means no limit while connecting, but RunScript turns its timeout
        // into a deadline, and 0 would expire at once. The statement timeout is used in that case.
        RunScript(setup.c_str(),
                  options.ConnectTimeout().count() > 0 ? options.ConnectTimeout() : statementTimeout);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        // PQfinish accepts the null that conn_ still holds if Connect failed before it got a
        // handle.
        PQfinish(conn_);
        throw;
    }
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

// Starts a non-blocking connect and drives it with PQconnectPoll until libpq reports success,
// failure or the deadline passes. conn_ is set as soon as the handle exists, so the constructor
// can close a half-open connection.
void PostgresConnection::Connect(const PostgresOptions& options) {
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    // The arrays point into the strings held by options, which must stay unchanged until
    // PQconnectStartParams returns.
    for (const auto& [keyword, value] : options.Parameters()) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    // libpq finds the end of the arrays by a null keyword.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    std::chrono::milliseconds timeout = options.ConnectTimeout();
    std::optional<Clock::time_point> deadline;
    if (timeout.count() > 0) {
        deadline = Clock::now() + timeout;
    }
    conn_ = PQconnectStartParams(keywords.data(), values.data(), 0);
    if (!conn_) {
        throw StorageError("postgresql: cannot connect: out of memory");
    }
    // libpq asks callers to begin as if the last poll had answered "writing", so the first wait is
    // for a writable socket.
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    if (PQstatus(conn_) == CONNECTION_BAD) {
        status = PGRES_POLLING_FAILED;
    }
    while (status != PGRES_POLLING_OK) {
        if (status == PGRES_POLLING_FAILED) {
            throw StorageError("postgresql: cannot connect: " + Trimmed(PQerrorMessage(conn_)));
        }
        // The socket is asked for anew in each round, since libpq may move to another one while
        // connecting, for instance when it tries the next address of a host.
        pollfd ready{PQsocket(conn_), static_cast<short>(status == PGRES_POLLING_READING ? POLLIN : POLLOUT),
                     0};
        for (;;) {
            int wait = -1;
            if (deadline) {
                // Rounding up keeps a remainder of 0.4 ms from becoming a wait of 0 and a
                // premature timeout. Without a deadline wait stays -1, which lets poll wait
                // without limit.
                auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
                wait = left < 0 ? 0 : static_cast<int>(left);
            }
            int polled = poll(&ready, 1, wait);
            if (polled > 0) {
                break;
            }
            if (polled == 0) {
                throw StorageError("postgresql: cannot connect: no answer within " +
                                   std::to_string(timeout.count()) + " ms");
            }
            // A signal merely repeats the loop; the time left is computed again, so signals do not
            // extend the deadline.
            if (errno != EINTR) {
                throw StorageError("postgresql: cannot connect: cannot wait for the socket");
            }
        }
        status = PQconnectPoll(conn_);
    }
    // Sending never blocks: a large statement to a database that stopped reading would
    // otherwise hold the thread past every deadline.
    if (PQsetnonblocking(conn_, 1) != 0) {
        throw StorageError("postgresql: cannot connect: " + Trimmed(PQerrorMessage(conn_)));
    }
}

// Prepares the statement on its first use here, then executes it by name. Preparing and executing
// each get the full timeout, so a first use may take up to twice as long as a later one.
PostgresResult PostgresConnection::Run(const PostgresStatement& statement,
                                       std::initializer_list<PostgresParam> params,
                                       std::chrono::milliseconds timeout) {
    if (broken_) {
        throw StorageError("postgresql: the connection was lost");
    }
    std::string name = SlotName(statement.slot);
    if (!prepared_.at(statement.slot)) {
        if (PQsendPrepare(conn_, name.c_str(), statement.sql, 0, nullptr) == 0) {
            Fail(Trimmed(PQerrorMessage(conn_)));
        }
        Await(timeout);
        // Set after Await has returned: if the database refuses the statement, Await throws, the
        // slot stays unprepared and the next Run tries again.
        prepared_[statement.slot] = true;
    }
    std::vector<const char*> values = Values(params);
    if (PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                            nullptr, 0) == 0) {
        Fail(Trimmed(PQerrorMessage(conn_)));
    }
    return Await(timeout);
}

// Uses no slot and leaves prepared_ alone. The parameterised libpq call accepts a single SQL
// command; text with several commands has to go through RunScript.
PostgresResult PostgresConnection::RunOnce(const char* sql, std::initializer_list<PostgresParam> params,
                                           std::chrono::milliseconds timeout) {
    if (broken_) {
        throw StorageError("postgresql: the connection was lost");
    }
    std::vector<const char*> values = Values(params);
    if (PQsendQueryParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                          nullptr, 0) == 0) {
        Fail(Trimmed(PQerrorMessage(conn_)));
    }
    return Await(timeout);
}

void PostgresConnection::RunScript(const char* sql, std::chrono::milliseconds timeout) {
    if (broken_) {
        throw StorageError("postgresql: the connection was lost");
    }
    if (PQsendQuery(conn_, sql) == 0) {
        Fail(Trimmed(PQerrorMessage(conn_)));
    }
    Await(timeout);
}

// Reads results until libpq reports the end, keeping the last successful one and the text of the
// first error. If a script's first command succeeds and its second is refused, the call throws the
// second one's error.
PostgresResult PostgresConnection::Await(std::chrono::milliseconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    Flush(deadline, timeout);
    PostgresResult last;
    std::string error;
    while (PGresult* raw = NextResult(deadline, timeout)) {
        PostgresResult result(raw);
        ExecStatusType status = PQresultStatus(raw);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            // Move assignment swaps, so the result kept before passes to the local object and is
            // cleared at the end of this round.
            last = std::move(result);
        } else if (error.empty()) {
            error = Trimmed(PQresultErrorMessage(raw));
        }
    }
    // Checked before the error is thrown: a database that ends the connection may send an error
    // first, and the connection must then count as broken as well.
    if (PQstatus(conn_) != CONNECTION_OK) {
        broken_ = true;
    }
    if (!error.empty()) {
        throw StorageError("postgresql: " + error);
    }
    if (!last) {
        Fail("the database sent no result");
    }
    return last;
}

// Queues the calls in pipeline mode, closes them with a sync point and reads the answers back in
// the order of sending. The returned vector has one result per call; the answers to preparations
// are used up here. A statement not yet prepared may appear once in calls, because its slot is
// marked only when the answers arrive.
std::vector<PostgresResult> PostgresConnection::RunTogether(std::initializer_list<PostgresCall> calls,
                                                            std::chrono::milliseconds timeout) {
    if (broken_) {
        throw StorageError("postgresql: the connection was lost");
    }
    // In pipeline mode the statements up to the sync point form one implicit transaction.
    if (PQenterPipelineMode(conn_) == 0) {
        Fail(Trimmed(PQerrorMessage(conn_)));
    }
    struct Sent {
        std::size_t slot;
        bool preparing;
    };
    // Records what was queued, so that answers can be matched to it. Two calls whose statements
    // are both new give four entries: prepare, run, prepare, run.
    std::vector<Sent> sent;
    for (const PostgresCall& call : calls) {
        std::string name = SlotName(call.statement.slot);
        if (!prepared_.at(call.statement.slot)) {
            if (PQsendPrepare(conn_, name.c_str(), call.statement.sql, 0, nullptr) == 0) {
                Fail(Trimmed(PQerrorMessage(conn_)));
            }
            sent.push_back({call.statement.slot, true});
        }
        std::vector<const char*> values = Values(call.params);
        if (PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                nullptr, 0) == 0) {
            Fail(Trimmed(PQerrorMessage(conn_)));
        }
        sent.push_back({call.statement.slot, false});
    }
    // The sync point ends the implicit transaction and makes the database answer; after a refusal
    // it is also where the database resumes normal work.
    if (PQpipelineSync(conn_) == 0) {
        Fail(Trimmed(PQerrorMessage(conn_)));
    }
    // One deadline covers sending and reading for the whole batch, however many calls it holds.
    Clock::time_point deadline = Clock::now() + timeout;
    Flush(deadline, timeout);
    std::vector<PostgresResult> results;
    std::string error;
    for (const Sent& item : sent) {
        PostgresResult kept;
        // In a pipeline a null result ends the answers of one queued command, not of the batch, so
        // this loop runs once for each entry of sent.
        while (PGresult* raw = NextResult(deadline, timeout)) {
            PostgresResult result(raw);
            ExecStatusType status = PQresultStatus(raw);
            if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                kept = std::move(result);
            } else if (error.empty() && status != PGRES_PIPELINE_ABORTED) {
                error = Trimmed(PQresultErrorMessage(raw));
            }
        }
        // kept is filled by a successful answer alone, so a preparation that was refused or
        // aborted leaves its slot to be prepared on the next use.
        if (item.preparing) {
            // A prepared statement outlives the transaction, committed or not.
            prepared_[item.slot] = prepared_[item.slot] || static_cast<bool>(kept);
        } else {
            results.push_back(std::move(kept));
        }
    }
    // The sync result has to be read before pipeline mode can be left; PQexitPipelineMode fails
    // while results are pending.
    for (;;) {
        PGresult* raw = NextResult(deadline, timeout);
        if (!raw) {
            Fail("the database ended the statements without their sync point");
        }
        PostgresResult result(raw);
        if (PQresultStatus(raw) == PGRES_PIPELINE_SYNC) {
            break;
        }
    }
    if (PQexitPipelineMode(conn_) == 0) {
        Fail(Trimmed(PQerrorMessage(conn_)));
    }
    if (PQstatus(conn_) != CONNECTION_OK) {
        broken_ = true;
    }
    // Thrown after pipeline mode has ended, so a refused batch leaves the connection ready for the
    // next statement. It also precedes the check for empty results, which aborted calls leave
    // behind.
    if (!error.empty()) {
        throw StorageError("postgresql: " + error);
    }
    for (const PostgresResult& result : results) {
        if (!result) {
            Fail("the database sent no result");
        }
    }
    return results;
}

// PQflush returns 0 when everything is sent, 1 when data remains and -1 on failure; the loop waits
// and tries again while data remains.
void PostgresConnection::Flush(Clock::time_point deadline, std::chrono::milliseconds timeout) {
    for (;;) {
        int flushed = PQflush(conn_);
        if (flushed == 0) {
            return;
        }
        if (flushed < 0) {
            Fail(Trimmed(PQerrorMessage(conn_)));
        }
        // Reading while sending: the database may answer (or refuse) before it has read all.
        short ready = WaitFor(POLLIN | POLLOUT, deadline, timeout);
        // The input goes into libpq's own buffer, where NextResult finds it later. Without this,
        // both sides could stall, each waiting for the other to read.
        if ((ready & POLLIN) != 0 && PQconsumeInput(conn_) == 0) {
            Fail(Trimmed(PQerrorMessage(conn_)));
        }
    }
}

PGresult* PostgresConnection::NextResult(Clock::time_point deadline, std::chrono::milliseconds timeout) {
    while (PQisBusy(conn_) != 0) {
        WaitFor(POLLIN, deadline, timeout);
        if (PQconsumeInput(conn_) == 0) {
            Fail(Trimmed(PQerrorMessage(conn_)));
        }
    }
    // PQgetResult cannot block here because PQisBusy has just returned 0. The caller owns the
    // result and must clear it, which the callers do by wrapping it in a PostgresResult.
    return PQgetResult(conn_);
}

short PostgresConnection::WaitFor(short events, Clock::time_point deadline,
                                  std::chrono::milliseconds timeout) {
    pollfd ready{PQsocket(conn_), events, 0};
    // poll ignores a negative descriptor and would sit out the whole timeout, so a connection
    // without a socket fails right away.
    if (ready.fd < 0) {
        Fail("the connection was lost");
    }
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        int polled = poll(&ready, 1, left < 0 ? 0 : static_cast<int>(left));
        if (polled > 0) {
            // revents may also hold POLLERR or POLLHUP, which poll reports unasked. They are
            // passed on, and the libpq call that follows meets the failure itself.
            return ready.revents;
        }
        if (polled == 0) {
            Fail("no answer from the database within " + std::to_string(timeout.count()) + " ms");
        }
        if (errno != EINTR) {
            Fail("cannot wait for the database's socket");
        }
    }
}

// For failures that leave the exchange in doubt. The mark is set before the throw, so later Run
// calls stop at their first check and Reusable answers false.
void PostgresConnection::Fail(const std::string& what) {
    broken_ = true;
    throw StorageError("postgresql: " + what);
}

bool PostgresConnection::Reusable() {
    if (broken_ || PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) != PQTRANS_IDLE) {
        return false;
    }
    pollfd ready{PQsocket(conn_), POLLIN, 0};
    // A wait of 0 only looks at the socket. Anything but 0 makes the connection unusable: 1 means
    // something is there to read or the peer has closed, -1 that poll failed.
    return poll(&ready, 1, 0) == 0;
}

// A transaction that has failed counts too, since it still needs a ROLLBACK. A lost connection
// reports an unknown status and gives false.
bool PostgresConnection::InTransaction() const {
    PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

}  // namespace server
