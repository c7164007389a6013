// The shell against the real server: every exchange's success and the server's refusals, the
// saved data carried from one device to another, and top-ups paid exactly once.

#include <wire/Wire.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/TextFile.h"
#include "shell/model/ModelConstants.h"
#include "shell/model/StoreText.h"
#include "shell/support/LiveServer.h"
#include "shell/support/ShellFixture.h"

#include "shell/net/ServerMessages.h"

namespace shell::test {
namespace {

// Each test drives the one PlayerDataModel through its callbacks against a live server and then
// checks four places: the model, the in-memory store, the device's prefs and what a second device
// receives. NewDevice puts a new device in use, and Use goes back to an earlier one, so the same
// model calls act for whichever device was chosen last. Calls only start work: StepUntil runs the
// shell until a callback has set a local variable, and Settle lets the remaining traffic finish.
// ConflictTest builds on the same helpers and starts with an account's game on the server and a
// guest's game on the device.
constexpr const char* kEmail = "cook@example.com";
constexpr const char* kPassword = "Secret-pass-4711";

// GoogleTest builds the fixture, and with it the server member, anew for each test, so the tests
// can all register the same address without meeting each other's accounts.
class ExchangeTest : public ShellFixture {
  protected:
    // Registers through the model on the device in use; true on success.
    bool Register(const std::string& email = kEmail, const std::string& password = kPassword) {
        // Empty means no answer yet, which keeps a refusal (false) apart from a server that never
        // answered.
        std::optional<bool> ok;
        PlayerDataModel::GetInstance().UserRegister(
            email, password, [&] { ok = true; }, [&](const std::string&) { ok = false; });
        // The order matters: the optional is read only once it has a value, and Settle comes last
        // so that the first upload of the store, which follows the registration, is over before
        // the test goes on.
        return StepUntil([&] { return ok.has_value(); }) && *ok && Settle();
    }
    // Logs in through the model; the server's code on failure, wire::kSuccess on success.
    int LogIn(const std::string& email = kEmail, const std::string& password = kPassword) {
        // Both outcomes end up in one variable, so a test can compare a log-in with the exact
        // refusal it expects.
        std::optional<int> code;
        PlayerDataModel::GetInstance().UserLogin(
            email, password, [&] { code = wire::kSuccess; }, [&](int c, const std::string&) { code = c; });
        if (!StepUntil([&] { return code.has_value(); }) || !Settle()) {
            // Stands for no answer in time, or for traffic that did not come to rest after the
            // answer; the optional may be empty here, so it must not be read.
            return -100;
        }
        return *code;
    }
    // Every secret of the run, looked for in the client's log, its tips and the server's log.
    void ExpectNoSecretsAnywhere() {
        std::vector<std::string> secrets{kPassword};
        // Looks at every device of the test and not just the one in use, since an earlier device
        // may still hold its own token.
        for (const auto& d : devices) {
            if (auto token = d->credentials.Read(model::kTokenName)) {
                secrets.push_back(*token);
            }
        }
        ExpectNoSecrets(secrets);
        const std::string serverLog = server.process->LogText();
        // ExpectNoSecrets covers the client's side; the server writes its own log, so the same
        // list is searched for there.
        for (const std::string& s : secrets) {
            EXPECT_EQ(serverLog.find(s), std::string::npos) << "the server's log holds a secret";
        }
    }

