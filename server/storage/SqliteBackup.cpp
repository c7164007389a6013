#include "storage/SqliteBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace server {

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 10000;
// A step that meets a lock (only possible if another program holds the source in an exclusive
// mode) is tried again this many times before the backup gives up.
constexpr int kBusyRetries = 1000;

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// One SQLite connection, closed at the end of its scope.
class Connection {
  public:
    Connection(const std::string& path, const std::string& role) : role_(role) {
        // Never SQLITE_OPEN_CREATE: a mistyped source must not become a new empty database.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw StorageError("sqlite: cannot open the " + role_ + " " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Get() const { return db_; }

    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail(sql);
        }
    }

    // The rows of the first column of a query, as text.
    std::vector<std::string> Column(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            Fail(sql);
        }
        std::vector<std::string> rows;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            Fail(sql);
        }
        return rows;
    }

    // Closes now, so that a failure to close (unwritten pages) is an error and not lost.
    void Close() {
        if (sqlite3_close(db_) != SQLITE_OK) {
            Fail("close");
        }
        db_ = nullptr;
    }

    [[noreturn]] void Fail(std::string_view what) const {
        throw StorageError("sqlite: " + std::string(what) + " on the " + role_ + ": " + sqlite3_errmsg(db_));
    }

  private:
    std::string role_;
    sqlite3* db_ = nullptr;
};

// The temporary file the copy is written to, removed (with any journal of its own) unless it has
// been renamed into place.
class PartialFile {
  public:
    explicit PartialFile(const std::string& target) {
        std::string pattern = target + ".partial-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkstemp makes the file readable by its owner only: a backup holds password hashes.
        int fd = mkstemp(name.data());
        if (fd < 0) {
            throw StorageError("cannot create a file beside " + target + ": " + ErrnoText(errno));
        }
        close(fd);
        path_ = name.data();
    }
    ~PartialFile() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove(path_, ignored);
            fs::remove(path_ + "-journal", ignored);
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    const std::string& Path() const { return path_; }
    void Kept() { path_.clear(); }

  private:
    std::string path_;
};

void SyncPath(const std::string& path, int flags, const std::string& what) {
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        int error = errno;
        if (fd >= 0) {
            close(fd);
        }
        throw StorageError("cannot write " + what + " " + path + " to disk: " + ErrnoText(error));
    }
    close(fd);
}

// Renames the finished copy to the target; without `overwrite` it fails rather than replace a
// file that appeared at the target while the copy was made.
void MoveIntoPlace(const std::string& from, const std::string& to, bool overwrite) {
    if (overwrite) {
        if (rename(from.c_str(), to.c_str()) != 0) {
            throw StorageError("cannot rename the backup to " + to + ": " + ErrnoText(errno));
        }
        return;
    }
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return;
    }
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // A file system without the flag: a hard link fails the same way on an existing name.
        if (link(from.c_str(), to.c_str()) == 0) {
            unlink(from.c_str());
            return;
        }
        error = errno;
    }
    if (error == EEXIST) {
        throw BackupRefused(to + " appeared while the backup was made; it was left as it is");
    }
    throw StorageError("cannot rename the backup to " + to + ": " + ErrnoText(error));
}

void CheckTarget(const std::string& source, const std::string& target, bool overwrite) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(target, error);
    if (!fs::exists(status)) {
        return;
    }
    if (fs::equivalent(source, target, error)) {
        throw BackupRefused(target + " is the database itself");
    }
    if (fs::is_directory(status)) {
        throw BackupRefused(target + " is a folder; give the backup's file name");
    }
    // A write-ahead log or journal beside it means a database in use (or not closed cleanly), and
    // it would be read into the new file.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(fs::symlink_status(target + suffix, error))) {
            throw BackupRefused(target + " has a " + std::string(suffix + 1) +
                                " beside it: it is a database in use or not closed cleanly");
        }
    }
    if (!overwrite) {
        throw BackupTargetExists(target + " exists already");
    }
}

}  // namespace

BackupResult SqliteBackup::Run(const std::string& source, const std::string& target,
                               const BackupSettings& settings) {
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        throw StorageError("there is no database file at " + source);
    }
    CheckTarget(source, target, settings.overwrite);
    fs::path folder = fs::path(target).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    if (!fs::is_directory(folder, error)) {
        throw StorageError("the folder of " + target + " does not exist");
    }

    PartialFile partial(target);
    BackupResult result;
    {
        Connection from(source, "database");
        // One read transaction for the whole copy: every step reads the same snapshot, so the copy
        // is the database as it was at this moment. Without it, each write of the server between
        // two steps would start the backup over. Under the write-ahead log a reader holds up no
        // writer; it only keeps checkpoints from recycling the log until the copy ends.
        from.Exec("BEGIN");
        from.Column("SELECT count(*) FROM sqlite_schema");

        Connection to(partial.Path(), "backup");
        // The copy needs no journal and no syncing of its own: it is synced once complete, and an
        // interrupted copy is thrown away.
        to.Exec("PRAGMA journal_mode=OFF");
        to.Exec("PRAGMA synchronous=OFF");
        sqlite3_backup* backup = sqlite3_backup_init(to.Get(), "main", from.Get(), "main");
        if (!backup) {
            to.Fail("backup");
        }
        int rc = SQLITE_OK;
        int busy = 0;
        int pages = settings.pagesPerStep > 0 ? settings.pagesPerStep : 1;
        for (;;) {
            rc = sqlite3_backup_step(backup, pages);
            ++result.steps;
            if (rc == SQLITE_DONE) {
                break;
            }
            if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++busy <= kBusyRetries) {
                std::this_thread::sleep_for(settings.pause);
                continue;
            }
            if (rc != SQLITE_OK) {
                break;
            }
            std::this_thread::sleep_for(settings.pause);
        }
        result.pages = sqlite3_backup_pagecount(backup);
        int finished = sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE || finished != SQLITE_OK) {
            // The error of a step is the destination's; a source that is no database says so there.
            throw StorageError(std::string("sqlite: the backup of ") + source +
                               " failed: " + sqlite3_errstr(rc != SQLITE_DONE ? rc : finished) + " (" +
                               sqlite3_errmsg(to.Get()) + ")");
        }
        from.Exec("COMMIT");

        std::vector<std::string> check = to.Column("PRAGMA quick_check");
        if (check.size() != 1 || check.front() != "ok") {
            throw StorageError("the copy of " + source + " does not pass SQLite's check: " +
                               (check.empty() ? std::string("no answer") : check.front()));
        }
        to.Close();
    }
    result.bytes = static_cast<std::int64_t>(fs::file_size(partial.Path(), error));
    SyncPath(partial.Path(), O_RDONLY, "the backup");
    MoveIntoPlace(partial.Path(), target, settings.overwrite);
    partial.Kept();
    SyncPath(folder.string(), O_RDONLY | O_DIRECTORY, "the folder");
    return result;
}

}  // namespace server
