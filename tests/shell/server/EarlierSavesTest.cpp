// The player's own choices over saved games, against the real server: the game not kept at
// log-in comes back from "Earlier saved games", a restore keeps what it replaced, log-out plays on
// as a guest, and a sign-up while the game is an account's starts a new game or moves this one.

#include <wire/Wire.h>

#include <algorithm>
#include <optional>

#include "shell/model/ModelConstants.h"
#include "shell/support/LiveServer.h"
#include "shell/support/ShellFixture.h"

namespace shell::test {
namespace {

constexpr const char* kEmail = "saver@example.com";
constexpr const char* kPassword = "Saver-pass-4711";
constexpr const char* kGameEntry = "stockpot.game";

// A game record with `cash` and `floors` kitchen floors.
std::string Record(double cash, int floors) {
    std::string kitchens;
    for (int i = 0; i < floors; ++i) {
        kitchens += (i > 0 ? "," : "") + std::string(R"({"level":)") + std::to_string(10 + i) + "}";
    }
    return R"({"cash":)" + std::to_string(cash) + R"(,"diamond":5,"restaurant":[{"kitchen":[)" + kitchens +
           R"(],"profile":[],"dateTime":"2027-01-04T10:00:00+00:00"}]})";
}

class EarlierSavesTest : public ShellFixture {
  protected:
    bool Register(const std::string& email = kEmail,
                  PlayerDataModel::NewAccountGame game = PlayerDataModel::NewAccountGame::Move) {
        std::optional<bool> ok;
        PlayerDataModel::GetInstance().UserRegister(
            email, kPassword, [&] { ok = true; }, [&](const std::string&) { ok = false; }, game);
        return StepUntil([&] { return ok.has_value(); }) && *ok && Settle();
    }
    bool LogIn(const std::string& email = kEmail) {
        std::optional<bool> ok;
        PlayerDataModel::GetInstance().UserLogin(
            email, kPassword, [&] { ok = true; }, [&](int, const std::string&) { ok = false; });
        return StepUntil([&] { return ok.has_value(); }) && *ok && Settle();
    }
    std::vector<PlayerDataModel::EarlierSave> Earlier() {
        std::optional<std::vector<PlayerDataModel::EarlierSave>> found;
        PlayerDataModel::GetInstance().GetEarlierSaves([&](auto list) { found = std::move(list); });
        EXPECT_TRUE(StepUntil([&] { return found.has_value(); }));
        return found.value_or(std::vector<PlayerDataModel::EarlierSave>{});
    }
    static double Cash(const Device& device) {
        return SaveSummary::FromStoreText(device.store.dataModel->SerializeData()).cash;
    }
    // The cash of the game a fresh device gets at log-in.
    double CashOnTheServer(const std::string& email = kEmail) {
        Device& probe = NewDevice("probe" + std::to_string(devices.size()));
        EXPECT_TRUE(LogIn(email));
        return Cash(probe);
    }

    LiveServer server;
};

TEST_F(EarlierSavesTest, TheGameNotKeptAtLogInComesBackAndTheRestoreKeepsWhatItReplaced) {
    Device& owner = NewDevice("owner");
    owner.store.dataModel->SetString(kGameEntry, Record(1000.0, 4));
    ASSERT_TRUE(Register());

    Device& other = NewDevice("other");
    other.store.dataModel->SetString(kGameEntry, Record(77.0, 1));
    std::optional<PlayerDataModel::StoreConflict> asked;
    PlayerDataModel::GetInstance().OnStoreConflict.Add(
        [&](const PlayerDataModel::StoreConflict& c, PlayerDataModel::KeepAnswer answer) {
            asked = c;
            answer(false);  // the account's game
        });
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(asked);
    // Both sides' figures are there to be shown.
    EXPECT_EQ(SaveSummary::FromStoreText(asked->localText).floors, 1);
    EXPECT_EQ(SaveSummary::FromStoreText(asked->serverText).floors, 4);
    EXPECT_EQ(Cash(other), 1000.0);

    const auto earlier = Earlier();
    const auto onServer = std::count_if(earlier.begin(), earlier.end(), [](auto& s) { return s.onServer; });
    EXPECT_EQ(onServer, 1);
    const auto kept = std::find_if(earlier.begin(), earlier.end(),
                                   [](auto& s) { return !s.onServer && s.summary.cash == 77.0; });
    ASSERT_NE(kept, earlier.end());
    EXPECT_EQ(kept->why, model::kWhyReplacedAtLogIn);
    EXPECT_EQ(kept->summary.floors, 1);
    EXPECT_FALSE(kept->playing);
    // The account's upload is the game being played here.
    EXPECT_TRUE(std::any_of(earlier.begin(), earlier.end(), [](auto& s) { return s.onServer && s.playing; }));

    ASSERT_TRUE(PlayerDataModel::GetInstance().RestoreSave(kept->text));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Cash(other), 77.0);
    // The replaced game is among this device's backups, and the restored one is the account's.
    const auto after = PlayerDataModel::GetInstance().Backups().List();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(SaveSummary::FromStoreText(after.front().text).cash, 1000.0);
    EXPECT_EQ(after.front().why, model::kWhyRestore);
    EXPECT_EQ(CashOnTheServer(), 77.0);

