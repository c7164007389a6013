// The PostgreSQL storage called directly: an upload and the trimming of old ones are sent
// together as one transaction, so a refusal of either stores nothing, and concurrent uploads of
// one account are stored one after the other.
#include "storage/PostgresStorage.h"

#include <gtest/gtest.h>

#include <future>
#include <limits>
#include <set>

#include "server/ServerTest.h"

namespace {

using server::PostgresSettings;
using server::PostgresStorage;

class PostgresStorageTest : public ::testing::Test {
  protected:
    std::unique_ptr<PostgresStorage> Open(std::size_t connections) {
        PostgresSettings settings;
        settings.connections = connections;
        return std::make_unique<PostgresStorage>(servertest::ServerTest::Cluster().CreateDatabase(),
                                                 settings);
    }

    static std::int64_t NewAccount(PostgresStorage& storage, const std::string& email) {
        std::optional<std::int64_t> id = storage.CreateAccount({email, "hash", "Android", 1});
        EXPECT_TRUE(id.has_value());
        return id.value_or(0);
    }
};

TEST_F(PostgresStorageTest, AFailedUploadStoresNothingAndLeavesTheConnectionUsable) {
    std::unique_ptr<PostgresStorage> storage = Open(1);
    std::int64_t account = NewAccount(*storage, "a@example.com");
    std::int64_t first = storage->AddSave(account, R"({"n":1})", 100, 10);

    // A trimming the database refuses (a negative limit) undoes the upload sent with it.
    EXPECT_THROW(storage->AddSave(account, R"({"n":2})", 200, std::numeric_limits<std::size_t>::max()),
                 server::StorageError);
    // An account that does not exist.
    EXPECT_THROW(storage->AddSave(account + 1000, R"({"n":3})", 300, 10), server::StorageError);

    // The one connection goes on working, and nothing of the failed uploads was kept.
    std::vector<server::SaveRecord> saves = storage->ListSaves(account);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].id, first);
    EXPECT_TRUE(saves[0].current);
    std::optional<server::CurrentSave> current = storage->FindCurrentSave(account);
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->data, R"({"n":1})");
    EXPECT_TRUE(storage->ListSaves(account + 1000).empty());
}

TEST_F(PostgresStorageTest, ConcurrentUploadsOfOneAccountKeepTheNewestAndTheLastIsCurrent) {
    std::unique_ptr<PostgresStorage> storage = Open(8);
    std::int64_t account = NewAccount(*storage, "b@example.com");
    constexpr int kThreads = 8;
    constexpr int kEach = 15;
    std::vector<std::future<std::vector<std::int64_t>>> uploaders;
    for (int t = 0; t < kThreads; ++t) {
        uploaders.push_back(std::async(std::launch::async, [&, t] {
            std::vector<std::int64_t> ids;
            for (int k = 0; k < kEach; ++k) {
                std::string data = "{\"t\":" + std::to_string(t) + ",\"k\":" + std::to_string(k) + "}";
                ids.push_back(storage->AddSave(account, data, 1000 + k, 10));
            }
            return ids;
        }));
    }
    std::set<std::int64_t> ids;
    for (auto& uploader : uploaders) {
        for (std::int64_t id : uploader.get()) {
            EXPECT_TRUE(ids.insert(id).second) << "save id " << id << " handed out twice";
        }
    }
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(kThreads * kEach));

    // Uploads are stored one after the other, so the newest ten are the ten largest ids and the
    // current one is the last of them.
    std::vector<server::SaveRecord> saves = storage->ListSaves(account);
    ASSERT_EQ(saves.size(), 10u);
    auto expected = ids.rbegin();
    for (const server::SaveRecord& save : saves) {
        EXPECT_EQ(save.id, *expected++);
        EXPECT_EQ(save.current, save.id == *ids.rbegin()) << save.id;
    }
}

}  // namespace
