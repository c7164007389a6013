#include "engine/platform/Preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <exception>
#include <system_error>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/NumberText.h"

namespace engine {

namespace {

// How long a call waits for another process holding the file before giving up.
constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";

// A failure as a player can understand it: the two that a player can mend are named plainly.
// A write that found no room may come back as an I/O error; the system's own code tells.
std::string Explain(sqlite3* db, int rc) {
    const int system = sqlite3_system_errno(db);
    if (system == ENOSPC || system == EDQUOT || system == EFBIG) {
        return "the disk is full";
    }
    if (system == EROFS) {
        return "the saved data is read-only";
    }
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the saved data is read-only";
        default:
            break;
    }
    return {};
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr) {
        const char* message = sqlite3_errmsg(db);
        if (message != nullptr && text != message) {
            text += ": ";
            text += message;
        }
    }
    return text;
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so an empty text gets a real (empty) one.
    return sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "", text.size(),
                               SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// Resets a statement when the call using it ends, so no read transaction is left open (which
// would hold back checkpoints of the write-ahead log) and no bound text outlives its owner.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// Runs one statement to its end, calling `row` with the statement at each row it returns.
template <typename Row>
int EachRow(sqlite3* db, const char* sql, Row row) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rc;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        row(statement);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs one statement that may return rows; `firstRow` receives the first column of the first row.
int Execute(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
    bool first = true;
    return EachRow(db, sql, [&](sqlite3_stmt* statement) {
        if (first && firstRow != nullptr) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            *firstRow = text != nullptr ? text : "";
        }
        first = false;
    });
}

// Calls `column` with the name of each column of the preferences table (none when it is absent).
template <typename Column>
int TableColumns(sqlite3* db, Column column) {
    return EachRow(db, "PRAGMA table_info(preferences)", [&](sqlite3_stmt* statement) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        column(std::string_view(name != nullptr ? name : ""));
    });
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

struct SetAsideResult {
    std::filesystem::path aside;
    std::string error;
};

// Renames a damaged database file, with its write-ahead log or rollback journal, to
// `<file>.damaged-<UTC time>` (with a counter when that name is taken). The log and journal go
// with it: they belong to that file (and may hold its newest data), and must not meet the fresh
// file that takes its place. The shared-memory index holds no data and is rebuilt, so it is
// removed.
SetAsideResult SetAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-journal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        return {{}, "cannot rename " + file.string() + " to " + target + ": " + ec.message()};
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::filesystem::path side = file.string() + suffix;
        if (!Exists(side)) {
            continue;
        }
        if (std::filesystem::file_size(side, ec) == 0 && !ec) {
            std::filesystem::remove(side, ec);  // an empty log holds nothing worth keeping
        } else {
            std::filesystem::rename(side, target + suffix, ec);
        }
        if (ec) {
            return {target, "cannot set aside " + side.string() + ": " + ec.message()};
        }
    }
    const std::filesystem::path index = file.string() + "-shm";
    std::filesystem::remove(index, ec);
    if (ec) {
        return {target, "cannot remove " + index.string() + ": " + ec.message()};
    }
    return {target, {}};
}

template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = engine::FromChars(text.data(), end, value);
    return error == std::errc() && last == end && !text.empty();
}

}  // namespace

Preferences::OpenResult Preferences::Open() {
    DataDirectory::Result directory = DataDirectory::Path();
    if (!directory.ok()) {
        return {nullptr, std::move(directory.error), {}};
    }
    return Open(directory.path);
}

