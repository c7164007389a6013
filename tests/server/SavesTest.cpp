// The player's own earlier uploads: listed newest first with their data, for the token's account
// only, refused like every other exchange without a valid token; on SQLite and on PostgreSQL.
#include <string>
#include <vector>

#include "server/ServerTest.h"
#include "wire/Records.h"
#include "wire/Wire.h"

namespace servertest {
namespace {

class SavesTest : public ServerTest {
  protected:
    Answer Saves(const Account& account) {
        return Post(wire::kSaves.path, {{wire::kFieldUserId, std::to_string(account.userid)},
                                        {wire::kFieldToken, account.token}});
    }
};

TEST_P(SavesTest, ListsTheLastTenUploadsOfTheTokensAccountNewestFirstWithTheirData) {
    Account player = Register();
    Account other = Register();
    for (int n = 1; n <= 12; ++n) {
        ASSERT_EQ(Upload(player, R"({"n":")" + std::to_string(n) + R"("})").Code(), wire::kSuccess);
    }
    ASSERT_EQ(Upload(other, R"({"someone":"else"})").Code(), wire::kSuccess);

    const Answer answer = Saves(player);
    ASSERT_EQ(answer.status, 200) << answer.body;
    const auto record = wire::Records::ReadListSave(answer.body);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->code, wire::kSuccess);
    ASSERT_EQ(record->saves.size(), 10U);
    for (std::size_t i = 0; i < record->saves.size(); ++i) {
        const wire::savedetail& save = record->saves[i];
        const std::string expected = R"({"n":")" + std::to_string(12 - i) + R"("})";
        EXPECT_EQ(FromBase64(save.config), expected) << i;
        EXPECT_EQ(save.bytes, static_cast<std::int64_t>(expected.size()));
        EXPECT_EQ(save.current, i == 0);
        EXPECT_GT(save.uptime, 0);
        if (i > 0) {
            EXPECT_LT(save.saveid, record->saves[i - 1].saveid);
        }
    }

    // The other account sees its own one upload, and nothing of the player's.
    const auto others = wire::Records::ReadListSave(Saves(other).body);
    ASSERT_TRUE(others);
    ASSERT_EQ(others->saves.size(), 1U);
    EXPECT_EQ(FromBase64(others->saves[0].config), R"({"someone":"else"})");

    // An account without uploads has an empty list.
    const auto none = wire::Records::ReadListSave(Saves(Register()).body);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->code, wire::kSuccess);
    EXPECT_TRUE(none->saves.empty());
}

TEST_P(SavesTest, WithoutTheAccountsOwnValidTokenNothingIsListed) {
    Account player = Register();
    Account other = Register();
    ASSERT_EQ(Upload(player, R"({"secret":"progress"})").Code(), wire::kSuccess);
    const std::string id = std::to_string(player.userid);
    struct Case {
        const char* what;
        Fields fields;
        int status;
        int code;
    };
    const std::vector<Case> cases = {
        {"another account's token",
         {{wire::kFieldUserId, id}, {wire::kFieldToken, other.token}},
         401,
         wire::kBadToken},
        {"an unknown token",
         {{wire::kFieldUserId, id}, {wire::kFieldToken, std::string(64, 'a')}},
         401,
         wire::kBadToken},
        {"no token", {{wire::kFieldUserId, id}}, 400, wire::kBadRequest},
        {"a repeated user id",
         {{wire::kFieldUserId, id}, {wire::kFieldUserId, id}, {wire::kFieldToken, player.token}},
         400,
         wire::kBadRequest},
        {"a user id that is no number",
         {{wire::kFieldUserId, "1 OR 1=1"}, {wire::kFieldToken, player.token}},
         400,
         wire::kBadRequest},
    };
    for (const Case& c : cases) {
        const Answer answer = Post(wire::kSaves.path, c.fields);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
        EXPECT_EQ(answer.Code(), c.code) << c.what;
        EXPECT_EQ(answer.body.find(Base64(R"({"secret":"progress"})")), std::string::npos) << c.what;
    }
    EXPECT_EQ(Get(std::string(wire::kSaves.path)).status, wire::kHttpMethodNotAllowed);

    // After the next log-in the old token no longer lists anything.
    Account stale = player;
    Login(player);
    EXPECT_EQ(Saves(stale).Code(), wire::kBadToken);
    EXPECT_EQ(Saves(player).Code(), wire::kSuccess);
    // Every request is logged with its path and status, never with its token.
    EXPECT_NE(Server().LogText().find(std::string(wire::kSaves.path)), std::string::npos);
}

TEST_P(SavesTest, TheAnswerCarriesTheNewestDataWhileItHasRoomAndListsTheRestWithout) {
    Account player = Register();
    // Three saves of 1.5 MiB: the newest two fit the answer's room, the oldest is listed bare.
    const std::size_t size = wire::kMaxSaveBytes * 3 / 4;
    for (char fill : {'a', 'b', 'c'}) {
        const std::string text = R"({"pad":")" + std::string(size - 10, fill) + R"("})";
        ASSERT_EQ(Upload(player, text).Code(), wire::kSuccess);
    }
    const auto record = wire::Records::ReadListSave(Saves(player).body);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->saves.size(), 3U);
    EXPECT_NE(FromBase64(record->saves[0].config).find("ccc"), std::string::npos);
    EXPECT_NE(FromBase64(record->saves[1].config).find("bbb"), std::string::npos);
    EXPECT_EQ(record->saves[2].config, "");
    EXPECT_EQ(record->saves[2].bytes, static_cast<std::int64_t>(size));
}

INSTANTIATE_TEST_SUITE_P(Backends, SavesTest, ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);

}  // namespace
}  // namespace servertest
