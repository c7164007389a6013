/*
 * Turns storage calls into prepared SQL on two kinds of connection. A read borrows an idle
 * connection through a Reader, steps a statement and copies the columns out before the connection
 * goes back. A write wraps its SQL in a function, queues it with RunWrite and sleeps while the
 * writer thread takes a group from the queue, runs it in CommitGroup and hands back success or an
 * exception. One mutex guards the queue and the done flags, one the writing connection, one the
 * idle readers. The schema must be current before the writer thread starts, and that thread
 * empties the queue before it ends.
 */
#include "storage/SqliteStorage.h"

#include <sqlite3.h>

#include <array>
#include <exception>
#include <utility>

namespace server {

namespace {

// How long a connection waits for a lock held by another one before SQLite reports it as busy:
// 10000 ms is ten seconds.
constexpr int kBusyTimeoutMs = 10000;
// A group commit holds at most this many writes, or this much saved data (but always one write).
constexpr std::size_t kGroupWrites = 256;
// 4 << 20 is 4,194,304 bytes. Only AddSave reports a size to RunWrite; the other writes count as 0
// bytes, so for them kGroupWrites is the limit that bites.
constexpr std::size_t kGroupBytes = 4 << 20;

// Schema steps; step N brings the schema from version N to N + 1.
constexpr std::array<std::string_view, 2> kMigrations{
    R"sql(
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  email TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  device TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  current_save INTEGER,
  top_up_stamp INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tokens (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  token_hash TEXT NOT NULL UNIQUE,
  expires_at INTEGER NOT NULL);
CREATE TABLE saves (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  uploaded_at INTEGER NOT NULL,
  data TEXT NOT NULL);
CREATE INDEX saves_by_account ON saves(account_id, id);
CREATE TABLE grants (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  stamp INTEGER NOT NULL,
  coins INTEGER NOT NULL,
  gems INTEGER NOT NULL,
  granted_at INTEGER NOT NULL,
  order_ref TEXT UNIQUE);
CREATE INDEX grants_by_account ON grants(account_id, stamp);
CREATE TABLE login_failures (
  key_hash TEXT PRIMARY KEY,
  window_start INTEGER NOT NULL,
  failures INTEGER NOT NULL);
CREATE INDEX login_failures_by_start ON login_failures(window_start);
)sql",
    // Top-ups that deliver a pack.
    "ALTER TABLE grants ADD COLUMN pack TEXT NOT NULL DEFAULT ''",
};

// Reads the connection's latest error, so call it straight after the failing call, before anything
// else runs on db.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw StorageError("sqlite: " + std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// Runs every statement in the string, one after another, which lets a migration step hold several.
// It stops at the first that fails.
void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db, sql);
    }
}

// The statements every connection prepares once, on first use, and keeps.
enum class Sql : std::size_t {
    kPing,
    kCreateAccount,
    kFindAccount,
    kAccountExists,
    kDeleteTokens,
    kDeleteSaves,
    kDeleteGrants,
    kDeleteAccount,
    kReplaceToken,
    kFindToken,
    kInsertSave,
    kSetCurrentSave,
    kTrimSaves,
    kFindCurrentSave,
    kListSaves,
    kFindSave,
    kMakeSaveCurrent,
    kBumpTopUpStamp,
    kInsertGrant,
    kGrantsAfter,
    kAddFailure,
    kExpireFailures,
    kRemoveFailure,
    kClearFailures,
    // The writer's transaction control.
    kBegin,
    kCommit,
    kRollback,
    kSavepoint,
    kRelease,
    kRollbackToSavepoint,
    // Not a statement: the number of them, which sizes both kSql and each connection's kept_.
    kCount
};

