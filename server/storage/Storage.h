// The server's storage: accounts, log-in tokens, saved data, queued top-ups and failed log-ins.
// Every answer of the server is decided by what is stored here, so that several server instances
// over one database serve the same players.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// A failure of the database itself (connection lost, disk full, ...): the request fails with a
// server error and nothing is half-stored.
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct NewAccount {
    std::string email;  // normalised
    std::string passwordHash;
    std::string device;
    std::int64_t createdAt = 0;  // ms since the Unix epoch
};

struct AccountRecord {
    std::int64_t id = 0;
    std::string email;
    std::string passwordHash;
};

struct TokenRecord {
    std::int64_t accountId = 0;
    std::int64_t expiresAt = 0;  // ms since the Unix epoch
};

struct SaveRecord {
    std::int64_t id = 0;
    std::int64_t uploadedAt = 0;  // ms since the Unix epoch
    std::size_t bytes = 0;
    bool current = false;
};

struct CurrentSave {
    std::string data;
    std::int64_t uploadedAt = 0;
};

struct GrantRecord {
    std::int64_t stamp = 0;
    std::int64_t coins = 0;
    std::int64_t gems = 0;
    std::string pack;  // the id of a pack bought; empty for coins and gems
};

class Storage {
  public:
    virtual ~Storage() = default;

    // True when the database answers.
    virtual bool Ping() = 0;

    // The new account's id, or nothing when the e-mail address already has an account.
    virtual std::optional<std::int64_t> CreateAccount(const NewAccount& account) = 0;
    virtual std::optional<AccountRecord> FindAccount(std::string_view email) = 0;
    virtual bool AccountExists(std::int64_t accountId) = 0;
    // Removes the account with its token, saves and top-ups.
    virtual void DeleteAccount(std::int64_t accountId) = 0;

    // The account's one token becomes tokenHash; the previous one stops working.
    virtual void ReplaceToken(std::int64_t accountId, std::string_view tokenHash, std::int64_t expiresAt) = 0;
    virtual std::optional<TokenRecord> FindToken(std::string_view tokenHash) = 0;

    // Stores an upload as the account's current saved data and keeps only the newest `keep`
    // uploads (and the current one). Returns the save's id.
    virtual std::int64_t AddSave(std::int64_t accountId, std::string_view data, std::int64_t uploadedAt,
                                 std::size_t keep) = 0;
    virtual std::optional<CurrentSave> FindCurrentSave(std::int64_t accountId) = 0;
    // Newest first.
    virtual std::vector<SaveRecord> ListSaves(std::int64_t accountId) = 0;
    // The data of one of the account's saves; nothing when the account has no save with that id.
    virtual std::optional<std::string> FindSave(std::int64_t accountId, std::int64_t saveId) = 0;
    // False when the account has no save with that id.
    virtual bool MakeSaveCurrent(std::int64_t accountId, std::int64_t saveId) = 0;

    // Queues a top-up and returns its stamp. Stamps rise strictly per account, in the order the
    // top-ups are committed, so a reader that has seen a stamp has seen every smaller one. A
    // non-empty orderRef is accepted once: a second top-up with it is refused (nothing returned).
    // `pack` is the id of a pack the top-up delivers, empty for none.
    virtual std::optional<std::int64_t> AddGrant(std::int64_t accountId, std::int64_t coins,
                                                 std::int64_t gems, std::string_view pack, std::int64_t now,
                                                 std::string_view orderRef) = 0;
    // The account's top-ups with a stamp above `after`, oldest first, at most `limit`.
    virtual std::vector<GrantRecord> GrantsAfter(std::int64_t accountId, std::int64_t after,
                                                 std::size_t limit) = 0;

    // Failed log-ins under a key: the count in the window that started within windowMs of now.
    virtual std::int64_t CountFailures(std::string_view key, std::int64_t now, std::int64_t windowMs) = 0;
    // Counts one failure, in the current window or in a new one starting now, and returns the
    // count with it. One statement in the database, so that attempts running at the same time on
    // any instance each get a count of their own.
    virtual std::int64_t AddFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) = 0;
    // Takes back one failure counted in the current window (never below zero).
    virtual void RemoveFailure(std::string_view key, std::int64_t now, std::int64_t windowMs) = 0;
    virtual void ClearFailures(std::string_view key) = 0;
};

}  // namespace server
