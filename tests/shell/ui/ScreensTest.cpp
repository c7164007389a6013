// The shell's screens headless: what the account form accepts, and what the pay screen opens.

#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/core/Object.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "shell/model/GameModel.h"
#include "shell/net/PayLink.h"
#include "shell/support/ShellFixture.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/UiConstants.h"
#include "shell/ui/screens/UIAccount.h"
#include "shell/ui/screens/UIExit.h"
#include "shell/ui/screens/UIMain.h"
#include "shell/ui/screens/UIMainLayout.h"
#include "shell/ui/screens/UIPay.h"
#include "shell/ui/screens/UIRateUs.h"
#include "shell/ui/screens/UIShop.h"
#include "support/OpenedUrls.h"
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

    // The desktop's browser notes the address it is given.
    const testsupport::OpenedUrls browser("stockpot-screens");

    HttpDataManager::UrlHost = "http://127.0.0.1:9";
    UIPay& pay = UIMgr::instance().GetUI<UIPay>();
    shopdetail entry;
    entry.goodsid = 12;
    entry.type = "gem";
    entry.price = 199;
    pay.Open(entry);
    EXPECT_EQ(pay.priceText->text(), "$1.99");
    EXPECT_EQ(pay.JumpToPayOnClick("card"), "");  // no account, no switches
    PlayerDataModel::GetInstance().SetUserData("7", "tok-secret-55", "cook@example.com", "pw-secret-55");
    EXPECT_EQ(pay.JumpToPayOnClick("card"), "");
    pay.isAdult = pay.isAgree = true;
    const std::string opened = pay.JumpToPayOnClick("card");
    EXPECT_EQ(opened, "http://127.0.0.1:9/pay?userid=7&goodsid=12&payment=card");
    EXPECT_EQ(engine::TextFile::Read(browser.File()).value_or(""), opened + "\n");
    EXPECT_EQ(face.tips.size(), 2U);
    ExpectNoSecrets({"tok-secret-55", "pw-secret-55"});

    UIMgr::instance().GetUI<UIExit>().OnConfirm();
    app->StepSeconds(1.0);
    EXPECT_TRUE(app->QuitRequested());
}

// An entry's picture is the one its image name stands for, else the icon of what it sells.
TEST(UIShop, EachEntryHasItsOwnPictureOrItsKindsIcon) {
    struct Case {
        const char* image;
        const char* type;
        const char* sprite;
    };
    const Case cases[] = {
        {"gem_small", "gem", "shop_gem_small"},
        {"shop/coin_large", "coin", "shop_coin_large"},  // the server's folder is not the name
        {"gem_huge", "gem", "icon_diamond"},
        {"", "coin", "icon_cash"},
        {"../coin_small", "coin", "icon_cash"},
        {"shop/", "gem", "icon_diamond"},
    };
    for (const Case& c : cases) {
        shopdetail entry;
        entry.image = c.image;
        entry.type = c.type;
        EXPECT_EQ(UIShop::PictureOf(entry), c.sprite) << c.image;
    }
}

