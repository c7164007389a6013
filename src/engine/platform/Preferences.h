#pragma once

// The engine's durable key-value preference store: text, integer and float entries by key, kept in
// one SQLite database file, `preferences.sqlite3`, in the persistent data directory.
//
// What it guarantees:
// - Every Set/Delete call is one committed transaction. When it returns true the change is on disk
//   and survives the process being killed at any moment after; a kill during the call leaves either
//   the old or the new value, never a broken file.
// - A failed write (disk full, read-only file, lock held too long by another process) returns
//   false and leaves what was stored before untouched.
// - A damaged file found at open (not a database, truncated, failing the integrity check) is
//   renamed to `preferences.sqlite3.damaged-<UTC time>` (never deleted), a fresh empty store takes
//   its place and the open result carries a warning naming the set-aside file.
// - Another process holding the file makes calls wait (up to a few seconds) instead of failing.
// - No exception leaves this class. Reads of missing or unreadable entries, and GetInt/GetFloat of
//   entries whose text is not such a number, return the caller's default.
// - Every call commits on its own, so there is nothing to flush.
//
// One store object is meant for one thread at a time.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
  public:
    // The outcome of Open: a store, or an error text and no store. `warning` is non-empty when the
    // store is usable but something was repaired on the way (a damaged file was set aside).
    struct OpenResult {
        std::unique_ptr<Preferences> store;
        std::string error;
        std::string warning;

        bool ok() const { return store != nullptr; }
    };

    static constexpr const char* kFileName = "preferences.sqlite3";

    // Opens (creating when absent) the store in the persistent data directory.
    static OpenResult Open();
    // Opens (creating when absent, with the directory itself) the store in `directory`.
    static OpenResult Open(const std::filesystem::path& directory);

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Writers: true when the change is committed; false, with LastError() set, when it is not.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;

    // The entry under `key`, told apart from a failed read: `found` says whether the entry
    // exists, and `error` is non-empty when the store could not be read (an I/O error is not an
    // empty store).
    struct Lookup {
        bool found = false;
        std::string value;
        std::string error;
    };
    Lookup Find(std::string_view key) const;
    // The keys that begin with `prefix`, in key order (none when they cannot be read).
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const;
    // Whether the file can be written; false (with why in `reason`) for a read-only file,
    // found at once rather than at the first save.
    bool Writable(std::string& reason) const;

    // The database file in use.
    const std::filesystem::path& FilePath() const { return file_; }
    // Why the last failed call failed; empty after a success. A full disk and a read-only file
    // are named as such.
    const std::string& LastError() const { return lastError_; }

  private:
    enum class Health { Ok, Damaged, Failed };

    explicit Preferences(std::filesystem::path file) : file_(std::move(file)) {}

    // Opens the file, checks it and prepares the statements. Damaged: the file is not a sound
    // store and should be set aside; Failed: it could not be used for another reason (permissions,
    // I/O, lock). `reason` says why.
    Health Setup(std::string& reason);
    // Looks `key` up; true with `value` filled (when given) when the entry exists.
    bool Read(std::string_view key, std::string* value) const;
    bool Write(std::string_view key, std::string_view value);
    // Runs a bound writing statement to its end and resets it.
    bool Finish(sqlite3_stmt* statement);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    mutable std::string lastError_;
};

}  // namespace engine