    // Something that is not a store text changes nothing.
    EXPECT_FALSE(PlayerDataModel::GetInstance().RestoreSave("not a store"));
}

TEST_F(EarlierSavesTest, LogOutPlaysOnAsAGuestWithoutUploading) {
    Device& device = NewDevice("device");
    device.store.dataModel->SetString(kGameEntry, Record(500.0, 2));
    ASSERT_TRUE(Register());
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    model.LogOut();
    EXPECT_FALSE(model.IsLogin());
    EXPECT_TRUE(device.credentials.Read(model::kTokenName).value_or("").empty());
    EXPECT_EQ(Cash(device), 500.0);  // the game stays
    EXPECT_TRUE(model.GameBelongsToAnAccount());

    device.store.dataModel->SetString(kGameEntry, Record(900.0, 3));
    model.SaveData();
    ASSERT_TRUE(Settle());
    EXPECT_NE(device.prefs->GetString("portico.store").find("900"), std::string::npos);  // kept here
    EXPECT_EQ(CashOnTheServer(), 500.0);                                                 // not uploaded
}

TEST_F(EarlierSavesTest, ASignUpWhileTheGameIsAnAccountsStartsANewGameOrMovesThisOne) {
    struct Case {
        const char* what;
        PlayerDataModel::NewAccountGame game;
        double newAccountCash;  // 0: a new game
    };
    const Case cases[] = {{"a new game", PlayerDataModel::NewAccountGame::StartNew, 0.0},
                          {"this game moved", PlayerDataModel::NewAccountGame::Move, 640.0}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string first = "first" + std::to_string(n) + "@example.com";
        const std::string second = "second" + std::to_string(n++) + "@example.com";
        Device& device = NewDevice(std::string("device-") + c.what);
        device.store.dataModel->SetString(kGameEntry, Record(640.0, 2));
        ASSERT_TRUE(Register(first)) << c.what;
        ASSERT_TRUE(PlayerDataModel::GetInstance().GameBelongsToAnAccount());
        ASSERT_TRUE(Register(second, c.game)) << c.what;
        EXPECT_EQ(Cash(device), c.newAccountCash) << c.what;
        if (c.game == PlayerDataModel::NewAccountGame::StartNew) {
            // The game played so far is kept on this device and stays with its own account.
            const auto kept = PlayerDataModel::GetInstance().Backups().List();
            ASSERT_FALSE(kept.empty()) << c.what;
            EXPECT_EQ(SaveSummary::FromStoreText(kept.front().text).cash, 640.0);
            EXPECT_EQ(kept.front().why, model::kWhyNewAccount);
            EXPECT_EQ(CashOnTheServer(first), 640.0) << c.what;
            EXPECT_EQ(CashOnTheServer(second), 0.0) << c.what;
        } else {
            EXPECT_EQ(CashOnTheServer(second), 640.0) << c.what;
        }
    }
}

}  // namespace
}  // namespace shell::test