// Indexed by Sql, so the strings must stand in exactly the enum's order; a new statement goes to
// the same place in both. A surplus string fails to compile, but a forgotten one leaves a null
// pointer at the end and shifts those after the gap.
constexpr std::array<const char*, static_cast<std::size_t>(Sql::kCount)> kSql{
    "SELECT 1",
    "INSERT INTO accounts (email, password_hash, device, created_at) VALUES (?, ?, ?, ?) "
    "ON CONFLICT (email) DO NOTHING RETURNING id",
    "SELECT id, email, password_hash FROM accounts WHERE email = ?",
    "SELECT 1 FROM accounts WHERE id = ?",
    "DELETE FROM tokens WHERE account_id = ?",
    "DELETE FROM saves WHERE account_id = ?",
    "DELETE FROM grants WHERE account_id = ?",
    "DELETE FROM accounts WHERE id = ?",
    "INSERT INTO tokens (account_id, token_hash, expires_at) VALUES (?, ?, ?) "
    "ON CONFLICT (account_id) DO UPDATE SET token_hash = excluded.token_hash, "
    "expires_at = excluded.expires_at",
    "SELECT account_id, expires_at FROM tokens WHERE token_hash = ?",
    "INSERT INTO saves (account_id, uploaded_at, data) VALUES (?, ?, ?) RETURNING id",
    "UPDATE accounts SET current_save = ? WHERE id = ?",
    "DELETE FROM saves WHERE account_id = ? AND id NOT IN "
    "(SELECT id FROM saves WHERE account_id = ? ORDER BY id DESC LIMIT ?) "
    "AND id <> (SELECT current_save FROM accounts WHERE id = ?)",
    "SELECT s.data, s.uploaded_at FROM accounts a JOIN saves s ON s.id = a.current_save WHERE a.id = ?",
    "SELECT s.id, s.uploaded_at, LENGTH(CAST(s.data AS BLOB)), s.id = a.current_save "
    "FROM saves s JOIN accounts a ON a.id = s.account_id WHERE s.account_id = ? ORDER BY s.id DESC",
    "SELECT data FROM saves WHERE account_id = ? AND id = ?",
    "UPDATE accounts SET current_save = ? WHERE id = ? AND EXISTS "
    "(SELECT 1 FROM saves WHERE id = ? AND account_id = ?) RETURNING id",
    "UPDATE accounts SET top_up_stamp = MAX(top_up_stamp + 1, ?) WHERE id = ? RETURNING top_up_stamp",
    "INSERT INTO grants (account_id, stamp, coins, gems, pack, granted_at, order_ref) "
    "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (order_ref) DO NOTHING RETURNING id",
    "SELECT stamp, coins, gems, pack FROM grants WHERE account_id = ? AND stamp > ? ORDER BY stamp LIMIT ?",
    // A window that has run out starts again at one.
    "INSERT INTO login_failures (key_hash, window_start, failures) VALUES (?1, ?2, 1) "
    "ON CONFLICT (key_hash) DO UPDATE SET "
    "failures = CASE WHEN window_start <= ?3 THEN 1 ELSE failures + 1 END, "
    "window_start = CASE WHEN window_start <= ?3 THEN ?2 ELSE window_start END "
    "RETURNING failures",
    "DELETE FROM login_failures WHERE window_start <= ?",
    "UPDATE login_failures SET failures = failures - 1 WHERE key_hash = ? AND window_start > ? AND failures "
    "> 0",
    "DELETE FROM login_failures WHERE key_hash = ?",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT write",
    "RELEASE write",
    "ROLLBACK TO write",
};

