// Storage in a PostgreSQL database through libpq, with parameterised statements only. Several
// server instances may share one database: every decision is taken inside the database.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "storage/Storage.h"

struct pg_conn;

namespace server {

class PostgresStorage : public Storage {
  public:
    // Connects with a libpq connection string or URL (postgresql://...), keeping up to
    // `connections` connections, and brings the schema up to date.
    PostgresStorage(std::string conninfo, std::size_t connections);
    ~PostgresStorage() override;
    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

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
    class Lease;

    pg_conn* Connect() const;
    void Migrate();

    std::string conninfo_;
    std::size_t maxConnections_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<pg_conn*> idle_;
    std::size_t open_ = 0;
};

}  // namespace server
