// The player data model without a server to talk to: what it keeps on the device, and how it
// behaves when the server cannot be reached.

#include "shell/support/BrokenServer.h"
#include "shell/support/ShellFixture.h"

#include "shell/model/GameModel.h"
#include "shell/model/ModelConstants.h"
#include "shell/net/Base64.h"
#include "store/PlayerPrefsHelper.h"

namespace shell::test {
namespace {

using PlayerDataModelTest = ShellFixture;

// Follows three saves: one without an account, one whose upload fails, and one made while the
// client is offline. The local copy must be written each time, whatever becomes of the upload.
TEST_F(PlayerDataModelTest, EverySaveWritesTheLocalCopyWithOrWithoutAnAccount) {
    Device& device = NewDevice("a");
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    device.store.dataModel->SetString("game", "level 3");
    model.SaveData();
    EXPECT_EQ(device.localWrites, 1);
    EXPECT_NE(device.prefs->GetString("portico.store").find("level 3"), std::string::npos);

    // With an account and a server that is down, the local copy is still written; the first
    // failed upload makes the client offline, and the next save's upload waits for the
    // connection instead of trying again at once.
    BrokenServer server(BrokenServer::Mode::HangUp);
    // The address is shared by everything in the process, so a test points it at its own server
    // before it causes a request.
    HttpDataManager::UrlHost = server.Url();
    model.SetUserData("7", "tok-xyz-987", "a@example.com", "pw-abc-123");
    device.store.dataModel->SetString("game", "level 4");
    model.SaveData();
    // The failure of the first upload has to be known before the next save, because that failure
    // is what makes the client hold the second upload back.
    ASSERT_TRUE(Settle());
    device.store.dataModel->SetString("game", "level 5");
    model.SaveData();
    ASSERT_TRUE(Settle());
    // One write for each of levels 3, 4 and 5; setting the user data adds none.
    EXPECT_EQ(device.localWrites, 3);
    // Only the upload of level 4 reached the server. Level 5 stays owed, which the next line
    // checks.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_TRUE(model.UploadOwed());
    EXPECT_NE(device.prefs->GetString("portico.store").find("level 5"), std::string::npos);
    ExpectNoSecrets({"tok-xyz-987", "pw-abc-123"});
}

TEST_F(PlayerDataModelTest, TheIdentityIsCachedAndTheSecretsNeverInThePreferenceStore) {
    Device& device = NewDevice("a");
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    model.SetUserData("7", "tok-xyz-987", "a@example.com", "pw-abc-123");
    EXPECT_TRUE(model.IsLogin());
    // IsLogin follows the cached identity, while IsLoggedIn needs a log-in made in this process,
    // so the two differ here and again after the restart below.
    EXPECT_FALSE(model.IsLoggedIn());  // no log-in happened in this process

    device.Use();  // as the next start of the game would
    EXPECT_EQ(model.UserID(), "7");
    EXPECT_EQ(model.UserToken(), "tok-xyz-987");
    EXPECT_EQ(model.Passwd(), "pw-abc-123");
    EXPECT_TRUE(model.IsLogin());
    EXPECT_FALSE(model.IsLoggedIn());
    EXPECT_FALSE(device.prefs->HasKey(model::kLegacyTokenKey));
    // The user id and the address may stand in the preference store; the token and password come
    // from the credential store.
    for (const char* key : {"portico.userid", "portico.email"}) {
        EXPECT_TRUE(device.prefs->HasKey(key)) << key;
    }
}

TEST_F(PlayerDataModelTest, SecretsLeftInTheClearByAnOlderInstallationAreMovedOnce) {
    Device& device = NewDevice("a");
    device.prefs->SetString(model::kUserIdKey, "7");
    device.prefs->SetString(model::kLegacyTokenKey, "old-token-1");
    device.prefs->SetString(model::kLegacyPasswordKey, "old-password-1");
    // The old values are written straight into the preferences first, so that this start finds
    // them as an older installation would have left them.
    device.Use();
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    EXPECT_EQ(model.UserToken(), "old-token-1");
    EXPECT_EQ(model.Passwd(), "old-password-1");
    // The clear copies must be gone once the values have been taken over. When sealing fails they
    // stay instead, as SecretsThatCannotBeProtectedYetStillLogThePlayerInAtEachStart shows.
    EXPECT_FALSE(device.prefs->HasKey(model::kLegacyTokenKey));
    EXPECT_FALSE(device.prefs->HasKey(model::kLegacyPasswordKey));
    EXPECT_EQ(device.credentials.Read(model::kTokenName), "old-token-1");
}

// Logging out removes the user id and the sealed token, but neither the saved game nor the rating
// flag, which GameModel keeps in the same preferences.
TEST_F(PlayerDataModelTest, LoggingOutForgetsTheAccountButKeepsTheSavedGame) {
    Device& device = NewDevice("a");
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    GameModel::Instance().Attach(device.prefs.get());
    GameModel::Instance().SetRateUs(true);
    model.SetUserData("7", "tok", "a@example.com", "pw");
    device.store.dataModel->SetString("game", "level 9");
    model.SaveData();
    model.LogOutUserData();

    EXPECT_FALSE(model.IsLogin());
    EXPECT_EQ(device.credentials.Read(model::kTokenName), std::nullopt);
    EXPECT_FALSE(device.prefs->HasKey(model::kUserIdKey));
    EXPECT_NE(device.prefs->GetString("portico.store").find("level 9"), std::string::npos);
    EXPECT_TRUE(GameModel::Instance().IsRateUs());
    // GameModel was given a bare pointer to this device's preferences and is reached through a
    // shared instance, so it is detached before the test ends. The checks above are EXPECTs, which
    // do not return early, so this line is reached even when one fails.
    GameModel::Instance().Attach(nullptr);
}

TEST_F(PlayerDataModelTest, AnAutomaticLogInWithoutAnAnswerKeepsTheCachedAccount) {
    Device& device = NewDevice("a");
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    model.SetUserData("7", "tok", "a@example.com", "pw");
    device.store.dataModel->SetString("game", "level 2");
    model.SaveData();
    // No connection, a server error and an unreadable answer all count as no answer. The rounds
    // share one account, so a round that dropped it would also show in the ones after it.
    for (const auto mode :
         {BrokenServer::Mode::HangUp, BrokenServer::Mode::Status500, BrokenServer::Mode::NotJson}) {
        BrokenServer server(mode);
        HttpDataManager::UrlHost = server.Url();
        // Empty until the callback runs, which keeps "not answered yet" apart from an answer of
        // false.
        std::optional<bool> result;
        model.AutoLogin([&](bool ok) { result = ok; });
        // An ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(*result);
        EXPECT_TRUE(model.IsLogin());
        EXPECT_EQ(device.credentials.Read(model::kPasswordName), "pw");
        // The game in memory must survive as well, not just the account.
        EXPECT_EQ(device.store.dataModel->GetString("game", ""), "level 2");
    }
}

TEST_F(PlayerDataModelTest, TopUpQueriesAreSentOneAtATimeAndAtMostOncePerInterval) {
    NewDevice("a");
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    // Started before the first query, so that a request sent without an identity would be counted
    // too.
    BrokenServer server(BrokenServer::Mode::NotJson);
    HttpDataManager::UrlHost = server.Url();
    model.GetShopInfo([](std::int32_t, std::int32_t) {});  // no identity: nothing
    model.SetUserData("7", "tok", "a@example.com", "pw");
    model.GetShopInfo([](std::int32_t, std::int32_t) {});
    // Asked while the query before it is still under way, so it must not send a second one.
    model.GetShopInfo([](std::int32_t, std::int32_t) {});
    ASSERT_TRUE(Settle());
    // The first query is over by now, so what holds this one back is the interval.
    model.GetShopInfo([](std::int32_t, std::int32_t) {});
    ASSERT_TRUE(Settle());
    // Four calls, one request: the first had no identity, the third came too early and the fourth
    // fell within the interval.
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(PlayerDataModelTest, SecretsThatCannotBeProtectedYetStillLogThePlayerInAtEachStart) {
    Device& device = NewDevice("a");
    device.prefs->SetString(model::kUserIdKey, "7");
    device.prefs->SetString(model::kLegacyTokenKey, "old-token-1");
    device.prefs->SetString(model::kLegacyPasswordKey, "old-password-1");
    // The key cannot be written: a folder stands where its temporary file goes.
    std::filesystem::create_directory(device.dir /
                                      (std::string(engine::CredentialStore::kKeyFileName) + ".tmp"));
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    // The second round matters most: it can only succeed if the first start left the clear copies
    // in place after failing to seal them.
    for (int start = 0; start < 2; ++start) {
        device.Use();
        EXPECT_EQ(model.UserToken(), "old-token-1") << start;
        EXPECT_EQ(model.Passwd(), "old-password-1") << start;
        EXPECT_TRUE(model.IsLogin()) << start;
        EXPECT_TRUE(device.prefs->HasKey(model::kLegacyPasswordKey)) << start;
    }
}

TEST_F(PlayerDataModelTest, ASavedCopyThatIsNotUtf8TextIsRefusedAndTheLocalGameStays) {
    Device& device = NewDevice("a");
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    device.store.dataModel->SetString("game", "level 2");
    model.SaveData();
    const struct {
        const char* what;
        // A std::string, because one case has a NUL in the middle, where a C string would end.
        std::string copy;
    } cases[] = {
        {"a NUL", std::string(R"({"game":"level 9)") + '\0' + R"("})"},
        {"invalid UTF-8", "{\"game\":\"level \xff\xfe 9\"}"},
    };
    // The copy travels in Base64, so the bad bytes arrive inside well-formed JSON and it is the
    // decoded text that gets refused, not the answer as a whole.
    for (const auto& c : cases) {
        BrokenServer server(
            BrokenServer::Mode::Fixed,
            R"({"code":0,"msg":"","userid":7,"token":"tok-1","config":")" + Base64::Encode(c.copy) + R"("})");
        HttpDataManager::UrlHost = server.Url();
        std::optional<bool> ok;
        model.UserLogin(
            "a@example.com", "pw", [&] { ok = true; }, [&](int, const std::string&) { ok = false; });
        ASSERT_TRUE(StepUntil([&] { return ok.has_value(); })) << c.what;
        EXPECT_EQ(model.LastLoginAnswer().config, "") << c.what;
        // An empty config alone could also mean that the server had no copy; the reason given here
        // tells the two apart.
        EXPECT_NE(model.LastLoginAnswer().configRefused.find("not UTF-8"), std::string::npos) << c.what;
        // Checked in memory and, on the next line, in the preferences, since a refused copy must
        // replace neither.
        EXPECT_EQ(device.store.dataModel->GetString("game", ""), "level 2") << c.what;
        EXPECT_NE(device.prefs->GetString("portico.store").find("level 2"), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace shell::test