    LiveServer server;
};

TEST_F(ExchangeTest, ProgressRegisteredOnOneDeviceIsThereAfterLogInOnAnother) {
    Device& first = NewDevice("first");
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    // The non-ASCII letter checks that the text survives serialising, the upload and the log-in on
    // the other device unchanged.
    first.store.dataModel->SetString("game", "{\"cash\": 1234, \"name\": \"Zoë\"}");
    ASSERT_TRUE(Register());
    EXPECT_TRUE(model.IsLoggedIn());
    EXPECT_FALSE(model.UserID().empty());
    // The prefs record whose game the local store is; log-in uses such a difference to tell
    // another player's game from the account's own.
    EXPECT_EQ(first.prefs->GetString(model::kStoreOwnerKey), model.UserID());
    EXPECT_FALSE(first.prefs->GetString(model::kStoreSyncedKey).empty());  // the upload arrived

    first.store.dataModel->SetString("game", "{\"cash\": 5678, \"name\": \"Zoë\"}");
    bool uploaded = false;
    model.SaveData([&] { uploaded = true; });
    // The wait is needed: the second device logs in next and could otherwise still be given the
    // copy with 1234.
    ASSERT_TRUE(StepUntil([&] { return uploaded; }));

    Device& second = NewDevice("second");  // a fresh install: nothing to ask about
    ASSERT_EQ(LogIn(), wire::kSuccess);
    EXPECT_EQ(second.store.dataModel->GetString("game", ""), "{\"cash\": 5678, \"name\": \"Zoë\"}");
    // Log-in must also write the received game to the device's own copy, not just to the store in
    // memory.
    EXPECT_NE(second.prefs->GetString("portico.store").find("5678"), std::string::npos);
    EXPECT_FALSE(model.LastLoginAnswer().config.empty());
    // The answer stays readable through the model, so it is kept with its token blanked; the token
    // itself is read from the device's credentials.
    EXPECT_TRUE(model.LastLoginAnswer().token.empty());
    ExpectNoSecretsAnywhere();
}

TEST_F(ExchangeTest, AnUploadWaitsUntilTheDevicesOwnCopyIsKeptAndNotAfterALogOut) {
    Device& device = NewDevice("a");
    ASSERT_TRUE(Register());
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    std::vector<std::function<void()>> waiting;
    // The model hands its send step to this hook instead of running it. Collecting the steps lets
    // the test decide when the local copy counts as kept.
    model.whenKept = [&](std::function<void()> send) { waiting.push_back(std::move(send)); };
    // Registration has already stored a digest, so only a changed value proves that the next
    // upload was accepted.
    const std::string before = device.prefs->GetString(model::kStoreSyncedKey);

    device.store.dataModel->SetString("game", "kept first");
    model.SaveData();
    EXPECT_EQ(HttpDataManager::instance().Pending(), 0) << "nothing is sent before the copy is kept";
    ASSERT_EQ(waiting.size(), 1U);
    // Emptying the vector first moves the step into a temporary, so a further save may add to the
    // list while it runs, and the next size check counts new steps only.
    std::exchange(waiting, {}).front()();
    ASSERT_TRUE(Settle());
    EXPECT_NE(device.prefs->GetString(model::kStoreSyncedKey), before) << "sent once kept";

    device.store.dataModel->SetString("game", "kept after a log-out");
    model.SaveData();
    ASSERT_EQ(waiting.size(), 1U);
    model.LogOut();
    // The step was queued while logged in and runs after the log-out, so the check for an account
    // has to happen at sending time, not when the save was made.
    std::exchange(waiting, {}).front()();
    EXPECT_EQ(HttpDataManager::instance().Pending(), 0) << "a logged-out device sends nothing";
    // The dropped step must not leave the model marked as uploading, because later saves wait
    // while an upload is under way.
    EXPECT_FALSE(model.Uploading());
    // The hook refers to a local vector, so it has to be removed before this function returns.
    model.whenKept = nullptr;
}

TEST_F(ExchangeTest, TheServersRefusalsReachTheCallerAsTheTablesSentences) {
    NewDevice("a");
    ASSERT_TRUE(Register());
    PlayerDataModel& model = PlayerDataModel::GetInstance();

    std::string registerMsg;
    // The address was registered a moment ago, so this second attempt reaches the server and is
    // refused there. The text shown must be the table's sentence for the code.
    model.UserRegister(kEmail, kPassword, nullptr, [&](const std::string& msg) { registerMsg = msg; });
    ASSERT_TRUE(StepUntil([&] { return !registerMsg.empty(); }));
    EXPECT_EQ(registerMsg, ServerMessages::ForCode(wire::kEmailTaken));

    // Tried while still logged in: a failed log-in must not throw away the session that is in use,
    // as the checks below confirm.
    EXPECT_EQ(LogIn(kEmail, "wrong-password"), wire::kBadCredentials);
    std::string deleteMsg;
    model.DeleteAccount("wrong-password", nullptr, [&](const std::string& msg) { deleteMsg = msg; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(deleteMsg, ServerMessages::ForCode(wire::kBadCredentials));
    EXPECT_TRUE(face.tips.empty());  // each screen tells its own failure; nothing else pops up
    EXPECT_TRUE(model.IsLogin());    // refusals of single requests keep the account
    EXPECT_FALSE(model.SessionTaken());
    ExpectNoSecretsAnywhere();
}

TEST_F(ExchangeTest, ARegistrationWithAPasswordTheServerWouldRefuseIsNotSent) {
    NewDevice("a");
    std::string why;
    PlayerDataModel::GetInstance().UserRegister(kEmail, "short", nullptr,
                                                [&](const std::string& msg) { why = msg; });
    // Nothing steps the shell between the call and this check, so the refusal has to come from
    // within UserRegister itself, with the sentence CheckPassword gives.
    EXPECT_EQ(why, ServerMessages::CheckPassword("short").value_or(""));
    EXPECT_EQ(HttpDataManager::instance().Pending(), 0);
    EXPECT_FALSE(PlayerDataModel::GetInstance().IsLogin());
}

TEST_F(ExchangeTest, ConfigurationShopListAndDeletion) {
    Device& device = NewDevice("a");
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    bool configured = false;
    // Asked before any registration, so the configuration has to be available without an account.
    model.GetConfigInfo([&] { configured = true; });
    ASSERT_TRUE(StepUntil([&] { return configured; }));
    EXPECT_FALSE(model.EnterpriseCompany().empty());
    EXPECT_EQ(device.prefs->GetString(model::kCompanyKey), model.EnterpriseCompany());

    ASSERT_TRUE(Register());
    bool listed = false;
    model.GetShopList([&] { listed = true; });
    ASSERT_TRUE(StepUntil([&] { return listed; }));
    EXPECT_TRUE(model.HasShopListInfo());

    bool deleted = false;
    model.DeleteAccount(kPassword, [&] { deleted = true; });
    ASSERT_TRUE(StepUntil([&] { return deleted; }));
    // Deleting on the server does not clear the device, so the account is dropped here before the
    // log-in is tried again.
    model.LogOutUserData();
    // The password is the one the account had; a deleted account is refused with the same code as
    // a wrong password.
    EXPECT_EQ(LogIn(), wire::kBadCredentials);
    ExpectNoSecretsAnywhere();
}

TEST_F(ExchangeTest, AGrantIsPaidOnceAndItsStampTravelsWithTheStore) {
    Device& device = NewDevice("a");
    ASSERT_TRUE(Register());
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    model.SetShopInfoInterval(0.0);  // the interval is not what this test is about
    std::vector<std::pair<int, int>> paid;
    // Settle is used instead of waiting for the callback, because a query that finds nothing new
    // never calls it.
    auto query = [&] {
        model.GetShopInfo([&](std::int32_t coin, std::int32_t gem) { paid.emplace_back(coin, gem); });
        ASSERT_TRUE(Settle());
    };
    server.Grant(kEmail, 5);
    query();
    query();
    // Two queries but one payment: the second one finds the grant already covered by the stamp.
    ASSERT_EQ(paid.size(), 1U);
    // The grant of 5 arrives as gems, the second number; coins stay 0.
    EXPECT_EQ(paid[0], std::make_pair(0, 5));
    EXPECT_GT(model.TopUpStamp(), 0);
    // The stamp reached the local copy with the write-out that followed the credit.
    EXPECT_NE(device.prefs->GetString("portico.store").find(model::kTopUpStampEntry), std::string::npos);

    // Two grants made before a single query are paid together: 2 + 3 gives one callback with (0,
    // 5), not two.
    server.Grant(kEmail, 2);
    server.Grant(kEmail, 3);
    query();
    ASSERT_EQ(paid.size(), 2U);
    EXPECT_EQ(paid[1], std::make_pair(0, 5));
}

TEST_F(ExchangeTest, AnAutomaticLogInRefusedByTheServerForgetsTheAccountButNotTheGame) {
    Device& device = NewDevice("a");
    device.store.dataModel->SetString("game", "level 7");
    ASSERT_TRUE(Register());
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    bool deleted = false;
    // The deletion leaves the device's cached account in place, which is the state the automatic
    // log-in below has to cope with.
    model.DeleteAccount(kPassword, [&] { deleted = true; });
    ASSERT_TRUE(StepUntil([&] { return deleted; }));

    device.Use();  // the next start, with the cached account the server no longer knows
    std::optional<bool> result;
    model.AutoLogin([&](bool ok) { result = ok; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(model.IsLogin());
    // Only the account is forgotten. The game has to survive both in memory and, as checked next,
    // in the copy kept on the device.
    EXPECT_EQ(device.store.dataModel->GetString("game", ""), "level 7");
    EXPECT_NE(device.prefs->GetString("portico.store").find("level 7"), std::string::npos);
}

TEST_F(ExchangeTest, WhileTheServerIsDownSavesStayLocalAndTheNextSaveUploads) {
    Device& device = NewDevice("a");
    ASSERT_TRUE(Register());
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    // Read before the server stops, so that the second server can be started on the same data and
    // still know the account.
    const std::string database = server.Database();
    server.process->Stop();

    device.store.dataModel->SetString("game", "played offline");
    model.SaveData();
    // The upload fails here, and that must neither keep the shell busy nor undo the local write.
    ASSERT_TRUE(Settle());
    EXPECT_NE(device.prefs->GetString("portico.store").find("played offline"), std::string::npos);

    LiveServer again(database);  // back, on the same database
    bool uploaded = false;
    // The game has not changed since the failed upload; a plain save must send it all the same.
    model.SaveData([&] { uploaded = true; });
    ASSERT_TRUE(StepUntil([&] { return uploaded; }));

    NewDevice("b");
    ASSERT_EQ(LogIn(), wire::kSuccess);
    EXPECT_EQ(devices.back()->store.dataModel->GetString("game", ""), "played offline");
}

TEST_F(ExchangeTest, SavesWhileAnUploadIsOnItsWayGoOneAtATimeAndTheNewestIsTheSyncedOne) {
    Device& device = NewDevice("a");
    ASSERT_TRUE(Register());
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    int kept = 0;
    for (const char* text : {"first", "second", "third"}) {
        device.store.dataModel->SetString("game", text);
        // Every save gets its callback, including the ones that had to wait behind an upload, so
        // the count must reach 3.
        model.SaveData([&] { ++kept; });
    }
    EXPECT_TRUE(model.Uploading());
    EXPECT_EQ(HttpDataManager::instance().Pending(), 1);  // the later saves wait for its answer
    ASSERT_TRUE(StepUntil([&] { return kept == 3; }));
    ASSERT_TRUE(Settle());

    // The digest kept as synced is that of the newest copy, and that is the server's copy.
    const std::string newest = device.store.dataModel->SerializeData();
    // The digest is taken over the canonical form of the text, or over the text itself if it has
    // none; comparing raw texts could differ by layout alone.
    EXPECT_EQ(device.prefs->GetString(model::kStoreSyncedKey),
              StoreText::Digest(StoreText::Canonical(newest).value_or(newest)));
    NewDevice("b");
    ASSERT_EQ(LogIn(), wire::kSuccess);
    EXPECT_EQ(devices.back()->store.dataModel->GetString("game", ""), "third");
}

TEST_F(ExchangeTest, ALogInOnAnotherDeviceIsToldAndThisOneSendsNothingUntilItSignsInAgain) {
    Device& a = NewDevice("a");
    a.store.dataModel->SetString("game", "a's game");
    ASSERT_TRUE(Register());

    Device& b = NewDevice("b");  // the same account on a second device: its session replaces a's
    ASSERT_EQ(LogIn(), wire::kSuccess);
    b.store.dataModel->SetString("game", "b's game");
    PlayerDataModel::GetInstance().SaveData();
    ASSERT_TRUE(Settle());

    // Only the device changes, not its credentials: the server now refuses the token that a still
    // holds.
    a.Use();  // back on the first device, which still holds its old token
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    int told = 0;
    model.OnSessionTaken.Add([&] { ++told; });
    std::vector<PlayerDataModel::StoreConflict> conflicts;
    model.OnStoreConflict.Add(
        [&](const PlayerDataModel::StoreConflict& c, PlayerDataModel::KeepAnswer answer) {
            conflicts.push_back(c);
            // True keeps this device's game.
            answer(true);
        });
    a.store.dataModel->SetString("game", "a's game, later");
    model.SaveData();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(model.SessionTaken());
    // The refused upload is what tells the device. The count is checked again further down, since
    // later saves must not announce it a second time.
    EXPECT_EQ(told, 1);

    // Saves stay on the device; neither uploads nor top-up queries are sent.
    a.store.dataModel->SetString("game", "a's game, much later");
    model.SetShopInfoInterval(0.0);
    model.SaveData();
    model.GetShopInfo();
    EXPECT_EQ(HttpDataManager::instance().Pending(), 0);
    EXPECT_NE(a.prefs->GetString("portico.store").find("much later"), std::string::npos);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(face.tips.empty());

    // Signing in again here asks which game to keep: both sides moved on.
    ASSERT_EQ(LogIn(model.Email(), kPassword), wire::kSuccess);
    EXPECT_FALSE(model.SessionTaken());
    ASSERT_EQ(conflicts.size(), 1U);
    EXPECT_NE(conflicts[0].localText.find("much later"), std::string::npos);
    EXPECT_NE(conflicts[0].serverText.find("b's game"), std::string::npos);
    // The store here belongs to the same account, so the question is about two versions of one
    // player's game and not about someone else's.
    EXPECT_FALSE(conflicts[0].otherPlayer);
}

// Log-in finds saved data here that the server's copy would replace.
class ConflictTest : public ExchangeTest {
  protected:
    // Leaves "the account's game" on the server and "a guest's game" on the device in use, with
    // nobody logged in. The conflict handler is added last, so the list counts only what the
    // test's own log-ins ask.
    void SetUp() override {
        Device& owner = NewDevice("owner");
        owner.store.dataModel->SetString("game", "the account's game");
        ASSERT_TRUE(Register());
        PlayerDataModel::GetInstance().LogOutUserData();
        guest = &NewDevice("guest");
        guest->store.dataModel->SetString("game", "a guest's game");
        PlayerDataModel::GetInstance().SaveData();
        PlayerDataModel::GetInstance().OnStoreConflict.Add(
            [this](const PlayerDataModel::StoreConflict& c, PlayerDataModel::KeepAnswer answer) {
                conflicts.push_back(c);
                // Read when the question comes, so a test can set keepLocal at any time before its
                // log-in.
                answer(keepLocal);
            });
    }
    Device* guest = nullptr;
    bool keepLocal = false;
    std::vector<PlayerDataModel::StoreConflict> conflicts;
};

TEST_F(ConflictTest, TakingTheServersCopyKeepsTheReplacedOneAsABackup) {
    ASSERT_EQ(LogIn(), wire::kSuccess);
    ASSERT_EQ(conflicts.size(), 1U);
    // The guest's store was never tied to this account, so it counts as another player's.
    EXPECT_TRUE(conflicts[0].otherPlayer);
    EXPECT_EQ(guest->store.dataModel->GetString("game", ""), "the account's game");
    EXPECT_NE(guest->prefs->GetString(model::kStoreBackupKey).find("a guest's game"), std::string::npos);
}

TEST_F(ConflictTest, KeepingTheLocalCopyUploadsIt) {
    keepLocal = true;
    ASSERT_EQ(LogIn(), wire::kSuccess);
    ASSERT_EQ(conflicts.size(), 1U);
    EXPECT_EQ(guest->store.dataModel->GetString("game", ""), "a guest's game");

    // A fresh device gets whatever the server holds, which shows that the kept game replaced the
    // account's old one there.
    NewDevice("third");
    ASSERT_EQ(LogIn(), wire::kSuccess);
    EXPECT_EQ(devices.back()->store.dataModel->GetString("game", ""), "a guest's game");
}

TEST_F(ConflictTest, AnUploadWhoseAnswerNeverCameIsThisDevicesOwnAndNotAskedAbout) {
    ASSERT_EQ(LogIn(), wire::kSuccess);  // the guest's game is replaced (asked once)
    // The digest of the copy just taken from the server; putting it back later undoes what the
    // device learnt from the upload.
    const std::string confirmed = guest->prefs->GetString(model::kStoreSyncedKey);
    guest->store.dataModel->SetString("game", "the account's game, later");
    bool uploaded = false;
    PlayerDataModel::GetInstance().SaveData([&] { uploaded = true; });
    ASSERT_TRUE(StepUntil([&] { return uploaded; }));
    // The page closed as the answer came: the device never learnt that the server took it.
    guest->prefs->SetString(model::kStoreSyncedKey, confirmed);
    guest->store.dataModel->SetString("game", "the account's game, later still");
    PlayerDataModel::GetInstance().LogOutUserData();
    ASSERT_EQ(LogIn(), wire::kSuccess);
    // The digest matches neither side now: the server has "later" and the device "later still".
    // The device must recognise the server's copy as one it sent itself, so the count stays at the
    // one question from the first log-in.
    EXPECT_EQ(conflicts.size(), 1U);
    EXPECT_EQ(guest->store.dataModel->GetString("game", ""), "the account's game, later still");
}

TEST_F(ConflictTest, TheSameDeviceGoingOnFromWhatItUploadedIsNotAsked) {
    ASSERT_EQ(LogIn(), wire::kSuccess);  // the guest's game is replaced (asked once)
    // Only the device has moved on; the server still has the copy that was last synced. With one
    // side unchanged there is nothing to choose, and the local game wins.
    guest->store.dataModel->SetString("game", "the account's game, later");
    PlayerDataModel::GetInstance().LogOutUserData();  // the upload never happened
    ASSERT_EQ(LogIn(), wire::kSuccess);
    EXPECT_EQ(conflicts.size(), 1U);
    EXPECT_EQ(guest->store.dataModel->GetString("game", ""), "the account's game, later");
}

}  // namespace
}  // namespace shell::test
