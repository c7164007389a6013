// One connection to PostgreSQL, driven through libpq's asynchronous calls so that every wait on
// the database (connecting, sending, the answer) ends at a deadline. A connection that failed
// mid-exchange or missed a deadline is marked broken and must be dropped: its state is unknown.
#pragma once

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "storage/PostgresOptions.h"
#include "storage/PostgresResult.h"

namespace server {

// A statement parameter: text, or SQL NULL.
using PostgresParam = std::optional<std::string>;

// A statement prepared once per connection, under its slot's name, when first used.
struct PostgresStatement {
    std::size_t slot;
    const char* sql;
};

// One statement of several sent together.
struct PostgresCall {
    const PostgresStatement& statement;
    std::initializer_list<PostgresParam> params;
};

class PostgresConnection {
  public:
    // Connects within options.ConnectTimeout() and sets the statement timeout; throws
    // StorageError when the database cannot be reached in time.
    PostgresConnection(const PostgresOptions& options, std::chrono::milliseconds statementTimeout,
                       std::size_t statementSlots);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs a statement with parameters and waits up to `timeout` for its answer. A refusal of
    // the database throws StorageError and leaves the connection usable; a lost connection or
    // a missed deadline throws StorageError and marks it broken.
    PostgresResult Run(const PostgresStatement& statement, std::initializer_list<PostgresParam> params,
                       std::chrono::milliseconds timeout);
    // The same, unprepared (statements run once, such as the schema's).
    PostgresResult RunOnce(const char* sql, std::initializer_list<PostgresParam> params,
                           std::chrono::milliseconds timeout);
    // Sends the statements together and waits up to `timeout` for all their answers: one round
    // trip, and one transaction (unless they hold BEGIN or COMMIT themselves). Their results, in
    // order; a refusal of any throws StorageError and rolls back all of them.
    std::vector<PostgresResult> RunTogether(std::initializer_list<PostgresCall> calls,
                                            std::chrono::milliseconds timeout);
    // Fixed text of one or more statements without parameters.
    void RunScript(const char* sql, std::chrono::milliseconds timeout);

    // True when the connection can be lent again: open, outside a transaction, not broken, and
    // with nothing unasked-for to read (an idle connection that has something to read was, most
    // likely, ended by the database, which says so before it closes).
    bool Reusable();
    bool InTransaction() const;

  private:
    using Clock = std::chrono::steady_clock;

    void Connect(const PostgresOptions& options);
    PostgresResult Await(std::chrono::milliseconds timeout);
    // Sends what libpq holds, reading meanwhile.
    void Flush(Clock::time_point deadline, std::chrono::milliseconds timeout);
    // The next result (nullptr at the end of one statement's), read as it arrives.
    PGresult* NextResult(Clock::time_point deadline, std::chrono::milliseconds timeout);
    // Waits until the socket is ready for `events` or the deadline; returns the ready events.
    short WaitFor(short events, Clock::time_point deadline, std::chrono::milliseconds timeout);
    [[noreturn]] void Fail(const std::string& what);

    PGconn* conn_ = nullptr;
    std::vector<bool> prepared_;
    bool broken_ = false;
};

}  // namespace server