TEST_F(ScreensTest, TheShopMarksItsTabAndScrollsALongList) {
    NewDevice("a");
    std::vector<shopdetail> list;
    for (std::int64_t i = 1; i <= 9; ++i) {
        list.push_back({i, std::to_string(i * 10), "gem_medium", 99 * i, "gem", ""});
    }
    list.push_back({20, "5000", "coin_small", 499, "coin", ""});
    PlayerDataModel::GetInstance().SetShopList(list);
    UIShop& shop = UIMgr::instance().GetUI<UIShop>();
    shop.Open();
    engine::Object& view = *shop.view();
    const auto marked = [&view](const char* tab) {
        return view.FindDescendant(tab)->FindDescendant("selected")->activeSelf();
    };
    EXPECT_TRUE(marked("tabGem"));
    EXPECT_FALSE(marked("tabCoin"));
    ASSERT_NE(view.FindDescendant("item9"), nullptr);
    EXPECT_EQ(view.FindDescendant("item3")
                  ->FindDescendant("buy")
                  ->FindDescendant("label")
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              "$2.97");

    // Nine rows do not fit: the list scrolls to the last one, and no further.
    ASSERT_GT(shop.scroll->MaxOffset(), 0.0f);
    const engine::Object& viewport = shop.scroll->object();
    const auto inView = [&viewport](const engine::Object& row) {
        const float top = viewport.transform().TopLeft().y;
        const float rowTop = row.transform().TopLeft().y;
        return rowTop >= top - 0.5f &&
               rowTop + row.transform().size.y <= top + viewport.transform().size.y + 0.5f;
    };
    EXPECT_TRUE(inView(*view.FindDescendant("item1")));
    EXPECT_FALSE(inView(*view.FindDescendant("item9")));
    shop.scroll->ScrollTo(1e6f);
    EXPECT_TRUE(inView(*view.FindDescendant("item9")));
    EXPECT_FALSE(inView(*view.FindDescendant("item1")));

    // The other tab: marked, its one row at the top of a list that does not scroll.
    ASSERT_TRUE(view.FindDescendant("tabCoin")->GetComponent<engine::ui::Button>()->Click());
    app->Step();  // the gem rows go at the end of the frame
    EXPECT_TRUE(marked("tabCoin"));
    EXPECT_FALSE(marked("tabGem"));
    EXPECT_EQ(shop.scroll->offset(), 0.0f);
    EXPECT_EQ(shop.scroll->MaxOffset(), 0.0f);
    EXPECT_EQ(view.FindDescendant("item1"), nullptr);
    ASSERT_NE(view.FindDescendant("item20"), nullptr);
    EXPECT_TRUE(inView(*view.FindDescendant("item20")));
}

// The rate button opens the store page and takes the answer; without a page it says so, opens
// nothing and keeps the question.
TEST_F(ScreensTest, TheRatePromptOpensTheStorePageOrSaysThereIsNone) {
    NewDevice("a");
    testsupport::OpenedUrls browser("stockpot-rate");
    const std::string urls = browser.File();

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
    EXPECT_FALSE(rate.IsShow());
    EXPECT_TRUE(GameModel::Instance().IsRateUs());
    EXPECT_EQ(engine::TextFile::Read(urls).value_or(""), "https://store.example/stockpot\n");
    UIRateUs::storeUrl.clear();
}

// The main screen shows the cash and diamonds as the shop does, and follows a purchase that
// arrives while it shows.
TEST_F(ScreensTest, TheMainScreenShowsTheBalanceAndKeepsItCurrent) {
    NewDevice("a");
    face.gems = 120;
    face.cash = "5.2K";
    UIMain& main = UIMgr::instance().GetUI<UIMain>();
    main.Open("", "");
    EXPECT_EQ(main.balance.cashText->text(), "5.2K");
    EXPECT_EQ(main.balance.diamondText->text(), "120");
    face.gems = 420;
    app->StepSeconds(BalanceStrip::kRefreshSeconds + 0.1);
    EXPECT_EQ(main.balance.diamondText->text(), "420");
}

// The shop and the pay screen pop up: their panel, with everything on it, grows in and shrinks
// out; closed, they are closed at once for everyone else and hide once the shrinking is done.
TEST_F(ScreensTest, TheShopAndThePayScreenGrowInAndShrinkOut) {
    NewDevice("a");
    UIShop& shop = UIMgr::instance().GetUI<UIShop>();
    UIPay& pay = UIMgr::instance().GetUI<UIPay>();
    const struct {
        const char* name;
        UIBase_Size* screen;
        std::function<void()> open;
        const char* onThePanel;
    } cases[] = {
        {"shop", &shop, [&] { shop.Open(); }, "tabCoin"},
        {"pay", &pay,
         [&] {
             pay.Open(shopdetail{12, "300", "gem_medium", 499, "gem", ""});
         },
         "btnApple"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        engine::Object& panel = *c.screen->view()->Find("panel");
        ASSERT_NE(panel.FindDescendant(c.onThePanel), nullptr) << "everything stands on the root";
        EXPECT_LT(c.screen->Openness(), 1.0f);
        app->StepSeconds(UIBase_Size::kOpenSeconds + 0.05);
        EXPECT_FLOAT_EQ(c.screen->Openness(), 1.0f);
        c.screen->Close();
        EXPECT_FALSE(c.screen->IsShow());
        EXPECT_TRUE(c.screen->IsClosing());
        EXPECT_TRUE(c.screen->view()->activeSelf());  // still shrinking
        app->StepSeconds(UIBase_Size::kCloseSeconds + 0.05);
        EXPECT_FALSE(c.screen->view()->activeSelf());
    }
}

}  // namespace
}  // namespace shell::test
