#include "storage/PostgresStorage.h"

#include <libpq-fe.h>

#include <array>
#include <initializer_list>
#include <utility>

namespace server {

namespace {

// Serialises schema changes of instances that start at the same time.
constexpr std::int64_t kMigrationLock = 0x53746f636b706f74;

constexpr std::array<std::string_view, 1> kMigrations{
    R"sql(
CREATE TABLE accounts (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  device TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  current_save BIGINT,
  top_up_stamp BIGINT NOT NULL DEFAULT 0);
CREATE TABLE tokens (
  account_id BIGINT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  token_hash TEXT NOT NULL UNIQUE,
  expires_at BIGINT NOT NULL);
CREATE TABLE saves (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  uploaded_at BIGINT NOT NULL,
  data TEXT NOT NULL);
CREATE INDEX saves_by_account ON saves(account_id, id);
CREATE TABLE grants (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  stamp BIGINT NOT NULL,
  coins BIGINT NOT NULL,
  gems BIGINT NOT NULL,
  granted_at BIGINT NOT NULL,
  order_ref TEXT UNIQUE);
CREATE INDEX grants_by_account ON grants(account_id, stamp);
CREATE TABLE login_failures (
  key_hash TEXT PRIMARY KEY,
  window_start BIGINT NOT NULL,
  failures BIGINT NOT NULL);
CREATE INDEX login_failures_by_start ON login_failures(window_start);
)sql",
};

// A statement parameter: text, or SQL NULL.
using Param = std::optional<std::string>;

Param P(std::int64_t value) {
    return std::to_string(value);
}
Param P(std::string_view value) {
    return std::string(value);
}

// One statement's result, cleared when it goes.
class Result {
  public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}

    int Rows() const { return PQntuples(result_); }
    std::string Text(int row, int column) const { return PQgetvalue(result_, row, column); }
    bool IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
    std::int64_t Int(int row, int column) const { return std::stoll(Text(row, column)); }

  private:
    PGresult* result_;
};

Result Run(PGconn* conn, const char* sql, std::initializer_list<Param> params = {}) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const Param& param : params) {
        values.push_back(param ? param->c_str() : nullptr);
    }
    PGresult* raw =
        PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    Result result(raw);
    ExecStatusType status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StorageError(std::string("postgresql: ") + PQerrorMessage(conn));
    }
    return result;
}

// BEGIN ... COMMIT, rolled back unless committed.
class Transaction {
  public:
    explicit Transaction(PGconn* conn) : conn_(conn) { Run(conn_, "BEGIN"); }
    ~Transaction() {
        if (!done_) {
            PQclear(PQexec(conn_, "ROLLBACK"));
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Run(conn_, "COMMIT");
        done_ = true;
    }

  private:
    PGconn* conn_;
    bool done_ = false;
};

}  // namespace

// A connection lent for one operation; a connection found broken afterwards is reset.
class PostgresStorage::Lease {
  public:
    explicit Lease(PostgresStorage& storage) : storage_(storage) {
        std::unique_lock lock(storage_.mutex_);
        storage_.available_.wait(
            lock, [&] { return !storage_.idle_.empty() || storage_.open_ < storage_.maxConnections_; });
        if (!storage_.idle_.empty()) {
            conn_ = storage_.idle_.back();
            storage_.idle_.pop_back();
            return;
        }
        ++storage_.open_;
        lock.unlock();
        try {
            conn_ = storage_.Connect();
        } catch (...) {
            lock.lock();
            --storage_.open_;
            storage_.available_.notify_one();
            throw;
        }
    }
    ~Lease() {
        if (PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) != PQTRANS_IDLE) {
            PQreset(conn_);
        }
        std::lock_guard lock(storage_.mutex_);
        storage_.idle_.push_back(conn_);
        storage_.available_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PGconn* Get() const { return conn_; }

  private:
    PostgresStorage& storage_;
    PGconn* conn_ = nullptr;
};

