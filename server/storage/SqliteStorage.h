// Storage in one SQLite file: write-ahead log, a busy time-out for other processes (the operator's
// commands) and one writing connection; reads run on connections of their own beside it.
//
// Writes are committed in groups: one writer thread owns the writing connection and runs every
// write queued while the previous commit was on its way to the disk in one transaction, each write
// in a savepoint of its own (so a write that fails is rolled back alone), then commits once. A
// caller is answered only after the commit that holds its write, so what is acknowledged is on the
// disk; the interface stays synchronous.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    std::optional<std::string> FindSave(std::int64_t accountId, std::int64_t saveId) override;
    bool MakeSaveCurrent(std::int64_t accountId, std::int64_t saveId) override;
    std::optional<std::int64_t> AddGrant(std::int64_t accountId, std::int64_t coins, std::int64_t gems,
                                         std::string_view pack, std::int64_t now,
                                         std::string_view orderRef) override;
    std::vector<GrantRecord> GrantsAfter(std::int64_t accountId, std::int64_t after,
                                         std::size_t limit) override;
    std::int64_t CountFailures(std::string_view key, std::int64_t now, std::int64_t windowMs) override;
    std::int64_t AddFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) override;
    void RemoveFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) override;
    void ClearFailures(std::string_view key) override;

  private:
    class Connection;
    class Reader;
    struct Write;
    // A write's work on the writing connection: true keeps its changes, false rolls them back
    // (a refusal, not a failure); a StorageError rolls them back and goes to the caller.
    using WriteWork = std::function<bool(Connection&)>;

    std::unique_ptr<Connection> OpenConnection() const;
    void Migrate();
    // Queues work for the next group commit and returns once that commit is on the disk; throws
    // the work's StorageError, or the commit's.
    void RunWrite(std::size_t bytes, const WriteWork& work);
    void WriterLoop();
    void CommitGroup(const std::vector<Write*>& group);

    std::string path_;
    std::unique_ptr<Connection> writerConnection_;
    // Held over each use of the writing connection: the writer thread's groups and the migration
    // at start.
    std::mutex writeMutex_;
    sqlite3* writer_ = nullptr;

    std::mutex queueMutex_;
    std::condition_variable writerWake_;
    std::deque<Write*> queue_;
    bool stopping_ = false;
    std::thread writerThread_;

    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;
};

}  // namespace server
