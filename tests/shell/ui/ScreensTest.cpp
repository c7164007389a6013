// The shell's screens headless: what the account form accepts, and what the pay screen opens.

#include <cstdlib>
#include <fstream>

#include "engine/platform/TextFile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/model/GameModel.h"
#include "shell/net/PayLink.h"
#include "shell/support/ShellFixture.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/UiConstants.h"
#include "shell/ui/screens/UIAccount.h"
#include "shell/ui/screens/UIExit.h"
#include "shell/ui/screens/UIPay.h"
#include "shell/ui/screens/UIRateUs.h"
#include "shell/ui/screens/UIShop.h"
#include "support/TempDir.h"

namespace shell::test {
namespace {

TEST(UIAccount, AcceptsOnlyAWellFormedEmail) {
    struct Case {
        const char* email;
        bool ok;
    };
    const Case cases[] = {
        {"cook@example.com", true},
        {"a.b+c@kitchen.example.org", true},
        {"", false},
        {"cook", false},
        {"cook@", false},
        {"@example.com", false},
        {"cook@example", false},
        {"cook@@example.com", false},
        {"co ok@example.com", false},
        {"cook@example.com.", false},
        {"cook@example..com", false},
        {"cook@exa\nmple.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIAccount::IsEmail(c.email), c.ok) << c.email;
    }
}

TEST(PayLink, EncodesEveryPartAndNeverCarriesTheToken) {
    const std::string url = PayLink::Build("https://games.example.com", "12&token=x", 11, "card pay/é");
    EXPECT_EQ(url,
              "https://games.example.com/pay?userid=12%26token%3Dx&goodsid=11&payment=card%20pay%2F%C3%A9");
}

using ScreensTest = ShellFixture;

TEST_F(ScreensTest, TheFormIsSentOnlyWithBothAgreementsAndThePayPageOnlyWithBothSwitches) {
    NewDevice("a");
    UIAccount& account = UIMgr::instance().GetUI<UIAccount>();
    account.Open({}, {});
    account.emailInput->text = "cook@example.com";
    account.passwordInput->text = "pw";
    std::string why;
    EXPECT_FALSE(account.CheckForm(why));
    account.agreeTerms = account.agreePrivacy = true;
    EXPECT_TRUE(account.CheckForm(why));

    // The desktop's browser is this folder's xdg-open, which notes the address it is given.
    testsupport::TempDir bin("stockpot-screens");
    const std::string urls = bin.Path() + "/urls.txt";
    ASSERT_TRUE(engine::TextFile::WriteAtomically(bin.Path() + "/xdg-open",
                                                  "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + urls + "'\n"));
    ::chmod((bin.Path() + "/xdg-open").c_str(), 0755);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin.Path() + ":" + path).c_str(), 1);

    HttpDataManager::UrlHost = "http://127.0.0.1:9";
    UIPay& pay = UIMgr::instance().GetUI<UIPay>();
    shopdetail entry;
    entry.goodsid = 12;
    entry.type = "gem";
    pay.Open(entry);
    EXPECT_EQ(pay.JumpToPayOnClick("card"), "");  // no account, no switches
    PlayerDataModel::GetInstance().SetUserData("7", "tok-secret-55", "cook@example.com", "pw-secret-55");
    EXPECT_EQ(pay.JumpToPayOnClick("card"), "");
    pay.isAdult = pay.isAgree = true;
    const std::string opened = pay.JumpToPayOnClick("card");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(opened, "http://127.0.0.1:9/pay?userid=7&goodsid=12&payment=card");
    EXPECT_EQ(engine::TextFile::Read(urls).value_or(""), opened + "\n");
    EXPECT_EQ(face.tips.size(), 2U);
    ExpectNoSecrets({"tok-secret-55", "pw-secret-55"});

    EXPECT_EQ(UIShop::PriceText(199), "$1.99");
    UIMgr::instance().GetUI<UIExit>().OnConfirm();
    app->StepSeconds(1.0);
    EXPECT_TRUE(app->QuitRequested());
}

// The rate button opens the store page and takes the answer; without a page it says so, opens
// nothing and keeps the question.
TEST_F(ScreensTest, TheRatePromptOpensTheStorePageOrSaysThereIsNone) {
    NewDevice("a");
    testsupport::TempDir bin("stockpot-rate");
    const std::string urls = bin.Path() + "/urls.txt";
    ASSERT_TRUE(engine::TextFile::WriteAtomically(bin.Path() + "/xdg-open",
                                                  "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + urls + "'\n"));
    ::chmod((bin.Path() + "/xdg-open").c_str(), 0755);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin.Path() + ":" + path).c_str(), 1);

    UIRateUs& rate = UIMgr::instance().GetUI<UIRateUs>();
    UIRateUs::storeUrl.clear();
    rate.Open();
    const auto label = [&rate] {
        return rate.view()->FindDescendant("rate")->Find("label")->GetComponent<engine::ui::Text>()->text();
    };
    EXPECT_EQ(label(), ui::kRateNoStore);
    rate.OnAnswer(true);
    EXPECT_TRUE(rate.IsShow());
    EXPECT_FALSE(GameModel::Instance().IsRateUs());

    UIRateUs::storeUrl = "https://store.example/stockpot";
    rate.Close();
    rate.Open();
    EXPECT_EQ(label(), ui::kRate);
    rate.OnAnswer(true);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(rate.IsShow());
    EXPECT_TRUE(GameModel::Instance().IsRateUs());
    EXPECT_EQ(engine::TextFile::Read(urls).value_or(""), "https://store.example/stockpot\n");
    UIRateUs::storeUrl.clear();
}

}  // namespace
}  // namespace shell::test