// One statement with its parameters bound in order: prepared for this use and finalized after it,
// or a connection's kept statement, reset and cleared of its bindings after it.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) : db_(db), owned_(true) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
            Fail(db, "prepare");
        }
    }
    // Borrows the connection's statement. Two live Statements over the same Sql on one connection
    // would share one cursor and one set of bindings, so the first must be destroyed before the
    // next is made.
    Statement(sqlite3* db, sqlite3_stmt* kept) : db_(db), stmt_(kept), owned_(false) {}
    ~Statement() {
        if (owned_) {
            sqlite3_finalize(stmt_);
        } else {
            // A SELECT left halfway, as after a lookup that reads one row, would keep its read
            // transaction open; the reset ends it.
            sqlite3_reset(stmt_);
            // A reset keeps the bindings, and those made by BindStatic point into text of a caller
            // that may soon be gone.
            sqlite3_clear_bindings(stmt_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLite numbers parameters from 1, hence the increment before use. Chained calls must follow
    // the order of the question marks, or of ?1, ?2, ?3 where the SQL numbers them.
    Statement& Bind(std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, ++bound_, value));
        return *this;
    }
    Statement& Bind(std::string_view value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text may go away right after
        // this call.
        Check(
            sqlite3_bind_text64(stmt_, ++bound_, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return *this;
    }
    Statement& BindNull() {
        Check(sqlite3_bind_null(stmt_, ++bound_));
        return *this;
    }
    // Text that outlives the statement's use (the caller's), bound without a copy.
    Statement& BindStatic(std::string_view value) {
        Check(sqlite3_bind_text64(stmt_, ++bound_, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8));
        return *this;
    }

    // True while a row is there to read. Once the statement is done it stays done (SQLite would
    // run it again).
    bool Step() {
        if (done_) {
            return false;
        }
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        // Set before the error check, so a statement that failed is not stepped again either.
        done_ = true;
        if (rc != SQLITE_DONE) {
            Fail(db_, "step");
        }
        return false;
    }
    // Steps to the end: a statement with RETURNING completes its change only there.
    void Finish() {
        while (Step()) {
        }
    }

    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        // The text is fetched before its size: the fetch may convert the value, and the size then
        // counts the bytes of the converted text. Using that size keeps embedded zero bytes. A
        // NULL column becomes an empty string.
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        int size = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                    : std::string();
    }

  private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) {
            Fail(db_, "bind");
        }
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool owned_;
    // Number of the last parameter bound. It starts at 0 in each Statement object, also over a
    // kept statement that was used before.
    int bound_ = 0;
    bool done_ = false;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed.
class Transaction {
  public:
    explicit Transaction(sqlite3* db) : db_(db) { Exec(db_, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!done_) {
            // Calls SQLite directly because Exec throws, and a throw out of a destructor would end
            // the process.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Exec(db_, "COMMIT");
        // Reached only when COMMIT succeeded; if it throws, the destructor still rolls back.
        done_ = true;
    }

  private:
    sqlite3* db_;
    bool done_ = false;
};

}  // namespace

// An open connection with the statements it has prepared so far.
class SqliteStorage::Connection {
  public:
    explicit Connection(sqlite3* db) : db_(db) {}
    ~Connection() {
        // Statements go before the connection, as sqlite3_close refuses to close while one is
        // left. Slots that were not used are null, which sqlite3_finalize ignores.
        for (sqlite3_stmt* stmt : kept_) {
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Handle() const { return db_; }

    // The connection's own copy of a statement, prepared on first use and kept for the next.
    Statement Use(Sql sql) {
        sqlite3_stmt* stmt = Kept(sql);
        if (!stmt) {
            Fail(db_, "prepare");
        }
        // Built directly in the caller's variable, which is why this works although Statement
        // cannot be copied.
        return Statement(db_, stmt);
    }

    // Runs a statement without rows (transaction control) without throwing: false, with the
    // database's message in `error`, when it fails.
    bool Run(Sql sql, std::string& error) {
        sqlite3_stmt* stmt = Kept(sql);
        // A statement that could not be prepared counts as failed. `error` is written only on
        // failure, so callers may look at it only after false.
        int rc = stmt ? sqlite3_step(stmt) : SQLITE_ERROR;
        if (rc != SQLITE_DONE) {
            error = std::string(kSql[static_cast<std::size_t>(sql)]) + ": " + sqlite3_errmsg(db_);
        }
        if (stmt) {
            // Resets after a failure too, so that the kept statement can run again for the next
            // group.
            sqlite3_reset(stmt);
        }
        return rc == SQLITE_DONE;
    }

  private:
    sqlite3_stmt* Kept(Sql sql) {
        // A reference to the slot, so preparing below fills the cache. When preparing fails the
        // slot stays null and the next use tries again.
        sqlite3_stmt*& stmt = kept_[static_cast<std::size_t>(sql)];
        if (!stmt) {
            // The -1 reads the SQL up to its terminating zero; the flag tells SQLite that the
            // statement will be kept for long.
            sqlite3_prepare_v3(db_, kSql[static_cast<std::size_t>(sql)], -1, SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr);
        }
        return stmt;
    }

    sqlite3* db_;
    std::array<sqlite3_stmt*, static_cast<std::size_t>(Sql::kCount)> kept_{};
};

// A reading connection lent from the idle ones (or opened) for one operation.
class SqliteStorage::Reader {
  public:
    // Takes the connection returned last, or opens one when none is idle. The pool thus grows to
    // the largest number of reads that ran at the same time.
    explicit Reader(SqliteStorage& storage) : storage_(storage) {
        {
            std::lock_guard lock(storage_.readersMutex_);
            if (!storage_.idleReaders_.empty()) {
                connection_ = std::move(storage_.idleReaders_.back());
                storage_.idleReaders_.pop_back();
            }
        }
        if (!connection_) {
            connection_ = storage_.OpenConnection();
        }
    }
    // Declare a Reader before the Statements made from it. They are then destroyed first, and the
    // connection is reset before another thread can borrow it.
    ~Reader() {
        std::lock_guard lock(storage_.readersMutex_);
        storage_.idleReaders_.push_back(std::move(connection_));
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    Statement Use(Sql sql) { return connection_->Use(sql); }
    sqlite3* Get() const { return connection_->Handle(); }

  private:
    SqliteStorage& storage_;
    std::unique_ptr<Connection> connection_;
};

// One queued write; the caller waits on `answered` until the writer thread has set `done`.
struct SqliteStorage::Write {
    // Points to the function held by the caller, which stays alive because RunWrite does not
    // return before the writer has answered.
    const WriteWork* work = nullptr;
    std::size_t bytes = 0;
    // Filled on the writer thread without queueMutex_. The caller reads it only after seeing
    // `done` under that mutex, which makes the value visible to it.
    std::exception_ptr error;
    bool done = false;
    // One per write, so a commit wakes the callers of its own group and leaves the rest asleep.
    std::condition_variable answered;
};

SqliteStorage::SqliteStorage(std::string path) : path_(std::move(path)) {
    writerConnection_ = OpenConnection();
    writer_ = writerConnection_->Handle();
    // Comes before the thread starts: the writes rely on the tables, and if the migration throws
    // there is no running thread to join.
    Migrate();
    writerThread_ = std::thread([this] { WriterLoop(); });
}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard lock(queueMutex_);
        // Set under the mutex, so the writer cannot check its wait condition and fall asleep
        // between the change and the wake-up.
        stopping_ = true;
    }
    writerWake_.notify_one();
    // Writes still queued are committed and answered before the thread ends. The members it uses
    // are destroyed after this.
    writerThread_.join();
}

std::unique_ptr<SqliteStorage::Connection> SqliteStorage::OpenConnection() const {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of a connection, so two threads must not use one at
    // once. writeMutex_ ensures that for the writer, lending through Reader for the others.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // The message is copied before the close, as it belongs to the handle. SQLite may hand out
        // a handle even when opening fails, and it must be closed.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StorageError("sqlite: cannot open " + path_ + ": " + message);
    }
    auto connection = std::make_unique<Connection>(db);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    Exec(db, "PRAGMA journal_mode=WAL");
    // Syncs the log at each commit. With NORMAL, a power cut could lose commits whose callers were
    // already answered.
    Exec(db, "PRAGMA synchronous=FULL");
    // SQLite sets this per connection, so it has to be repeated on each one opened; the foreign
    // keys in the schema do nothing without it.
    Exec(db, "PRAGMA foreign_keys=ON");
    // Deleted rows (a removed account's data) are overwritten in the file, not just unlinked.
    Exec(db, "PRAGMA secure_delete=ON");
    return connection;
}

// Runs the missing steps and stores the new version in one transaction, so a failure leaves the
// old schema and the old number. A new file has version 0 and runs steps 0 and 1; version 1 runs
// only step 1; version 2 runs none. Add new steps at the end: a change to an old one does not
// reach databases that have passed it.
void SqliteStorage::Migrate() {
    std::lock_guard lock(writeMutex_);
    // Takes the write lock before the version is read, so two servers starting together migrate
    // one after the other and the second finds the work done.
    Transaction tx(writer_);
    Exec(writer_, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    std::int64_t version = 0;
    {
        // MAX over an empty table is NULL, which COALESCE turns into version 0.
        Statement get(writer_, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
        if (get.Step()) {
            version = get.Int(0);
        }
    }
    if (version > static_cast<std::int64_t>(kMigrations.size())) {
        throw StorageError("sqlite: the database was made by a newer server (schema version " +
                           std::to_string(version) + ")");
    }
    for (auto step = static_cast<std::size_t>(version); step < kMigrations.size(); ++step) {
        Exec(writer_, std::string(kMigrations[step]).c_str());
    }
    if (static_cast<std::size_t>(version) < kMigrations.size()) {
        // The old row goes first, so the table holds a single version.
        Exec(writer_, "DELETE FROM schema_version");
        Statement set(writer_, "INSERT INTO schema_version (version) VALUES (?)");
        set.Bind(static_cast<std::int64_t>(kMigrations.size())).Step();
    }
    tx.Commit();
}

// Puts a pointer to a Write on this stack into the queue and blocks, so the work may capture the
// caller's locals by reference. Work must not call RunWrite itself: it runs on the writer thread,
// which would then wait for itself.
void SqliteStorage::RunWrite(std::size_t bytes, const WriteWork& work) {
    Write write;
    write.work = &work;
    write.bytes = bytes;
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&write);
    writerWake_.notify_one();
    write.answered.wait(lock, [&] { return write.done; });
    if (write.error) {
        std::rethrow_exception(write.error);
    }
}

void SqliteStorage::WriterLoop() {
    std::vector<Write*> group;
    for (;;) {
        group.clear();
        {
            // Everything queued now goes into the next commit; nothing waits for more to come.
            std::unique_lock lock(queueMutex_);
            writerWake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // An empty queue here means stopping_ is set. While writes remain, the loop goes on
            // even when stopping.
            if (queue_.empty()) {
                return;
            }
            std::size_t bytes = 0;
            // Sizes of 3, 1 and 2 MiB: the first two reach exactly 4 MiB and go together, the
            // third waits for the next commit. A 5 MiB write enters through group.empty() and
            // nothing joins it, since the sum is already over the limit.
            while (!queue_.empty() && group.size() < kGroupWrites &&
                   (group.empty() || bytes + queue_.front()->bytes <= kGroupBytes)) {
                bytes += queue_.front()->bytes;
                group.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        // Runs without queueMutex_, so callers can queue the next group during the commit.
        CommitGroup(group);
        std::lock_guard lock(queueMutex_);
        for (Write* write : group) {
            write->done = true;
            // Under the lock: once done is seen, the caller's Write may be gone.
            write->answered.notify_one();
        }
    }
}

void SqliteStorage::CommitGroup(const std::vector<Write*>& group) {
    std::lock_guard lock(writeMutex_);
    Connection& db = *writerConnection_;
    std::string error;
    // The group's transaction is lost: every write without an error of its own fails with this
    // one (each caller gets an exception object of its own, as callers rethrow on their threads).
    auto failAll = [&](const std::string& message) {
        // Autocommit is off while a transaction is open. If BEGIN failed or SQLite has already
        // rolled back, there is nothing left to roll back.
        if (!sqlite3_get_autocommit(writer_)) {
            std::string ignored;
            db.Run(Sql::kRollback, ignored);
        }
        for (Write* write : group) {
            if (!write->error) {
                write->error = std::make_exception_ptr(StorageError("sqlite: " + message));
            }
        }
    };
    if (!db.Run(Sql::kBegin, error)) {
        failAll(error);
        return;
    }
    // A write alone needs no savepoint: the transaction is its own.
    bool alone = group.size() == 1;
    // For writes A, B and C where B throws: A is released, B is rolled back to its savepoint and
    // released, C is released, then COMMIT stores A and C. B's caller gets B's own exception.
    for (Write* write : group) {
        if (!alone && !db.Run(Sql::kSavepoint, error)) {
            failAll(error);
            return;
        }
        bool keep = false;
        try {
            // The work's statements are destroyed, and so reset, before it returns; SQLite refuses
            // RELEASE and COMMIT while a writing statement is still in progress.
            keep = (*write->work)(db);
        } catch (...) {
            write->error = std::current_exception();
        }
        if (sqlite3_get_autocommit(writer_)) {
            // The failure was of the kind that makes SQLite roll back the whole transaction
            // (disk full, I/O error): the writes before this one went with it.
            failAll("the database rolled back a group of writes after a failure");
            return;
        }
        // A write that is kept is released into the group; one that failed or refused is undone.
        bool kept = keep && !write->error;
        bool settled = true;
        if (alone) {
            if (!kept) {
                // A refusal leaves `error` unset in the Write, so its caller returns normally; a
                // throw was stored above.
                if (!db.Run(Sql::kRollback, error)) {
                    failAll(error);
                }
                return;
            }
        } else if (kept) {
            settled = db.Run(Sql::kRelease, error);
        } else {
            // ROLLBACK TO undoes the changes but leaves the savepoint open, so it must be released
            // as well.
            settled = db.Run(Sql::kRollbackToSavepoint, error) && db.Run(Sql::kRelease, error);
        }
        if (!settled) {
            failAll(error);
            return;
        }
    }
    // Until this succeeds nothing is stored, so a failure here reaches every write of the group,
    // including those that ran without trouble.
    if (!db.Run(Sql::kCommit, error)) {
        failAll(error);
    }
}

bool SqliteStorage::Ping() {
    try {
        Reader reader(*this);
        return reader.Use(Sql::kPing).Step();
    } catch (const StorageError&) {
        // Covers a connection that cannot be opened as well as a query that fails.
        return false;
    }
}

std::optional<std::int64_t> SqliteStorage::CreateAccount(const NewAccount& account) {
    std::optional<std::int64_t> id;
    RunWrite(0, [&](Connection& db) {
        Statement insert = db.Use(Sql::kCreateAccount);
        insert.BindStatic(account.email)
            .BindStatic(account.passwordHash)
            .BindStatic(account.device)
            .Bind(account.createdAt);
        // An e-mail address already in use makes the INSERT do nothing and return no row, so id
        // stays empty. The work still returns true, as there is no change to undo.
        if (insert.Step()) {
            id = insert.Int(0);
            insert.Finish();
        }
        return true;
    });
    return id;
}

std::optional<AccountRecord> SqliteStorage::FindAccount(std::string_view email) {
    Reader reader(*this);
    Statement find = reader.Use(Sql::kFindAccount);
    find.BindStatic(email);
    if (!find.Step()) {
        return std::nullopt;
    }
    // Text copies the columns while the row is still current; the statement is reset on return.
    return AccountRecord{find.Int(0), find.Text(1), find.Text(2)};
}

bool SqliteStorage::AccountExists(std::int64_t accountId) {
    Reader reader(*this);
    Statement find = reader.Use(Sql::kAccountExists);
    find.Bind(accountId);
    return find.Step();
}

void SqliteStorage::DeleteAccount(std::int64_t accountId) {
    RunWrite(0, [&](Connection& db) {
        // Rows that refer to the account go before the account itself. An unknown id deletes
        // nothing and is no error.
        for (Sql sql : {Sql::kDeleteTokens, Sql::kDeleteSaves, Sql::kDeleteGrants, Sql::kDeleteAccount}) {
            db.Use(sql).Bind(accountId).Step();
        }
        return true;
    });
}

void SqliteStorage::ReplaceToken(std::int64_t accountId, std::string_view tokenHash, std::int64_t expiresAt) {
    RunWrite(0, [&](Connection& db) {
        // The upsert resolves a clash on account_id only. An unknown account, or a hash that
        // another account holds, breaks a constraint and throws StorageError.
        db.Use(Sql::kReplaceToken).Bind(accountId).BindStatic(tokenHash).Bind(expiresAt).Step();
        return true;
    });
}

std::optional<TokenRecord> SqliteStorage::FindToken(std::string_view tokenHash) {
    Reader reader(*this);
    Statement find = reader.Use(Sql::kFindToken);
    find.BindStatic(tokenHash);
    if (!find.Step()) {
        return std::nullopt;
    }
    // An expired token is returned like any other; comparing expiresAt with the clock is left to
    // the caller.
    return TokenRecord{find.Int(0), find.Int(1)};
}

std::int64_t SqliteStorage::AddSave(std::int64_t accountId, std::string_view data, std::int64_t uploadedAt,
                                    std::size_t keep) {
    std::int64_t id = 0;
    // The data size counts towards the group's byte limit.
    RunWrite(data.size(), [&](Connection& db) {
        {
            Statement insert = db.Use(Sql::kInsertSave);
            insert.Bind(accountId).Bind(uploadedAt).BindStatic(data);
            if (!insert.Step()) {
                Fail(db.Handle(), "insert save");
            }
            id = insert.Int(0);
            insert.Finish();
        }
        // Must come before the trim, which spares the current save. With keep = 3, saves 1 to 4
        // and save 1 current, upload 5 becomes current, 5, 4 and 3 stay, and 1 and 2 are deleted.
        // With keep = 0 only the new upload is left.
        db.Use(Sql::kSetCurrentSave).Bind(id).Bind(accountId).Step();
        db.Use(Sql::kTrimSaves)
            .Bind(accountId)
            .Bind(accountId)
            .Bind(static_cast<std::int64_t>(keep))
            .Bind(accountId)
            .Step();
        return true;
    });
    return id;
}

std::optional<CurrentSave> SqliteStorage::FindCurrentSave(std::int64_t accountId) {
    Reader reader(*this);
    Statement find = reader.Use(Sql::kFindCurrentSave);
    find.Bind(accountId);
    // The join gives no row both for an unknown account and for one without a current save.
    if (!find.Step()) {
        return std::nullopt;
    }
    return CurrentSave{find.Text(0), find.Int(1)};
}

std::vector<SaveRecord> SqliteStorage::ListSaves(std::int64_t accountId) {
    Reader reader(*this);
    Statement list = reader.Use(Sql::kListSaves);
    list.Bind(accountId);
    std::vector<SaveRecord> saves;
    while (list.Step()) {
        // The size is taken from the data cast to a blob, so it counts bytes, not characters.
        // Without a current save the comparison is NULL, which reads as 0 and so as false.
        saves.push_back(
            SaveRecord{list.Int(0), list.Int(1), static_cast<std::size_t>(list.Int(2)), list.Int(3) != 0});
    }
    return saves;
}

std::optional<std::string> SqliteStorage::FindSave(std::int64_t accountId, std::int64_t saveId) {
    Reader reader(*this);
    Statement find = reader.Use(Sql::kFindSave);
    find.Bind(accountId).Bind(saveId);
    if (!find.Step()) {
        return std::nullopt;
    }
    return find.Text(0);
}

bool SqliteStorage::MakeSaveCurrent(std::int64_t accountId, std::int64_t saveId) {
    bool found = false;
    RunWrite(0, [&](Connection& db) {
        Statement update = db.Use(Sql::kMakeSaveCurrent);
        // The ids are bound twice: first for the update, then for the EXISTS test that the save
        // belongs to this account. If it doesn't, no row comes back and found is false.
        update.Bind(saveId).Bind(accountId).Bind(saveId).Bind(accountId);
        found = update.Step();
        update.Finish();
        return true;
    });
    return found;
}

std::optional<std::int64_t> SqliteStorage::AddGrant(std::int64_t accountId, std::int64_t coins,
                                                    std::int64_t gems, std::string_view pack,
                                                    std::int64_t now, std::string_view orderRef) {
    std::optional<std::int64_t> stamp;
    RunWrite(0, [&](Connection& db) {
        std::int64_t next = 0;
        {
            Statement bump = db.Use(Sql::kBumpTopUpStamp);
            // The new stamp is the larger of the old one plus 1 and now. From stamp 500, a top-up
            // at 900 gets 900, another at 900 gets 901, and one after the clock went back to 700
            // gets 902.
            bump.Bind(now).Bind(accountId);
            if (!bump.Step()) {
                throw StorageError("no account with id " + std::to_string(accountId));
            }
            next = bump.Int(0);
            bump.Finish();
        }
        Statement insert = db.Use(Sql::kInsertGrant);
        insert.Bind(accountId).Bind(next).Bind(coins).Bind(gems).Bind(pack).Bind(now);
        if (orderRef.empty()) {
            // UNIQUE treats NULLs as distinct, so any number of top-ups may have no order; empty
            // strings would clash from the second one on.
            insert.BindNull();
        } else {
            insert.BindStatic(orderRef);
        }
        if (!insert.Step()) {
            return false;  // a second top-up with this order: its stamp is rolled back with it
        }
        insert.Finish();
        // Set only once the grant is in, so a refused order returns nothing.
        stamp = next;
        return true;
    });
    return stamp;
}

std::vector<GrantRecord> SqliteStorage::GrantsAfter(std::int64_t accountId, std::int64_t after,
                                                    std::size_t limit) {
    Reader reader(*this);
    Statement list = reader.Use(Sql::kGrantsAfter);
    // To read on, pass the last stamp received. With stamps 900, 901 and 902 and a limit of 2,
    // after = 0 gives 900 and 901, and after = 901 gives 902.
    list.Bind(accountId).Bind(after).Bind(static_cast<std::int64_t>(limit));
    std::vector<GrantRecord> grants;
    while (list.Step()) {
        grants.push_back(GrantRecord{list.Int(0), list.Int(1), list.Int(2), list.Text(3)});
    }
    return grants;
}

std::int64_t SqliteStorage::CountFailures(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    Reader reader(*this);
    Statement count(reader.Get(),
                    "SELECT failures FROM login_failures WHERE key_hash = ? AND window_start > ?");
    // With now = 6000 and windowMs = 1000, a window begun at 5001 counts and one begun at 5000 has
    // run out. AddFailure draws the line at the same point. No row means 0.
    count.Bind(key).Bind(now - windowMs);
    return count.Step() ? count.Int(0) : 0;
}

std::int64_t SqliteStorage::AddFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    std::int64_t count = 0;
    RunWrite(0, [&](Connection& db) {
        {
            Statement add = db.Use(Sql::kAddFailure);
            // Take windowMs = 1000 and a row with start 5000 and 3 failures. At 5999 the limit is
            // 4999, so the count becomes 4 and the start stays. At 6000 the limit is 5000, so the
            // count restarts at 1 with start 6000. Both CASEs see the old window_start, whatever
            // their order.
            add.BindStatic(key).Bind(now).Bind(now - windowMs);
            if (!add.Step()) {
                throw StorageError("sqlite: counting a failed log-in returned no count");
            }
            count = add.Int(0);
            add.Finish();
        }
        // Clears run-out windows of any key, so the table does not keep keys that stopped failing.
        db.Use(Sql::kExpireFailures).Bind(now - windowMs).Step();
        return true;
    });
    return count;
}

void SqliteStorage::RemoveFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    RunWrite(0, [&](Connection& db) {
        // Changes nothing when the key has no row, its window has run out or its count is already
        // 0.
        db.Use(Sql::kRemoveFailure).BindStatic(key).Bind(now - windowMs).Step();
        return true;
    });
}

void SqliteStorage::ClearFailures(std::string_view key) {
    RunWrite(0, [&](Connection& db) {
        // Deletes the whole row, so the next failure opens a new window at one.
        db.Use(Sql::kClearFailures).BindStatic(key).Step();
        return true;
    });
}

}  // namespace server