PostgresStorage::PostgresStorage(std::string conninfo, std::size_t connections)
    : conninfo_(std::move(conninfo)), maxConnections_(connections == 0 ? 1 : connections) {
    Migrate();
}

PostgresStorage::~PostgresStorage() {
    for (PGconn* conn : idle_) {
        PQfinish(conn);
    }
}

PGconn* PostgresStorage::Connect() const {
    PGconn* conn = PQconnectdb(conninfo_.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = conn ? PQerrorMessage(conn) : "out of memory";
        PQfinish(conn);
        throw StorageError("postgresql: cannot connect: " + message);
    }
    // Error texts without the DETAIL lines, which may quote stored values.
    PQsetErrorVerbosity(conn, PQERRORS_TERSE);
    PQclear(PQexec(conn, "SET client_min_messages = warning"));
    return conn;
}

void PostgresStorage::Migrate() {
    Lease lease(*this);
    PGconn* conn = lease.Get();
    Transaction tx(conn);
    Run(conn, "SELECT pg_advisory_xact_lock($1)", {P(kMigrationLock)});
    Run(conn, "CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    Result current = Run(conn, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
    std::int64_t version = current.Int(0, 0);
    if (version > static_cast<std::int64_t>(kMigrations.size())) {
        throw StorageError("postgresql: the database was made by a newer server (schema version " +
                           std::to_string(version) + ")");
    }
    for (auto step = static_cast<std::size_t>(version); step < kMigrations.size(); ++step) {
        // A schema step is fixed text without parameters: several statements in one call.
        PGresult* result = PQexec(conn, std::string(kMigrations[step]).c_str());
        bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!ok) {
            throw StorageError(std::string("postgresql: schema step failed: ") + PQerrorMessage(conn));
        }
    }
    if (static_cast<std::size_t>(version) < kMigrations.size()) {
        Run(conn, "DELETE FROM schema_version");
        Run(conn, "INSERT INTO schema_version (version) VALUES ($1)",
            {P(static_cast<std::int64_t>(kMigrations.size()))});
    }
    tx.Commit();
}

bool PostgresStorage::Ping() {
    try {
        Lease lease(*this);
        return Run(lease.Get(), "SELECT 1").Rows() == 1;
    } catch (const StorageError&) {
        return false;
    }
}

std::optional<std::int64_t> PostgresStorage::CreateAccount(const NewAccount& account) {
    Lease lease(*this);
    Result result =
        Run(lease.Get(),
            "INSERT INTO accounts (email, password_hash, device, created_at) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT (email) DO NOTHING RETURNING id",
            {P(account.email), P(account.passwordHash), P(account.device), P(account.createdAt)});
    if (result.Rows() == 0) {
        return std::nullopt;
    }
    return result.Int(0, 0);
}

std::optional<AccountRecord> PostgresStorage::FindAccount(std::string_view email) {
    Lease lease(*this);
    Result result =
        Run(lease.Get(), "SELECT id, email, password_hash FROM accounts WHERE email = $1", {P(email)});
    if (result.Rows() == 0) {
        return std::nullopt;
    }
    return AccountRecord{result.Int(0, 0), result.Text(0, 1), result.Text(0, 2)};
}

bool PostgresStorage::AccountExists(std::int64_t accountId) {
    Lease lease(*this);
    return Run(lease.Get(), "SELECT 1 FROM accounts WHERE id = $1", {P(accountId)}).Rows() == 1;
}

void PostgresStorage::DeleteAccount(std::int64_t accountId) {
    Lease lease(*this);
    Transaction tx(lease.Get());
    for (const char* sql :
         {"DELETE FROM tokens WHERE account_id = $1", "DELETE FROM saves WHERE account_id = $1",
          "DELETE FROM grants WHERE account_id = $1", "DELETE FROM accounts WHERE id = $1"}) {
        Run(lease.Get(), sql, {P(accountId)});
    }
    tx.Commit();
}

