/*
 * Implements Storage on PostgreSQL with a pool of connections. A method takes a Lease, which lends
 * it a connection and returns or drops it at the end of the scope, and runs prepared statements
 * through it. Work that needs several statements uses a Transaction or RunTogether. The
 * constructor brings the schema up to date before other methods can be called. Pool state (idle_,
 * open_) is shared between threads and guarded by mutex_, while a lent connection belongs to its
 * lease alone.
 */
#include "storage/PostgresStorage.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace server {

namespace {

// Serialises schema changes of instances that start at the same time.
constexpr std::int64_t kMigrationLock = 0x53746f636b706f74;

// The position is the schema version a step starts from: a database at version 1 gets just the
// step at index 1. New steps go at the end, because a database that has passed a step does not run
// it again and would miss a change made to it.
constexpr std::array<std::string_view, 2> kMigrations{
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
    // Top-ups that deliver a pack.
    "ALTER TABLE grants ADD COLUMN pack TEXT NOT NULL DEFAULT ''",
};

using Param = PostgresParam;

// Parameters travel as text; the database derives their types from the columns and expressions
// they are used with.
Param P(std::int64_t value) {
    return std::to_string(value);
}
Param P(std::string_view value) {
    return std::string(value);
}

// Every statement of the back end, prepared on each connection when first used there.
constexpr PostgresStatement kBegin{0, "BEGIN"};
constexpr PostgresStatement kCommit{1, "COMMIT"};
constexpr PostgresStatement kRollback{2, "ROLLBACK"};
constexpr PostgresStatement kPing{3, "SELECT 1"};
// A taken address inserts nothing and returns no row. The unique constraint decides, so two
// simultaneous sign-ups with one address cannot both succeed.
constexpr PostgresStatement kCreateAccount{
    4,
    "INSERT INTO accounts (email, password_hash, device, created_at) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (email) DO NOTHING RETURNING id"};
constexpr PostgresStatement kFindAccount{5, "SELECT id, email, password_hash FROM accounts WHERE email = $1"};
constexpr PostgresStatement kAccountExists{6, "SELECT 1 FROM accounts WHERE id = $1"};
constexpr PostgresStatement kDeleteTokens{7, "DELETE FROM tokens WHERE account_id = $1"};
constexpr PostgresStatement kDeleteSaves{8, "DELETE FROM saves WHERE account_id = $1"};
constexpr PostgresStatement kDeleteGrants{9, "DELETE FROM grants WHERE account_id = $1"};
constexpr PostgresStatement kDeleteAccount{10, "DELETE FROM accounts WHERE id = $1"};
// account_id is the primary key of tokens, so an account has one token and a new one overwrites
// the old.
constexpr PostgresStatement kReplaceToken{
    11,
    "INSERT INTO tokens (account_id, token_hash, expires_at) VALUES ($1, $2, $3) "
    "ON CONFLICT (account_id) DO UPDATE SET token_hash = excluded.token_hash, expires_at = "
    "excluded.expires_at"};
constexpr PostgresStatement kFindToken{12, "SELECT account_id, expires_at FROM tokens WHERE token_hash = $1"};
// The account row is locked first, so uploads of one account are stored one after the other;
// the new save becomes the current one. No row: no such account.
constexpr PostgresStatement kAddSave{
    13,
    "WITH account AS (SELECT id FROM accounts WHERE id = $1 FOR UPDATE), "
    "saved AS (INSERT INTO saves (account_id, uploaded_at, data) SELECT id, $2, $3 FROM account RETURNING "
    "id) "
    "UPDATE accounts SET current_save = saved.id FROM saved WHERE accounts.id = $1 RETURNING saved.id"};
// Keeps the newest $2 saves and, besides them, the current one. With saves 1 to 6, a limit of 3
// and save 2 current, it deletes 1 and 3. If the account has no current save, the last comparison
// is with NULL and nothing is deleted.
constexpr PostgresStatement kTrimSaves{
    14,
    "DELETE FROM saves WHERE account_id = $1 AND id NOT IN "
    "(SELECT id FROM saves WHERE account_id = $1 ORDER BY id DESC LIMIT $2) "
    "AND id <> (SELECT current_save FROM accounts WHERE id = $1)"};
// The inner join yields no row for an account whose current_save is NULL or names a save that is
// gone.
constexpr PostgresStatement kFindCurrentSave{
    15, "SELECT s.data, s.uploaded_at FROM accounts a JOIN saves s ON s.id = a.current_save WHERE a.id = $1"};
// Returns the size in bytes instead of the data, so a listing does not transfer the saves
// themselves.
constexpr PostgresStatement kListSaves{
    16,
    "SELECT s.id, s.uploaded_at, OCTET_LENGTH(s.data), CASE WHEN s.id = a.current_save THEN 1 ELSE 0 END "
    "FROM saves s JOIN accounts a ON a.id = s.account_id WHERE s.account_id = $1 ORDER BY s.id DESC"};
// $1 is the save and $2 the account, the reverse of MakeSaveCurrent's arguments. The EXISTS test
// keeps an account from pointing at a save of another one.
constexpr PostgresStatement kMakeSaveCurrent{
    17,
    "UPDATE accounts SET current_save = $1 WHERE id = $2 AND EXISTS "
    "(SELECT 1 FROM saves WHERE id = $1 AND account_id = $2) RETURNING id"};
// Stamps of one account keep rising even when the clock stands still or goes back: with a last
// stamp of 1000, a time of 1000 gives 1001 and a time of 5000 gives 5000.
constexpr PostgresStatement kBumpStamp{
    18,
    "UPDATE accounts SET top_up_stamp = GREATEST(top_up_stamp + 1, $1) WHERE id = $2 RETURNING top_up_stamp"};
// The unique order_ref lets one order be granted once. NULLs do not conflict with each other, so
// grants without an order are not limited by it.
constexpr PostgresStatement kInsertGrant{
    19,
    "INSERT INTO grants (account_id, stamp, coins, gems, pack, granted_at, order_ref) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (order_ref) DO NOTHING RETURNING id"};
constexpr PostgresStatement kGrantsAfter{20,
                                         "SELECT stamp, coins, gems, pack FROM grants WHERE account_id = $1 "
                                         "AND stamp > $2 ORDER BY stamp LIMIT $3"};
constexpr PostgresStatement kCountFailures{
    21, "SELECT failures FROM login_failures WHERE key_hash = $1 AND window_start > $2"};
// A window that has run out starts again at one.
constexpr PostgresStatement kAddFailure{
    22,
    "INSERT INTO login_failures (key_hash, window_start, failures) VALUES ($1, $2, 1) "
    "ON CONFLICT (key_hash) DO UPDATE SET "
    "failures = CASE WHEN login_failures.window_start <= $3 THEN 1 ELSE login_failures.failures + 1 END, "
    "window_start = CASE WHEN login_failures.window_start <= $3 THEN $2 ELSE login_failures.window_start "
    "END RETURNING failures"};
// Housekeeping of old windows; rows another instance is touching are left for later.
constexpr PostgresStatement kDropOldFailures{
    23,
    "DELETE FROM login_failures WHERE key_hash IN (SELECT key_hash FROM login_failures "
    "WHERE window_start <= $1 FOR UPDATE SKIP LOCKED)"};
constexpr PostgresStatement kClearFailures{24, "DELETE FROM login_failures WHERE key_hash = $1"};
// Takes one failure back within a running window, and the last condition keeps the count from
// going below zero.
constexpr PostgresStatement kRemoveFailure{25,
                                           "UPDATE login_failures SET failures = failures - 1 WHERE key_hash "
                                           "= $1 AND window_start > $2 AND failures > 0"};
constexpr PostgresStatement kFindSave{26, "SELECT data FROM saves WHERE account_id = $1 AND id = $2"};
// Sizes the prepared flags of a connection, so it must be above the highest slot, now 26. A new
// statement takes slot 27 and raises this to 28. Slots must be distinct: statements sharing one
// would share a prepared name, and the second would run the first one's SQL.
constexpr std::size_t kStatementSlots = 27;

// The server waits this much longer than the database's statement_timeout, so that the
// database's own refusal, which leaves the connection usable, normally comes first.
constexpr std::chrono::milliseconds kAnswerGrace{500};
// The health check's limit on waiting for a connection and for the answer.
constexpr std::chrono::milliseconds kPingTimeout{1000};

}  // namespace