Preferences::OpenResult Preferences::Open(const std::filesystem::path& directory) {
    try {
        if (std::string error = DataDirectory::Create(directory); !error.empty()) {
            return {nullptr, std::move(error), {}};
        }
        const std::filesystem::path file = directory / kFileName;
        std::string reason;
        std::unique_ptr<Preferences> store(new Preferences(file));
        const Health health = store->Setup(reason);
        if (health == Health::Ok) {
            return {std::move(store), {}, {}};
        }
        if (health == Health::Failed) {
            return {nullptr, "cannot open preferences file " + file.string() + ": " + reason, {}};
        }

        store.reset();  // the connection must be closed before the file is renamed
        const SetAsideResult aside = SetAside(file);
        if (!aside.error.empty()) {
            return {nullptr,
                    "preferences file " + file.string() + " is damaged (" + reason +
                        ") and could not be set aside: " + aside.error,
                    {}};
        }
        std::string warning = "preferences file " + file.string() + " was damaged (" + reason +
                              "); moved it to " + aside.aside.string() + " and started an empty store";

        store.reset(new Preferences(file));
        std::string freshReason;
        if (store->Setup(freshReason) != Health::Ok) {
            return {nullptr, "cannot create a fresh preferences file " + file.string() + ": " + freshReason,
                    std::move(warning)};
        }
        return {std::move(store), {}, std::move(warning)};
    } catch (const std::exception& e) {
        return {nullptr, std::string("cannot open preferences: ") + e.what(), {}};
    }
}

Preferences::Health Preferences::Setup(std::string& reason) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = Describe(db_, rc);
        return Health::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The file is read from disk like any other input: refuse the schema tricks (triggers, views
    // calling functions, writable schema) that a crafted file could play.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Until the file is known to be sound, closing must not copy its log into it: a damaged file
    // is set aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    const auto fail = [&](int code, const char* what) {
        reason = std::string(what) + ": " + Describe(db_, code);
        return IsDamage(code) ? Health::Damaged : Health::Failed;
    };

    // Checked before anything writes to the file, so a damaged file is set aside as it was found.
    std::string integrity;
    if (rc = Execute(db_, "PRAGMA integrity_check", &integrity); rc != SQLITE_OK) {
        return fail(rc, "integrity check");
    }
    if (integrity != "ok") {
        reason = "integrity check: " + integrity;
        return Health::Damaged;
    }

    // A sound database whose table is some other program's is not ours to change either.
    bool hasKey = false;
    bool hasValue = false;
    int columns = 0;
    if (rc = TableColumns(db_,
                          [&](std::string_view name) {
                              hasKey = hasKey || name == "key";
                              hasValue = hasValue || name == "value";
                              ++columns;
                          });
        rc != SQLITE_OK) {
        return fail(rc, "table layout");
    }
    if (columns > 0 && !(hasKey && hasValue)) {
        reason = "the preferences table has an unexpected layout";
        return Health::Damaged;
    }

    // Durability: write-ahead log with synchronous=FULL. A commit appends the changed pages and a
    // checksummed commit frame to the log and syncs it before returning, so a returned write is on
    // disk, and a process killed mid-write leaves at most a torn tail that fails its checksum and
    // is ignored at the next open: the reader sees the last whole commit, never a half-written
    // one. FULL (not NORMAL) also keeps the last commits through a power cut. One sync per commit
    // makes this cheaper than a rollback journal, and readers in another process do not block the
    // writer. Where the file system cannot host the log's shared index the mode stays a rollback
    // journal, which under synchronous=FULL gives the same all-or-nothing guarantee.
    if (rc = Execute(db_, "PRAGMA journal_mode = WAL"); rc != SQLITE_OK) {
        return fail(rc, "journal mode");
    }
    if (rc = Execute(db_, "PRAGMA synchronous = FULL"); rc != SQLITE_OK) {
        return fail(rc, "synchronous mode");
    }
    if (rc = Execute(db_, kCreateTable); rc != SQLITE_OK) {
        return fail(rc, "create table");
    }

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select_, kSelect}, {&upsert_, kUpsert}, {&delete_, kDelete}, {&deleteAll_, kDeleteAll}};
    for (const auto& [statement, sql] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) {
            return fail(rc, "prepare");
        }
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Health::Ok;
}

Preferences::~Preferences() {
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_}) {
        sqlite3_finalize(statement);
    }
    // Closing the last connection checkpoints the write-ahead log into the main file.
    sqlite3_close_v2(db_);
}

