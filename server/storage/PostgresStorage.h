// Storage in a PostgreSQL database through libpq, with parameterised statements only. Several
// server instances may share one database: every decision is taken inside the database.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "storage/PostgresConnection.h"
#include "storage/PostgresOptions.h"
#include "storage/PostgresSettings.h"
#include "storage/Storage.h"

namespace server {

class PostgresStorage : public Storage {
  public:
    // Connects with a libpq connection string or URL (postgresql://...), keeping up to
    // settings.connections connections, and brings the schema up to date. A connection found
    // dead is dropped and a new one opened at the next lease, so the pool heals by itself.
    PostgresStorage(std::string_view conninfo, const PostgresSettings& settings);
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
    class Lease;
    class Transaction;

    void Migrate();

    PostgresSettings settings_;
    PostgresOptions options_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    std::size_t open_ = 0;
};

}  // namespace server