void PostgresStorage::ReplaceToken(std::int64_t accountId, std::string_view tokenHash,
                                   std::int64_t expiresAt) {
    Lease lease(*this);
    Run(lease.Get(),
        "INSERT INTO tokens (account_id, token_hash, expires_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (account_id) DO UPDATE SET token_hash = excluded.token_hash, expires_at = "
        "excluded.expires_at",
        {P(accountId), P(tokenHash), P(expiresAt)});
}

std::optional<TokenRecord> PostgresStorage::FindToken(std::string_view tokenHash) {
    Lease lease(*this);
    Result result =
        Run(lease.Get(), "SELECT account_id, expires_at FROM tokens WHERE token_hash = $1", {P(tokenHash)});
    if (result.Rows() == 0) {
        return std::nullopt;
    }
    return TokenRecord{result.Int(0, 0), result.Int(0, 1)};
}

std::int64_t PostgresStorage::AddSave(std::int64_t accountId, std::string_view data, std::int64_t uploadedAt,
                                      std::size_t keep) {
    Lease lease(*this);
    PGconn* conn = lease.Get();
    Transaction tx(conn);
    // The account row is locked first, so uploads of one account are stored one after the other.
    Result account = Run(conn, "SELECT id FROM accounts WHERE id = $1 FOR UPDATE", {P(accountId)});
    if (account.Rows() == 0) {
        throw StorageError("no account with id " + std::to_string(accountId));
    }
    Result inserted =
        Run(conn, "INSERT INTO saves (account_id, uploaded_at, data) VALUES ($1, $2, $3) RETURNING id",
            {P(accountId), P(uploadedAt), P(data)});
    std::int64_t id = inserted.Int(0, 0);
    Run(conn, "UPDATE accounts SET current_save = $1 WHERE id = $2", {P(id), P(accountId)});
    Run(conn,
        "DELETE FROM saves WHERE account_id = $1 AND id NOT IN "
        "(SELECT id FROM saves WHERE account_id = $1 ORDER BY id DESC LIMIT $2) "
        "AND id <> (SELECT current_save FROM accounts WHERE id = $1)",
        {P(accountId), P(static_cast<std::int64_t>(keep))});
    tx.Commit();
    return id;
}

std::optional<CurrentSave> PostgresStorage::FindCurrentSave(std::int64_t accountId) {
    Lease lease(*this);
    Result result = Run(lease.Get(),
                        "SELECT s.data, s.uploaded_at FROM accounts a JOIN saves s ON s.id = a.current_save "
                        "WHERE a.id = $1",
                        {P(accountId)});
    if (result.Rows() == 0) {
        return std::nullopt;
    }
    return CurrentSave{result.Text(0, 0), result.Int(0, 1)};
}

std::vector<SaveRecord> PostgresStorage::ListSaves(std::int64_t accountId) {
    Lease lease(*this);
    Result result = Run(lease.Get(),
                        "SELECT s.id, s.uploaded_at, OCTET_LENGTH(s.data), "
                        "CASE WHEN s.id = a.current_save THEN 1 ELSE 0 END "
                        "FROM saves s JOIN accounts a ON a.id = s.account_id WHERE s.account_id = $1 "
                        "ORDER BY s.id DESC",
                        {P(accountId)});
    std::vector<SaveRecord> saves;
    for (int row = 0; row < result.Rows(); ++row) {
        saves.push_back(SaveRecord{result.Int(row, 0), result.Int(row, 1),
                                   static_cast<std::size_t>(result.Int(row, 2)), result.Int(row, 3) != 0});
    }
    return saves;
}

bool PostgresStorage::MakeSaveCurrent(std::int64_t accountId, std::int64_t saveId) {
    Lease lease(*this);
    Result result = Run(lease.Get(),
                        "UPDATE accounts SET current_save = $1 WHERE id = $2 AND EXISTS "
                        "(SELECT 1 FROM saves WHERE id = $1 AND account_id = $2) RETURNING id",
                        {P(saveId), P(accountId)});
    return result.Rows() == 1;
}

