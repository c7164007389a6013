// Storage in one SQLite file: write-ahead log, a busy time-out for other processes (the operator's
// commands) and one writing connection; reads run on connections of their own beside it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "storage/Storage.h"

struct sqlite3;

namespace server {

class SqliteStorage : public Storage {
  public:
    // Opens (creating when missing) the database file and brings its schema up to date.
    explicit SqliteStorage(std::string path);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    bool Ping() override;
    std::optional<std::int64_t> CreateAccount(const NewAccount& account) override;
    std::optional<AccountRecord> FindAccount(std::string_view email) override;
    bool AccountExists(std::int64_t accountId) override;
    void DeleteAccount(std::int64_t accountId) override;
    void ReplaceToken(std::int64_t accountId, std::string_view tokenHash, std::int64_t expiresAt) override;
    std::optional<TokenRecord> FindToken(std::string_view tokenHash) override;
    std::int64_t AddSave(std::int64_t accountId, std::string_view data, std::int64_t uploadedAt,
                         std::size_t keep) override;
    std::optional<CurrentSave> FindCurrentSave(std::int64_t accountId) override;
    std::vector<SaveRecord> ListSaves(std::int64_t accountId) override;
    bool MakeSaveCurrent(std::int64_t accountId, std::int64_t saveId) override;
    std::optional<std::int64_t> AddGrant(std::int64_t accountId, std::int64_t coins, std::int64_t gems,
                                         std::int64_t now, std::string_view orderRef) override;
    std::vector<GrantRecord> GrantsAfter(std::int64_t accountId, std::int64_t after,
                                         std::size_t limit) override;
    std::int64_t CountFailures(std::string_view key, std::int64_t now, std::int64_t windowMs) override;
    std::int64_t AddFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) override;
    void RemoveFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) override;
    void ClearFailures(std::string_view key) override;

  private:
    class Reader;

    sqlite3* OpenConnection() const;
    void Migrate();

    std::string path_;
    std::mutex writeMutex_;
    sqlite3* writer_ = nullptr;

    std::mutex readersMutex_;
    std::vector<sqlite3*> idleReaders_;
};

}  // namespace server
