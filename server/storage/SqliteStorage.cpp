#include "storage/SqliteStorage.h"

#include <sqlite3.h>

#include <array>
#include <utility>

namespace server {

namespace {

constexpr int kBusyTimeoutMs = 10000;

// Schema steps; step N brings the schema from version N to N + 1.
constexpr std::array<std::string_view, 1> kMigrations{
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
};

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw StorageError("sqlite: " + std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db, sql);
    }
}

// One prepared statement with its parameters bound in order.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
            Fail(db, "prepare");
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, ++bound_, value));
        return *this;
    }
    Statement& Bind(std::string_view value) {
        Check(
            sqlite3_bind_text64(stmt_, ++bound_, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return *this;
    }
    Statement& BindNull() {
        Check(sqlite3_bind_null(stmt_, ++bound_));
        return *this;
    }

    // True while a row is there to read.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            Fail(db_, "step");
        }
        return false;
    }

    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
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
    int bound_ = 0;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed.
class Transaction {
  public:
    explicit Transaction(sqlite3* db) : db_(db) { Exec(db_, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!done_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Exec(db_, "COMMIT");
        done_ = true;
    }

  private:
    sqlite3* db_;
    bool done_ = false;
};

}  // namespace

// A reading connection lent from the idle ones (or opened) for one operation.
class SqliteStorage::Reader {
  public:
    explicit Reader(SqliteStorage& storage) : storage_(storage) {
        {
            std::lock_guard lock(storage_.readersMutex_);
            if (!storage_.idleReaders_.empty()) {
                db_ = storage_.idleReaders_.back();
                storage_.idleReaders_.pop_back();
            }
        }
        if (!db_) {
            db_ = storage_.OpenConnection();
        }
    }
    ~Reader() {
        std::lock_guard lock(storage_.readersMutex_);
        storage_.idleReaders_.push_back(db_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    sqlite3* Get() const { return db_; }

  private:
    SqliteStorage& storage_;
    sqlite3* db_ = nullptr;
};

SqliteStorage::SqliteStorage(std::string path) : path_(std::move(path)) {
    writer_ = OpenConnection();
    Migrate();
}

SqliteStorage::~SqliteStorage() {
    for (sqlite3* db : idleReaders_) {
        sqlite3_close(db);
    }
    sqlite3_close(writer_);
}

sqlite3* SqliteStorage::OpenConnection() const {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StorageError("sqlite: cannot open " + path_ + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        Exec(db, "PRAGMA journal_mode=WAL");
        Exec(db, "PRAGMA synchronous=FULL");
        Exec(db, "PRAGMA foreign_keys=ON");
        // Deleted rows (a removed account's data) are overwritten in the file, not just unlinked.
        Exec(db, "PRAGMA secure_delete=ON");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

void SqliteStorage::Migrate() {
    std::lock_guard lock(writeMutex_);
    Transaction tx(writer_);
    Exec(writer_, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    std::int64_t version = 0;
    {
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
        Exec(writer_, "DELETE FROM schema_version");
        Statement set(writer_, "INSERT INTO schema_version (version) VALUES (?)");
        set.Bind(static_cast<std::int64_t>(kMigrations.size())).Step();
    }
    tx.Commit();
}

bool SqliteStorage::Ping() {
    try {
        Reader reader(*this);
        Statement ping(reader.Get(), "SELECT 1");
        return ping.Step();
    } catch (const StorageError&) {
        return false;
    }
}

std::optional<std::int64_t> SqliteStorage::CreateAccount(const NewAccount& account) {
    std::lock_guard lock(writeMutex_);
    Statement insert(writer_,
                     "INSERT INTO accounts (email, password_hash, device, created_at) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (email) DO NOTHING RETURNING id");
    insert.Bind(account.email).Bind(account.passwordHash).Bind(account.device).Bind(account.createdAt);
    if (!insert.Step()) {
        return std::nullopt;
    }
    std::int64_t id = insert.Int(0);
    while (insert.Step()) {
    }
    return id;
}

std::optional<AccountRecord> SqliteStorage::FindAccount(std::string_view email) {
    Reader reader(*this);
    Statement find(reader.Get(), "SELECT id, email, password_hash FROM accounts WHERE email = ?");
    find.Bind(email);
    if (!find.Step()) {
        return std::nullopt;
    }
    return AccountRecord{find.Int(0), find.Text(1), find.Text(2)};
}

bool SqliteStorage::AccountExists(std::int64_t accountId) {
    Reader reader(*this);
    Statement find(reader.Get(), "SELECT 1 FROM accounts WHERE id = ?");
    find.Bind(accountId);
    return find.Step();
}

void SqliteStorage::DeleteAccount(std::int64_t accountId) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(writer_);
    for (const char* sql :
         {"DELETE FROM tokens WHERE account_id = ?", "DELETE FROM saves WHERE account_id = ?",
          "DELETE FROM grants WHERE account_id = ?", "DELETE FROM accounts WHERE id = ?"}) {
        Statement(writer_, sql).Bind(accountId).Step();
    }
    tx.Commit();
}

void SqliteStorage::ReplaceToken(std::int64_t accountId, std::string_view tokenHash, std::int64_t expiresAt) {
    std::lock_guard lock(writeMutex_);
    Statement upsert(writer_,
                     "INSERT INTO tokens (account_id, token_hash, expires_at) VALUES (?, ?, ?) "
                     "ON CONFLICT (account_id) DO UPDATE SET token_hash = excluded.token_hash, "
                     "expires_at = excluded.expires_at");
    upsert.Bind(accountId).Bind(tokenHash).Bind(expiresAt).Step();
}

std::optional<TokenRecord> SqliteStorage::FindToken(std::string_view tokenHash) {
    Reader reader(*this);
    Statement find(reader.Get(), "SELECT account_id, expires_at FROM tokens WHERE token_hash = ?");
    find.Bind(tokenHash);
    if (!find.Step()) {
        return std::nullopt;
    }
    return TokenRecord{find.Int(0), find.Int(1)};
}

std::int64_t SqliteStorage::AddSave(std::int64_t accountId, std::string_view data, std::int64_t uploadedAt,
                                    std::size_t keep) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(writer_);
    std::int64_t id = 0;
    {
        Statement insert(writer_,
                         "INSERT INTO saves (account_id, uploaded_at, data) VALUES (?, ?, ?) RETURNING id");
        insert.Bind(accountId).Bind(uploadedAt).Bind(data);
        if (!insert.Step()) {
            Fail(writer_, "insert save");
        }
        id = insert.Int(0);
        while (insert.Step()) {
        }
    }
    Statement(writer_, "UPDATE accounts SET current_save = ? WHERE id = ?").Bind(id).Bind(accountId).Step();
    Statement(writer_,
              "DELETE FROM saves WHERE account_id = ? AND id NOT IN "
              "(SELECT id FROM saves WHERE account_id = ? ORDER BY id DESC LIMIT ?) "
              "AND id <> (SELECT current_save FROM accounts WHERE id = ?)")
        .Bind(accountId)
        .Bind(accountId)
        .Bind(static_cast<std::int64_t>(keep))
        .Bind(accountId)
        .Step();
    tx.Commit();
    return id;
}

std::optional<CurrentSave> SqliteStorage::FindCurrentSave(std::int64_t accountId) {
    Reader reader(*this);
    Statement find(reader.Get(),
                   "SELECT s.data, s.uploaded_at FROM accounts a JOIN saves s ON s.id = a.current_save "
                   "WHERE a.id = ?");
    find.Bind(accountId);
    if (!find.Step()) {
        return std::nullopt;
    }
    return CurrentSave{find.Text(0), find.Int(1)};
}

std::vector<SaveRecord> SqliteStorage::ListSaves(std::int64_t accountId) {
    Reader reader(*this);
    Statement list(
        reader.Get(),
        "SELECT s.id, s.uploaded_at, LENGTH(CAST(s.data AS BLOB)), s.id = a.current_save "
        "FROM saves s JOIN accounts a ON a.id = s.account_id WHERE s.account_id = ? ORDER BY s.id DESC");
    list.Bind(accountId);
    std::vector<SaveRecord> saves;
    while (list.Step()) {
        saves.push_back(
            SaveRecord{list.Int(0), list.Int(1), static_cast<std::size_t>(list.Int(2)), list.Int(3) != 0});
    }
    return saves;
}

bool SqliteStorage::MakeSaveCurrent(std::int64_t accountId, std::int64_t saveId) {
    std::lock_guard lock(writeMutex_);
    Statement update(writer_,
                     "UPDATE accounts SET current_save = ? WHERE id = ? AND EXISTS "
                     "(SELECT 1 FROM saves WHERE id = ? AND account_id = ?) RETURNING id");
    update.Bind(saveId).Bind(accountId).Bind(saveId).Bind(accountId);
    bool found = update.Step();
    while (found && update.Step()) {
    }
    return found;
}

std::optional<std::int64_t> SqliteStorage::AddGrant(std::int64_t accountId, std::int64_t coins,
                                                    std::int64_t gems, std::int64_t now,
                                                    std::string_view orderRef) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(writer_);
    std::int64_t stamp = 0;
    {
        Statement bump(writer_,
                       "UPDATE accounts SET top_up_stamp = MAX(top_up_stamp + 1, ?) WHERE id = ? "
                       "RETURNING top_up_stamp");
        bump.Bind(now).Bind(accountId);
        if (!bump.Step()) {
            throw StorageError("no account with id " + std::to_string(accountId));
        }
        stamp = bump.Int(0);
        while (bump.Step()) {
        }
    }
    Statement insert(writer_,
                     "INSERT INTO grants (account_id, stamp, coins, gems, granted_at, order_ref) "
                     "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (order_ref) DO NOTHING RETURNING id");
    insert.Bind(accountId).Bind(stamp).Bind(coins).Bind(gems).Bind(now);
    if (orderRef.empty()) {
        insert.BindNull();
    } else {
        insert.Bind(orderRef);
    }
    if (!insert.Step()) {
        return std::nullopt;  // the transaction rolls back, the stamp with it
    }
    while (insert.Step()) {
    }
    tx.Commit();
    return stamp;
}

std::vector<GrantRecord> SqliteStorage::GrantsAfter(std::int64_t accountId, std::int64_t after,
                                                    std::size_t limit) {
    Reader reader(*this);
    Statement list(
        reader.Get(),
        "SELECT stamp, coins, gems FROM grants WHERE account_id = ? AND stamp > ? ORDER BY stamp LIMIT ?");
    list.Bind(accountId).Bind(after).Bind(static_cast<std::int64_t>(limit));
    std::vector<GrantRecord> grants;
    while (list.Step()) {
        grants.push_back(GrantRecord{list.Int(0), list.Int(1), list.Int(2)});
    }
    return grants;
}

std::int64_t SqliteStorage::CountFailures(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    Reader reader(*this);
    Statement count(reader.Get(),
                    "SELECT failures FROM login_failures WHERE key_hash = ? AND window_start > ?");
    count.Bind(key).Bind(now - windowMs);
    return count.Step() ? count.Int(0) : 0;
}

std::int64_t SqliteStorage::AddFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(writer_);
    std::int64_t count = 0;
    {
        // A window that has run out starts again at one.
        Statement add(writer_,
                      "INSERT INTO login_failures (key_hash, window_start, failures) VALUES (?1, ?2, 1) "
                      "ON CONFLICT (key_hash) DO UPDATE SET "
                      "failures = CASE WHEN window_start <= ?3 THEN 1 ELSE failures + 1 END, "
                      "window_start = CASE WHEN window_start <= ?3 THEN ?2 ELSE window_start END "
                      "RETURNING failures");
        add.Bind(key).Bind(now).Bind(now - windowMs);
        if (!add.Step()) {
            throw StorageError("sqlite: counting a failed log-in returned no count");
        }
        count = add.Int(0);
        while (add.Step()) {
        }
    }
    Statement(writer_, "DELETE FROM login_failures WHERE window_start <= ?").Bind(now - windowMs).Step();
    tx.Commit();
    return count;
}

void SqliteStorage::RemoveFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) {
    std::lock_guard lock(writeMutex_);
    Statement(writer_,
              "UPDATE login_failures SET failures = failures - 1 "
              "WHERE key_hash = ? AND window_start > ? AND failures > 0")
        .Bind(key)
        .Bind(now - windowMs)
        .Step();
}

void SqliteStorage::ClearFailures(std::string_view key) {
    std::lock_guard lock(writeMutex_);
    Statement(writer_, "DELETE FROM login_failures WHERE key_hash = ?").Bind(key).Step();
}

}  // namespace server
