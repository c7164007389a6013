// The saved games this device keeps aside: the newest few, each byte for byte, newest first.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Preferences.h"
#include "shell/model/StoreBackups.h"
#include "support/TempDir.h"

namespace shell::test {
namespace {

std::string Game(int n) {
    return R"({"stockpot.game":"game )" + std::to_string(n) + R"("})";
}

TEST(StoreBackups, KeepsTheNewestGamesByteForByteAndNothingTwice) {
    testsupport::TempDir dir("stockpot-backups");
    auto prefs = std::move(engine::Preferences::Open(dir.Path()).store);
    StoreBackups backups(prefs.get());

    EXPECT_TRUE(backups.Keep("{}", "nothing in it", 1));
    EXPECT_TRUE(backups.List().empty());

    for (int n = 1; n <= 10; ++n) {
        ASSERT_TRUE(backups.Keep(Game(n), "why " + std::to_string(n), 1000 + n));
    }
    ASSERT_TRUE(backups.Keep(Game(10), "the same again", 2000));
    const auto list = backups.List();
    ASSERT_EQ(list.size(), StoreBackups::kKept);
    EXPECT_EQ(list.front().text, Game(10));
    EXPECT_EQ(list.front().why, "why 10");
    EXPECT_EQ(list.back().text, Game(3));  // the two oldest gave way

    // A clock set back still lists the newest first.
    ASSERT_TRUE(backups.Keep(Game(11), "clock set back", 5));
    EXPECT_EQ(backups.List().front().text, Game(11));

    // Bytes that are not UTF-8 come back as they were.
    const std::string odd = "{\"stockpot.game\":\"\xc3\x28\"}";
    ASSERT_TRUE(backups.Keep(odd, "odd bytes", 9000));
    EXPECT_EQ(backups.List().front().text, odd);

    // A slot whose description is damaged is left out; the others stay listed.
    prefs->SetString(backups.List().front().key + ".meta", "not json");
    EXPECT_EQ(backups.List().size(), StoreBackups::kKept - 1);
    EXPECT_EQ(backups.List().front().text, Game(11));
}

TEST(StoreBackups, WithoutAPreferenceStoreNothingIsKeptOrListed) {
    StoreBackups none(nullptr);
    EXPECT_FALSE(none.Keep(Game(1), "why", 1));
    EXPECT_TRUE(none.List().empty());
}

}  // namespace
}  // namespace shell::test
