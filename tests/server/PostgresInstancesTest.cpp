// Several server instances over one PostgreSQL database serve the same players.
#include "server/ServerTest.h"
#include "wire/Wire.h"

namespace servertest {
namespace {

class PostgresInstancesTest : public ServerTest {};

TEST_P(PostgresInstancesTest, UploadThroughOneIsWhatLogInThroughTheOtherReturns) {
    testsupport::ServerProcess& first = Server();
    testsupport::ServerProcess& second = Start();
    Account account = Register(&first);
    std::string saved = R"({"through":"the first instance"})";
    ASSERT_EQ(Upload(account, saved, &first).Code(), wire::kSuccess);
    Answer login = Login(account, &second);
    ASSERT_EQ(login.Code(), wire::kSuccess) << login.body;
    EXPECT_EQ(FromBase64(login.json[wire::kKeyConfig].get<std::string>()), saved);
    // The token issued by the second instance works on the first, and a grant reaches both.
    ASSERT_EQ(Upload(account, R"({"n":2})", &first).Code(), wire::kSuccess);
    ASSERT_EQ(Command({"grant", "--email", account.email, "--gems", "3"}), 0);
    EXPECT_EQ(TopUps(account, 0, &first).json, TopUps(account, 0, &second).json);
    // Failed log-ins are counted in the database, so the instances throttle alike.
    Account attacker = account;
    attacker.password = "wrong-password";
    for (int i = 0; i < 10; ++i) {
        Login(attacker, i % 2 == 0 ? &first : &second);
    }
    EXPECT_EQ(Login(attacker, &first).status, 429);
    EXPECT_EQ(Login(attacker, &second).status, 429);
}

INSTANTIATE_TEST_SUITE_P(Backends, PostgresInstancesTest, ::testing::Values(Backend::kPostgres), BackendName);

}  // namespace
}  // namespace servertest
