#pragma once

// What the server keeps, behind one interface with a back end per database. Every operation is
// one transaction: it happens completely or not at all. Failures of the database itself (gone,
// full, locked too long) throw StorageError; answers about the data (no such account, e-mail
// taken) are return values.
//
// Nothing is kept in the object between calls except connections, so several server processes
// over one database answer alike.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Account {
    std::int64_t userId = 0;
    std::string email;
    std::string passwordHash;
    std::string tokenHash;  // empty when the account has no token
    std::int64_t tokenExpiresAtMs = 0;
};

struct SavedData {
    std::int64_t id = 0;          // stable number of this upload, unique in the database
    std::int64_t uploadedAtMs = 0;
    std::string json;             // the decoded JSON text
};

// A batch of top-ups handed out together: their sums and the stamp of the last of them.
struct TopUps {
    std::int64_t coins = 0;
    std::int64_t gems = 0;
    std::int64_t lastStamp = 0;
};

// One queued top-up.
struct Grant {
    std::int64_t stamp = 0;
    std::int64_t coins = 0;
    std::int64_t gems = 0;
};

class Storage {
  public:
    // How many uploads each account keeps; older ones are removed when a newer one arrives.
    static constexpr int kKeptSaves = 10;

    virtual ~Storage() = default;

    // A new account; its id, or nothing when the e-mail is already registered.
    virtual std::optional<std::int64_t> CreateAccount(const std::string& email, const std::string& passwordHash,
                                                      const std::string& device, std::int64_t nowMs) = 0;
    virtual std::optional<Account> FindAccountByEmail(const std::string& email) = 0;
    virtual std::optional<Account> FindAccountById(std::int64_t userId) = 0;
    // Replaces the account's token (its hash) and records the device it came from.
    virtual void SetToken(std::int64_t userId, const std::string& tokenHash, std::int64_t expiresAtMs,
                          const std::string& device) = 0;
    virtual void SetPasswordHash(std::int64_t userId, const std::string& passwordHash) = 0;
    // Removes the account with its saved data and top-ups; false when there was none.
    virtual bool DeleteAccount(std::int64_t userId) = 0;

    // Stores an upload as the account's current saved data and drops all but the newest kKeptSaves.
    virtual std::int64_t AddSave(std::int64_t userId, const std::string& json, std::int64_t nowMs) = 0;
    // The newest upload, the one log-in answers with.
    virtual std::optional<SavedData> CurrentSave(std::int64_t userId) = 0;
    // The kept uploads, newest first.
    virtual std::vector<SavedData> ListSaves(std::int64_t userId) = 0;

    // Queues a top-up and returns its stamp: a time in milliseconds, strictly greater than every
    // earlier stamp of the account, assigned in commit order.
    virtual std::int64_t AddGrant(std::int64_t userId, std::int64_t coins, std::int64_t gems,
                                  std::int64_t nowMs) = 0;
    // The account's top-ups with stamps greater than `afterStamp`, oldest first, at most `limit`.
    virtual std::vector<Grant> GrantsAfter(std::int64_t userId, std::int64_t afterStamp, int limit) = 0;

    // Failed log-in bookkeeping, by an opaque key: records one failure at `nowMs` (and forgets
    // failures older than `forgetBeforeMs` of any key), and counts the key's failures since a time.
    virtual void RecordFailure(const std::string& key, std::int64_t nowMs, std::int64_t forgetBeforeMs) = 0;
    virtual std::int64_t CountFailures(const std::string& key, std::int64_t sinceMs) = 0;
    virtual void ClearFailures(const std::string& key) = 0;
};

}  // namespace server
