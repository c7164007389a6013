// The SQLite storage on its own: writes from many threads committed in groups, a write that fails
// inside a group, and what a deleted account leaves in the file.
#include "storage/SqliteStorage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace server {
namespace {

constexpr std::int64_t kNoSuchAccount = 999999;

class SqliteStorageTest : public ::testing::Test {
  protected:
    std::string Path() const { return folder_.Path() + "/players.db"; }

    static std::int64_t Account(Storage& storage, const std::string& email) {
        std::optional<std::int64_t> id = storage.CreateAccount(NewAccount{email, "hash", "Android", 1});
        EXPECT_TRUE(id.has_value()) << email;
        return id.value_or(0);
    }

    // Every byte the database's files hold (the file, and its log if one is left).
    std::string FileBytes() const {
        std::string bytes;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return bytes;
    }

    testsupport::TempDir folder_{"stockpot-sqlite-storage"};
};

TEST_F(SqliteStorageTest, UploadsFromManyThreadsAreAllStoredAndEachAccountKeepsItsNewestTen) {
    constexpr int kAccounts = 6;
    constexpr int kThreadsPerAccount = 4;
    constexpr int kUploadsPerThread = 30;
    constexpr std::size_t kKeep = 10;
    struct Acknowledged {
        std::int64_t account = 0;
        std::int64_t id = 0;
        std::string data;
    };
    std::vector<std::int64_t> accounts;
    std::vector<std::vector<Acknowledged>> byThread(kAccounts * kThreadsPerAccount);
    {
        SqliteStorage storage(Path());
        for (int a = 0; a < kAccounts; ++a) {
            accounts.push_back(Account(storage, "player" + std::to_string(a) + "@example.com"));
        }
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < byThread.size(); ++t) {
            threads.emplace_back([&, t] {
                std::int64_t account = accounts[t % kAccounts];
                for (int n = 0; n < kUploadsPerThread; ++n) {
                    // Sizes from a few bytes to several pages, so that some saves overflow.
                    std::string data = "{\"thread\":" + std::to_string(t) + ",\"n\":" + std::to_string(n) +
                                       ",\"pad\":\"" +
                                       std::string(static_cast<std::size_t>(n * 331 % 9000), 'p') + "\"}";
                    std::int64_t id = storage.AddSave(account, data, 1000 + n, kKeep);
                    byThread[t].push_back({account, id, data});
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    // Checked on a fresh open, so that only what reached the file counts.
    SqliteStorage reopened(Path());
    std::map<std::int64_t, std::map<std::int64_t, std::string>> saves;  // account -> id -> data
    std::set<std::int64_t> ids;
    for (const auto& acknowledged : byThread) {
        for (const Acknowledged& save : acknowledged) {
            EXPECT_TRUE(ids.insert(save.id).second) << "save id " << save.id << " answered twice";
            saves[save.account][save.id] = save.data;
        }
    }
    for (std::int64_t account : accounts) {
        const auto& mine = saves[account];
        ASSERT_EQ(mine.size(), static_cast<std::size_t>(kThreadsPerAccount * kUploadsPerThread));
        std::vector<std::int64_t> newest;
        for (auto it = mine.rbegin(); it != mine.rend() && newest.size() < kKeep; ++it) {
            newest.push_back(it->first);
        }
        std::vector<SaveRecord> listed = reopened.ListSaves(account);
        std::vector<std::int64_t> listedIds;
        for (const SaveRecord& save : listed) {
            listedIds.push_back(save.id);
            EXPECT_EQ(save.bytes, mine.at(save.id).size());
            EXPECT_EQ(save.current, save.id == newest.front()) << "save " << save.id;
        }
        EXPECT_EQ(listedIds, newest) << "account " << account;
        std::optional<CurrentSave> current = reopened.FindCurrentSave(account);
        ASSERT_TRUE(current.has_value());
        EXPECT_EQ(current->data, mine.rbegin()->second);
    }
}

TEST_F(SqliteStorageTest, AWriteThatFailsInAGroupFailsAloneWhileTheOthersCommit) {
    SqliteStorage storage(Path());
    std::int64_t first = Account(storage, "first@example.com");
    std::int64_t second = Account(storage, "second@example.com");
    ASSERT_EQ(storage.AddGrant(first, 0, 5, "", 1000, "order-1"), 1000);
    std::int64_t kept = storage.AddSave(first, R"({"kept":true})", 1, 10);

    // Another connection holds the write lock, so that the writes below queue up and go into one
    // group once it lets go (the writer waits for it with its busy time-out).
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    struct Case {
        const char* name;
        std::function<std::string()> write;  // "ok", "refused" or "error"
        const char* expected;
    };
    auto outcome = [](bool ok) { return std::string(ok ? "ok" : "refused"); };
    const std::vector<Case> cases = {
        {"save of an account", [&] { return outcome(storage.AddSave(first, R"({"n":1})", 2, 10) > 0); },
         "ok"},
        {"save of no account", [&] { return outcome(storage.AddSave(kNoSuchAccount, "{}", 2, 10) > 0); },
         "error"},
        {"save of another account", [&] { return outcome(storage.AddSave(second, R"({"n":2})", 2, 10) > 0); },
         "ok"},
        {"top-up of no account",
         [&] { return outcome(storage.AddGrant(kNoSuchAccount, 1, 1, "", 1000, "").has_value()); }, "error"},
        {"top-up with a used order",
         [&] { return outcome(storage.AddGrant(first, 0, 7, "", 1000, "order-1").has_value()); }, "refused"},
        {"top-up with a new order",
         [&] { return outcome(storage.AddGrant(first, 0, 9, "", 1000, "order-2").has_value()); }, "ok"},
        {"account with a taken address",
         [&] {
             return outcome(storage.CreateAccount({"first@example.com", "h", "h5", 1}).has_value());
         },
         "refused"},
        {"token of no account",
         [&] {
             storage.ReplaceToken(kNoSuchAccount, "token-hash", 1);
             return outcome(true);
         },
         "error"},
        {"restore of no save", [&] { return outcome(storage.MakeSaveCurrent(first, kept + 1000)); },
         "refused"},
        {"token of an account",
         [&] {
             storage.ReplaceToken(second, "second-token", 99);
             return outcome(true);
         },
         "ok"},
    };
    std::vector<std::string> outcomes(cases.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        threads.emplace_back([&, i] {
            try {
                outcomes[i] = cases[i].write();
            } catch (const StorageError&) {
                outcomes[i] = "error";
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(blocker);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(outcomes[i], cases[i].expected) << cases[i].name;
    }

    EXPECT_EQ(storage.FindCurrentSave(first).value_or(CurrentSave{}).data, R"({"n":1})");
    EXPECT_EQ(storage.FindCurrentSave(second).value_or(CurrentSave{}).data, R"({"n":2})");
    EXPECT_FALSE(storage.FindCurrentSave(kNoSuchAccount).has_value());
    EXPECT_EQ(storage.FindToken("second-token").value_or(TokenRecord{}).accountId, second);
    EXPECT_FALSE(storage.FindToken("token-hash").has_value());
    // The refused top-up took its stamp back with it: the stamps go on without a gap.
    std::vector<GrantRecord> grants = storage.GrantsAfter(first, 0, 10);
    ASSERT_EQ(grants.size(), 2U);
    EXPECT_EQ(grants[0].gems, 5);
    EXPECT_EQ(grants[1].stamp, 1001);
    EXPECT_EQ(grants[1].gems, 9);
    EXPECT_EQ(storage.AddGrant(first, 0, 1, "", 1000, ""), 1002);
}

TEST_F(SqliteStorageTest, AGroupWhoseTransactionIsLostFailsEveryWriteInItAndStoresNone) {
    // A trigger of the test's own makes one upload break the group: by rolling back the whole
    // transaction, or by a deferred constraint that makes the commit itself fail.
    struct Case {
        const char* name;
        const char* poison;
    };
    const Case cases[] = {
        {"a write that rolls back the transaction",
         R"sql(CREATE TRIGGER poison BEFORE INSERT ON saves WHEN NEW.data = '{"poison":true}'
               BEGIN SELECT RAISE(ROLLBACK, 'poisoned'); END)sql"},
        {"a commit that fails",
         R"sql(CREATE TABLE poisoned (account_id INTEGER REFERENCES accounts(id) DEFERRABLE INITIALLY DEFERRED);
               CREATE TRIGGER poison AFTER INSERT ON saves WHEN NEW.data = '{"poison":true}'
               BEGIN INSERT INTO poisoned VALUES (-1); END)sql"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder_.Path() + "/group" + std::to_string(++round) + ".db";
        SqliteStorage storage(path);
        std::int64_t account = Account(storage, "player@example.com");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.poison, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);
        // Holding the write lock makes the writes below queue up: the first goes into a group of
        // its own (waiting for the lock), the rest into the next one with the poison.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const std::vector<std::string> uploads = {R"({"n":0})", R"({"n":1})", R"({"poison":true})",
                                                  R"({"n":2})"};
        std::vector<std::optional<std::int64_t>> ids(uploads.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            threads.emplace_back([&, i] {
                try {
                    ids[i] = storage.AddSave(account, uploads[i], static_cast<std::int64_t>(i), 10);
                } catch (const StorageError&) {
                }
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 100 : 10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        for (std::thread& thread : threads) {
            thread.join();
        }

        EXPECT_FALSE(ids[2].has_value()) << "the poisoned upload was acknowledged";
        int failedBeside = 0;
        std::set<std::int64_t> acknowledged;
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            if (ids[i]) {
                acknowledged.insert(*ids[i]);
            } else if (i != 2) {
                ++failedBeside;
            }
        }
        EXPECT_GE(failedBeside, 1) << "no upload shared the poisoned group";
        // What was acknowledged is stored, and nothing else: the failed group left no trace.
        std::set<std::int64_t> stored;
        for (const SaveRecord& save : storage.ListSaves(account)) {
            stored.insert(save.id);
        }
        EXPECT_EQ(stored, acknowledged);
        // The writer goes on with the next group.
        std::int64_t after = storage.AddSave(account, R"({"after":true})", 9, 10);
        EXPECT_EQ(storage.FindCurrentSave(account).value_or(CurrentSave{}).data, R"({"after":true})");
        EXPECT_EQ(storage.ListSaves(account).front().id, after);
    }
}

// A database of the server before packs were sold: its queued top-ups survive the schema step
// and come out as before, and packs can be queued after it.
TEST_F(SqliteStorageTest, ADatabaseFromBeforePacksKeepsItsTopUpsAndTakesPacks) {
    std::int64_t id = 0;
    {
        SqliteStorage storage(Path());
        id = Account(storage, "old@example.com");
    }
    // Turned back into the schema of that server, with a top-up queued by it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    const std::string old =
        "ALTER TABLE grants DROP COLUMN pack; UPDATE schema_version SET version = 1; "
        "INSERT INTO grants (account_id, stamp, coins, gems, granted_at) VALUES (" +
        std::to_string(id) + ", 500, 3, 40, 500)";
    EXPECT_EQ(sqlite3_exec(db, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    SqliteStorage storage(Path());
    std::vector<GrantRecord> grants = storage.GrantsAfter(id, 0, 10);
    ASSERT_EQ(grants.size(), 1U);
    EXPECT_EQ(grants[0].stamp, 500);
    EXPECT_EQ(grants[0].coins, 3);
    EXPECT_EQ(grants[0].gems, 40);
    EXPECT_EQ(grants[0].pack, "");
    ASSERT_TRUE(storage.AddGrant(id, 0, 0, "pack.income_boost", 1000, "order-pack").has_value());
    grants = storage.GrantsAfter(id, 500, 10);
    ASSERT_EQ(grants.size(), 1U);
    EXPECT_EQ(grants[0].pack, "pack.income_boost");
}

TEST_F(SqliteStorageTest, ADeletedAccountLeavesNoneOfItsDataInTheFile) {
    {
        SqliteStorage storage(Path());
        std::int64_t leaving = Account(storage, "leaving@example.com");
        std::int64_t staying = Account(storage, "staying@example.com");
        // More uploads than are kept: the oldest were already removed while the account lived.
        // Each is larger than a page, so that it lives on overflow pages.
        for (int n = 0; n < 14; ++n) {
            storage.AddSave(leaving,
                            "{\"secret\":\"LEAVING-" + std::to_string(n) + std::string(6000, 'x') + "\"}", n,
                            10);
            storage.AddSave(staying, "{\"n\":" + std::to_string(n) + std::string(6000, 'y') + "}", n, 10);
        }
        storage.ReplaceToken(leaving, "LEAVING-TOKEN-HASH", 1);
        storage.AddGrant(leaving, 1, 1, "", 1, "LEAVING-ORDER");
        storage.DeleteAccount(leaving);
        EXPECT_FALSE(storage.AccountExists(leaving));
        EXPECT_TRUE(storage.ListSaves(leaving).empty());
        EXPECT_EQ(storage.ListSaves(staying).size(), 10U);
    }
    std::string bytes = FileBytes();
    for (const char* trace : {"LEAVING-", "leaving@example.com"}) {
        EXPECT_EQ(bytes.find(trace), std::string::npos) << trace << " is still in the database's files";
    }
    EXPECT_NE(bytes.find("staying@example.com"), std::string::npos);
}

}  // namespace
}  // namespace server