// A connection lent for one operation. Waiting for one ends at a deadline; a connection that
// is unusable afterwards (lost, timed out, left inside a transaction) is dropped, and the next
// lease opens a new one in its place.
class PostgresStorage::Lease {
  public:
    explicit Lease(PostgresStorage& storage)
        : Lease(storage, storage.settings_.leaseTimeout, AnswerTimeout(storage)) {}
    Lease(PostgresStorage& storage, std::chrono::milliseconds wait, std::chrono::milliseconds answer)
        : storage_(storage), answer_(answer) {
        std::vector<std::unique_ptr<PostgresConnection>> stale;  // closed once the lock is released
        {
            std::unique_lock lock(storage_.mutex_);
            // open_ counts idle connections, lent ones and those being opened. The wait ends when
            // one is idle or when there is room to open another.
            bool free = storage_.available_.wait_for(lock, wait, [&] {
                return !storage_.idle_.empty() || storage_.open_ < storage_.settings_.connections;
            });
            if (!free) {
                throw StorageError("postgresql: the database is busy: no connection came free within " +
                                   std::to_string(wait.count()) + " ms");
            }
            // Takes the most recently returned connection first. One that is no longer usable
            // gives up its place in open_, so when the loop runs out there is room for the new
            // connection below.
            while (!storage_.idle_.empty()) {
                std::unique_ptr<PostgresConnection> conn = std::move(storage_.idle_.back());
                storage_.idle_.pop_back();
                if (conn->Reusable()) {
                    conn_ = std::move(conn);
                    return;
                }
                stale.push_back(std::move(conn));
                --storage_.open_;
            }
            // The place is taken while the lock is still held. Opening is slow and happens without
            // the lock, and other leases must already count this connection or the pool could
            // exceed its size.
            ++storage_.open_;
        }
        try {
            conn_ = std::make_unique<PostgresConnection>(
                storage_.options_, storage_.settings_.statementTimeout, kStatementSlots);
        } catch (...) {
            // Gives the reserved place back and wakes a waiter, which may now open a connection
            // itself.
            std::lock_guard lock(storage_.mutex_);
            --storage_.open_;
            storage_.available_.notify_one();
            throw;
        }
    }
    ~Lease() {
        std::unique_ptr<PostgresConnection> dropped;  // closed once the lock is released
        // Asked before the lock is taken, which keeps the locked part short; the lease is still
        // the connection's sole user.
        bool reusable = conn_->Reusable();
        std::lock_guard lock(storage_.mutex_);
        if (reusable) {
            storage_.idle_.push_back(std::move(conn_));
        } else {
            dropped = std::move(conn_);
            --storage_.open_;
        }
        // Needed in both cases: a waiter can use a returned connection as well as the place of a
        // dropped one.
        storage_.available_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    PostgresResult Run(const PostgresStatement& statement, std::initializer_list<Param> params = {}) {
        return conn_->Run(statement, params, answer_);
    }
    PostgresResult RunOnce(const char* sql, std::initializer_list<Param> params = {}) {
        return conn_->RunOnce(sql, params, answer_);
    }
    // A PostgresCall refers to its statement and parameters without owning them, so the list is
    // best written out in the call itself, where its temporaries last until the answer is back.
    std::vector<PostgresResult> RunTogether(std::initializer_list<PostgresCall> calls) {
        return conn_->RunTogether(calls, answer_);
    }
    void RunScript(const char* sql) { conn_->RunScript(sql, answer_); }
    bool InTransaction() const { return conn_->InTransaction(); }

  private:
    // With the default settings this is 5000 + 500 = 5500 ms.
    static std::chrono::milliseconds AnswerTimeout(const PostgresStorage& storage) {
        return storage.settings_.statementTimeout + kAnswerGrace;
    }

    PostgresStorage& storage_;
    std::chrono::milliseconds answer_;
    std::unique_ptr<PostgresConnection> conn_;
};

// BEGIN ... COMMIT, rolled back unless committed.
class PostgresStorage::Transaction {
  public:
    // Must be declared after its lease, so that it is destroyed first: the rollback then runs
    // before the lease checks whether the connection is outside a transaction and can be kept.
    explicit Transaction(Lease& lease) : lease_(lease) { lease_.Run(kBegin); }
    ~Transaction() {
        // InTransaction is false once the connection is lost, and no ROLLBACK is attempted then.
        if (!done_ && lease_.InTransaction()) {
            try {
                lease_.Run(kRollback);
            } catch (const StorageError&) {
                // The connection is broken or still in the transaction: the lease drops it, and
                // the database rolls back when it sees the connection close.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        lease_.Run(kCommit);
        // Set after COMMIT has been answered; if Run throws, the destructor still tries to roll
        // back.
        done_ = true;
    }

  private:
    Lease& lease_;
    bool done_ = false;
};

PostgresStorage::PostgresStorage(std::string_view conninfo, const PostgresSettings& settings)
    : settings_(settings), options_(conninfo, settings) {
    // With a pool size of 0 no lease could succeed, and Migrate on the next line already needs
    // one.
    settings_.connections = std::max<std::size_t>(settings_.connections, 1);
    Migrate();
}

PostgresStorage::~PostgresStorage() = default;

// Runs the missing steps and the version update in one transaction. PostgreSQL rolls back table
// changes too, so a failing step leaves both the schema and the stored version as they were.
void PostgresStorage::Migrate() {
    Lease lease(*this);
    Transaction tx(lease);
    // Taken before the version is read: a second instance waits here until the first has
    // committed, and then sees the new version. The lock ends with the transaction, and the wait
    // for it is bounded by the lease's answer timeout.
    lease.RunOnce("SELECT pg_advisory_xact_lock($1)", {P(kMigrationLock)});
    lease.RunOnce("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    // An empty table gives 0, so a new database runs the steps from the first one.
    PostgresResult current = lease.RunOnce("SELECT COALESCE(MAX(version), 0) FROM schema_version");
    std::int64_t version = current.Int(0, 0);
    if (version > static_cast<std::int64_t>(kMigrations.size())) {
        throw StorageError("postgresql: the database was made by a newer server (schema version " +
                           std::to_string(version) + ")");
    }
    // With a stored version of 1 and two steps, step starts at 1 and the loop runs once.
    for (auto step = static_cast<std::size_t>(version); step < kMigrations.size(); ++step) {
        // A schema step is fixed text without parameters: several statements in one call.
        try {
            lease.RunScript(std::string(kMigrations[step]).c_str());
        } catch (const StorageError& error) {
            throw StorageError(std::string("postgresql: schema step failed: ") + error.what());
        }
    }
    if (static_cast<std::size_t>(version) < kMigrations.size()) {
        // The old row is replaced, so the table holds a single version.
        lease.RunOnce("DELETE FROM schema_version");
        lease.RunOnce("INSERT INTO schema_version (version) VALUES ($1)",
                      {P(static_cast<std::int64_t>(kMigrations.size()))});
    }
    tx.Commit();
}

bool PostgresStorage::Ping() {
    try {
        // Shorter settings still apply; with the defaults both limits are 1000 ms. If the check
        // has to open a new connection, that part is bounded by the connect timeout instead.
        Lease lease(*this, std::min(settings_.leaseTimeout, kPingTimeout),
                    std::min(settings_.statementTimeout + kAnswerGrace, kPingTimeout));
        return lease.Run(kPing).Rows() == 1;
    } catch (const StorageError&) {
        return false;
    }
}

std::optional<std::int64_t> PostgresStorage::CreateAccount(const NewAccount& account) {
    Lease lease(*this);
    PostgresResult result = lease.Run(
        kCreateAccount, {P(account.email), P(account.passwordHash), P(account.device), P(account.createdAt)});
    // No row means the address is already registered, which is reported as nullopt and not as an
    // error.
    if (result.Rows() == 0) {
        return std::nullopt;
    }
    return result.Int(0, 0);
}

std::optional<AccountRecord> PostgresStorage::FindAccount(std::string_view email) {
    Lease lease(*this);
    PostgresResult result = lease.Run(kFindAccount, {P(email)});
    if (result.Rows() == 0) {
        return std::nullopt;
    }
    return AccountRecord{result.Int(0, 0), result.Text(0, 1), result.Text(0, 2)};
}

bool PostgresStorage::AccountExists(std::int64_t accountId) {
    Lease lease(*this);
    return lease.Run(kAccountExists, {P(accountId)}).Rows() == 1;
}

void PostgresStorage::DeleteAccount(std::int64_t accountId) {
    Lease lease(*this);
    Transaction tx(lease);
    // Rows that refer to the account go before the account itself. Other connections see the
    // account whole until the commit and gone after it. An unknown id deletes nothing and is not
    // reported.
    for (const PostgresStatement* statement :
         {&kDeleteTokens, &kDeleteSaves, &kDeleteGrants, &kDeleteAccount}) {
        lease.Run(*statement, {P(accountId)});
    }
    tx.Commit();
}

// The foreign key makes the database refuse a token for an unknown account, which surfaces as
// StorageError.
void PostgresStorage::ReplaceToken(std::int64_t accountId, std::string_view tokenHash,
                                   std::int64_t expiresAt) {
    Lease lease(*this);
    lease.Run(kReplaceToken, {P(accountId), P(tokenHash), P(expiresAt)});
}

// Finds expired tokens too: the query does not look at the time, and the record carries the expiry
// so that the caller can compare it.
std::optional<TokenRecord> PostgresStorage::FindToken(std::string_view tokenHash) {
    Lease lease(*this);
    PostgresResult result = lease.Run(kFindToken, {P(tokenHash)});
    if (result.Rows() == 0) {
        return std::nullopt;
    }
    return TokenRecord{result.Int(0, 0), result.Int(0, 1)};
}

// The trimming sees the new save as current and newest, so it stays even when keep is 0.
std::int64_t PostgresStorage::AddSave(std::int64_t accountId, std::string_view data, std::int64_t uploadedAt,
                                      std::size_t keep) {
    Lease lease(*this);
    // One round trip and one transaction: the upload, then the trimming of old ones.
    std::vector<PostgresResult> results =
        lease.RunTogether({{kAddSave, {P(accountId), P(uploadedAt), P(data)}},
                           {kTrimSaves, {P(accountId), P(static_cast<std::int64_t>(keep))}}});
    // results follows the order of the calls, so index 0 is the insert. For an unknown account
    // neither statement changed a row, and there is nothing to undo when this throws.
    if (results[0].Rows() == 0) {
        throw StorageError("no account with id " + std::to_string(accountId));
    }
    return results[0].Int(0, 0);
}

// An unknown account and an account without a current save both give nullopt.
std::optional<CurrentSave> PostgresStorage::FindCurrentSave(std::int64_t accountId) {
    Lease lease(*this);
    PostgresResult result = lease.Run(kFindCurrentSave, {P(accountId)});
    if (result.Rows() == 0) {
        return std::nullopt;
    }
    return CurrentSave{result.Text(0, 0), result.Int(0, 1)};
}

// Newest first, as the query orders by falling id. An unknown account gives an empty list.
std::vector<SaveRecord> PostgresStorage::ListSaves(std::int64_t accountId) {
    Lease lease(*this);
    PostgresResult result = lease.Run(kListSaves, {P(accountId)});
    std::vector<SaveRecord> saves;
    for (int row = 0; row < result.Rows(); ++row) {
        saves.push_back(SaveRecord{result.Int(row, 0), result.Int(row, 1),
                                   static_cast<std::size_t>(result.Int(row, 2)), result.Int(row, 3) != 0});
    }
    return saves;
}

// A save that belongs to another account looks the same as one that does not exist.
std::optional<std::string> PostgresStorage::FindSave(std::int64_t accountId, std::int64_t saveId) {
    Lease lease(*this);
    PostgresResult result = lease.Run(kFindSave, {P(accountId), P(saveId)});
    if (result.Rows() == 0) {
        return std::nullopt;
    }
    return result.Text(0, 0);
}

bool PostgresStorage::MakeSaveCurrent(std::int64_t accountId, std::int64_t saveId) {
    Lease lease(*this);
    return lease.Run(kMakeSaveCurrent, {P(saveId), P(accountId)}).Rows() == 1;
}

// Hands out the next stamp, then records the top-up under it; both take effect together or not at
// all. Say an account has stamp 0 and order A is granted twice at time 5000. The first call
// returns 5000. The second bumps to 5001, inserts nothing because the order exists, and returns
// nullopt, which leaves the account at 5000.
std::optional<std::int64_t> PostgresStorage::AddGrant(std::int64_t accountId, std::int64_t coins,
                                                      std::int64_t gems, std::string_view pack,
                                                      std::int64_t now, std::string_view orderRef) {
    Lease lease(*this);
    Transaction tx(lease);
    // Updating the account row takes its lock until commit: the next stamp of this account is
    // only handed out once this top-up is visible.
    PostgresResult bump = lease.Run(kBumpStamp, {P(now), P(accountId)});
    if (bump.Rows() == 0) {
        throw StorageError("no account with id " + std::to_string(accountId));
    }
    std::int64_t stamp = bump.Int(0, 0);
    // An empty order reference is stored as NULL. As an empty text it would clash with the next
    // grant that has none.
    PostgresResult inserted = lease.Run(kInsertGrant, {P(accountId), P(stamp), P(coins), P(gems), P(pack),
                                                       P(now), orderRef.empty() ? Param() : P(orderRef)});
    if (inserted.Rows() == 0) {
        return std::nullopt;  // the transaction rolls back, the stamp with it
    }
    tx.Commit();
    return stamp;
}

// Returns at most limit grants, oldest first. A caller can read on by passing the last stamp it
// received as after, since stamps within an account are distinct.
std::vector<GrantRecord> PostgresStorage::GrantsAfter(std::int64_t accountId, std::int64_t after,
                                                      std::size_t limit) {
    Lease lease(*this);
    PostgresResult result =
        lease.Run(kGrantsAfter, {P(accountId), P(after), P(static_cast<std::int64_t>(limit))});
    std::vector<GrantRecord> grants;
    for (int row = 0; row < result.Rows(); ++row) {
        grants.push_back(
            GrantRecord{result.Int(row, 0), result.Int(row, 1), result.Int(row, 2), result.Text(row, 3)});
    }
    return grants;
}

// A window counts while it started later than now - windowMs: at time 100000 with a window of
// 60000, one begun at 40000 has run out. kAddFailure draws the line at the same point, so a key
// reported as 0 here starts again at 1 there.
std::int64_t PostgresStorage::CountFailures(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    Lease lease(*this);
    PostgresResult result = lease.Run(kCountFailures, {P(key), P(now - windowMs)});
    return result.Rows() == 0 ? 0 : result.Int(0, 0);
}

std::int64_t PostgresStorage::AddFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    Lease lease(*this);
    // The row lock of the upsert orders attempts on one key, so each gets a count of its own.
    PostgresResult added = lease.Run(kAddFailure, {P(key), P(now), P(now - windowMs)});
    if (added.Rows() != 1) {
        throw StorageError("postgresql: counting a failed log-in returned no count");
    }
    std::int64_t count = added.Int(0, 0);
    // Clears run-out windows of other keys as well. With a positive windowMs the row just counted
    // is newer than the limit and stays.
    lease.Run(kDropOldFailures, {P(now - windowMs)});
    return count;
}

// The reverse of one AddFailure. A key without a running window is left as it is.
void PostgresStorage::RemoveFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    Lease lease(*this);
    lease.Run(kRemoveFailure, {P(key), P(now - windowMs)});
}

// Removes the whole row, so the next failure of this key opens a new window with a count of 1.
void PostgresStorage::ClearFailures(std::string_view key) {
    Lease lease(*this);
    lease.Run(kClearFailures, {P(key)});
}

}  // namespace server