std::optional<std::int64_t> PostgresStorage::AddGrant(std::int64_t accountId, std::int64_t coins,
                                                      std::int64_t gems, std::int64_t now,
                                                      std::string_view orderRef) {
    Lease lease(*this);
    PGconn* conn = lease.Get();
    Transaction tx(conn);
    // Updating the account row takes its lock until commit: the next stamp of this account is
    // only handed out once this top-up is visible.
    Result bump = Run(conn,
                      "UPDATE accounts SET top_up_stamp = GREATEST(top_up_stamp + 1, $1) WHERE id = $2 "
                      "RETURNING top_up_stamp",
                      {P(now), P(accountId)});
    if (bump.Rows() == 0) {
        throw StorageError("no account with id " + std::to_string(accountId));
    }
    std::int64_t stamp = bump.Int(0, 0);
    Result inserted =
        Run(conn,
            "INSERT INTO grants (account_id, stamp, coins, gems, granted_at, order_ref) "
            "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (order_ref) DO NOTHING RETURNING id",
            {P(accountId), P(stamp), P(coins), P(gems), P(now), orderRef.empty() ? Param() : P(orderRef)});
    if (inserted.Rows() == 0) {
        return std::nullopt;  // the transaction rolls back, the stamp with it
    }
    tx.Commit();
    return stamp;
}

std::vector<GrantRecord> PostgresStorage::GrantsAfter(std::int64_t accountId, std::int64_t after,
                                                      std::size_t limit) {
    Lease lease(*this);
    Result result = Run(lease.Get(),
                        "SELECT stamp, coins, gems FROM grants WHERE account_id = $1 AND stamp > $2 "
                        "ORDER BY stamp LIMIT $3",
                        {P(accountId), P(after), P(static_cast<std::int64_t>(limit))});
    std::vector<GrantRecord> grants;
    for (int row = 0; row < result.Rows(); ++row) {
        grants.push_back(GrantRecord{result.Int(row, 0), result.Int(row, 1), result.Int(row, 2)});
    }
    return grants;
}

std::int64_t PostgresStorage::CountFailures(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    Lease lease(*this);
    Result result =
        Run(lease.Get(), "SELECT failures FROM login_failures WHERE key_hash = $1 AND window_start > $2",
            {P(key), P(now - windowMs)});
    return result.Rows() == 0 ? 0 : result.Int(0, 0);
}

std::int64_t PostgresStorage::AddFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    Lease lease(*this);
    PGconn* conn = lease.Get();
    // A window that has run out starts again at one. The row lock of the upsert orders attempts
    // on one key, so each gets a count of its own.
    Result added = Run(
        conn,
        "INSERT INTO login_failures (key_hash, window_start, failures) VALUES ($1, $2, 1) "
        "ON CONFLICT (key_hash) DO UPDATE SET "
        "failures = CASE WHEN login_failures.window_start <= $3 THEN 1 ELSE login_failures.failures + 1 END, "
        "window_start = CASE WHEN login_failures.window_start <= $3 THEN $2 ELSE login_failures.window_start "
        "END RETURNING failures",
        {P(key), P(now), P(now - windowMs)});
    if (added.Rows() != 1) {
        throw StorageError("postgresql: counting a failed log-in returned no count");
    }
    std::int64_t count = added.Int(0, 0);
    // Housekeeping of old windows; rows another instance is touching are left for later.
    Run(conn,
        "DELETE FROM login_failures WHERE key_hash IN (SELECT key_hash FROM login_failures "
        "WHERE window_start <= $1 FOR UPDATE SKIP LOCKED)",
        {P(now - windowMs)});
    return count;
}

void PostgresStorage::RemoveFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    Lease lease(*this);
    Run(lease.Get(),
        "UPDATE login_failures SET failures = failures - 1 "
        "WHERE key_hash = $1 AND window_start > $2 AND failures > 0",
        {P(key), P(now - windowMs)});
}

void PostgresStorage::ClearFailures(std::string_view key) {
    Lease lease(*this);
    Run(lease.Get(), "DELETE FROM login_failures WHERE key_hash = $1", {P(key)});
}

}  // namespace server
