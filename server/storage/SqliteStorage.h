#pragma once

// The SQLite back end: one database file in write-ahead-log mode, a few connections for readers
// and one writer at a time (writes of this process queue on a lock; another process's writes, such
// as an operator's `grant`, are waited for up to a busy time-out). Every committed write is synced
// to disk before the call returns.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <vector>

#include "storage/Storage.h"

struct sqlite3;

namespace server {

class SqliteStorage final : public Storage {
  public:
    // Opens (creating when absent) the database and brings its schema up to date; throws
    // StorageError when the file cannot be used.
    SqliteStorage(const std::filesystem::path& file, int connections);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    std::optional<std::int64_t> CreateAccount(const std::string& email, const std::string& passwordHash,
                                              const std::string& device, std::int64_t nowMs) override;
    std::optional<Account> FindAccountByEmail(const std::string& email) override;
    std::optional<Account> FindAccountById(std::int64_t userId) override;
    void SetToken(std::int64_t userId, const std::string& tokenHash, std::int64_t expiresAtMs,
                  const std::string& device) override;
    void SetPasswordHash(std::int64_t userId, const std::string& passwordHash) override;
    bool DeleteAccount(std::int64_t userId) override;
    std::int64_t AddSave(std::int64_t userId, const std::string& json, std::int64_t nowMs) override;
    std::optional<SavedData> CurrentSave(std::int64_t userId) override;
    std::vector<SavedData> ListSaves(std::int64_t userId) override;
    std::int64_t AddGrant(std::int64_t userId, std::int64_t coins, std::int64_t gems, std::int64_t nowMs) override;
    std::vector<Grant> GrantsAfter(std::int64_t userId, std::int64_t afterStamp, int limit) override;
    void RecordFailure(const std::string& key, std::int64_t nowMs, std::int64_t forgetBeforeMs) override;
    std::int64_t CountFailures(const std::string& key, std::int64_t sinceMs) override;
    void ClearFailures(const std::string& key) override;

  private:
    class Lease;

    sqlite3* Acquire();
    void Release(sqlite3* db);
    void Migrate(sqlite3* db);

    std::filesystem::path file_;
    std::mutex poolMutex_;
    std::condition_variable poolFree_;
    std::vector<sqlite3*> all_;
    std::vector<sqlite3*> free_;
    std::mutex writer_;
};

}  // namespace server