bool Preferences::Finish(sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        const std::string plain = Explain(db_, rc);
        lastError_ = plain.empty() ? Describe(db_, rc) : plain + " (" + Describe(db_, rc) + ")";
        return false;
    }
    lastError_.clear();
    return true;
}

bool Preferences::Write(std::string_view key, std::string_view value) {
    if (!BindText(upsert_, 1, key) || !BindText(upsert_, 2, value)) {
        lastError_ = "cannot bind: " + Describe(db_, sqlite3_errcode(db_));
        sqlite3_clear_bindings(upsert_);
        return false;
    }
    return Finish(upsert_);
}

bool Preferences::Read(std::string_view key, std::string* value) const {
    ResetOnExit reset(select_);
    if (!BindText(select_, 1, key)) {
        lastError_ = "cannot bind: " + Describe(db_, sqlite3_errcode(db_));
        return false;
    }
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        if (value != nullptr) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
            const int size = sqlite3_column_bytes(select_, 0);
            value->assign(text != nullptr ? text : "", text != nullptr ? static_cast<std::size_t>(size) : 0);
        }
        lastError_.clear();
        return true;
    }
    if (rc == SQLITE_DONE) {
        lastError_.clear();
    } else {
        lastError_ = Describe(db_, rc);
    }
    return false;
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Write(key, value);
}

bool Preferences::SetInt(std::string_view key, int value) {
    return Write(key, std::to_string(value));
}

bool Preferences::SetFloat(std::string_view key, float value) {
    // The shortest text that reads back as exactly the same float.
    char text[32];
    const auto [end, error] = engine::ToChars(text, text + sizeof text, value);
    if (error != std::errc()) {
        lastError_ = "cannot format float";
        return false;
    }
    return Write(key, std::string_view(text, static_cast<std::size_t>(end - text)));
}

bool Preferences::DeleteKey(std::string_view key) {
    if (!BindText(delete_, 1, key)) {
        lastError_ = "cannot bind: " + Describe(db_, sqlite3_errcode(db_));
        sqlite3_clear_bindings(delete_);
        return false;
    }
    return Finish(delete_);
}

bool Preferences::DeleteAll() {
    return Finish(deleteAll_);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value;
    if (!Read(key, &value)) {
        return std::string(defaultValue);
    }
    return value;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    std::string text;
    int value = 0;
    if (!Read(key, &text) || !ParseNumber(text, value)) {
        return defaultValue;
    }
    return value;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::string text;
    float value = 0.0f;
    if (!Read(key, &text) || !ParseNumber(text, value)) {
        return defaultValue;
    }
    return value;
}

bool Preferences::HasKey(std::string_view key) const {
    return Read(key, nullptr);
}

Preferences::Lookup Preferences::Find(std::string_view key) const {
    Lookup lookup;
    lookup.found = Read(key, &lookup.value);
    lookup.error = lastError_;
    return lookup;
}

std::vector<std::string> Preferences::KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    sqlite3_stmt* statement = nullptr;
    // The first bytes compared, not LIKE: the prefix is data and its '%' and '_' are not patterns.
    if (sqlite3_prepare_v2(
            db_,
            "SELECT key FROM preferences WHERE substr(CAST(key AS BLOB), 1, ?2) = CAST(?1 AS BLOB) "
            "ORDER BY key",
            -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return keys;
    }
    if (BindText(statement, 1, prefix) &&
        sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(prefix.size())) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            keys.emplace_back(text != nullptr ? text : "");
        }
    }
    sqlite3_finalize(statement);
    return keys;
}

bool Preferences::Writable(std::string& reason) const {
    // The file's mode counts as well as the connection's, so a read-only file is respected by
    // an administrator too.
    struct stat status {};
    const bool readOnlyMode = ::stat(file_.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0;
    if (readOnlyMode || sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the saved data is read-only";
        return false;
    }
    return true;
}

}  // namespace engine
