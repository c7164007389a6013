// What is bought for money, from the game's shop and from the shell's, end to end against the
// real server with sandbox payments: the player without an account is sent to the log-in and on
// to the pay screen, the pay page opens in a headless Chromium where the player completes it, and
// only then do the diamonds (or the cash) arrive, once, and are told.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "bridge/AppFaceMgr.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/ShopCatalog.h"
#include "game/presentation/Notification.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameScene.h"
#include "game/shop/ShopManager.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIAccount.h"
#include "shell/ui/screens/UICommonTips.h"
#include "shell/ui/screens/UIKeepChoice.h"
#include "shell/ui/screens/UIPay.h"
#include "shell/ui/screens/UIShop.h"
#include "support/OpenedUrls.h"
#include "support/ServerProcess.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace bridge {
namespace {

constexpr const char* kEmail = "buyer@example.com";
constexpr const char* kPassword = "Buyer-password-77";
constexpr const char* kChromium = "/usr/bin/chromium";

bool Click(engine::Object* root, std::string_view name) {
    engine::Object* o = root != nullptr ? root->FindDescendant(name) : nullptr;
    auto* button = o != nullptr ? o->GetComponent<engine::ui::Button>() : nullptr;
    return button != nullptr && button->Click();
}

// One run of the game program on one device's data folder, its desktop browser a stand-in that
// notes the addresses it is asked to open.
class PaidPurchaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Instance().SetEnabled(std::getenv("SHELL_GAME_LOG") != nullptr);
        ASSERT_EQ(::access(kChromium, X_OK), 0)
            << "the pay page is completed in Chromium: install the Debian package chromium (" << kChromium
            << " is missing)";
        std::string error;
        config = *game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        testsupport::ServerOptions options;
        options.extraArgs.push_back("--sandbox-payments");
        server = std::make_unique<testsupport::ServerProcess>(options);
        url = "http://" + server->Host() + ":" + std::to_string(server->Port());

        browser = std::make_unique<testsupport::OpenedUrls>("stockpot-pay-bin");
        urls = browser->File();
        ASSERT_TRUE(engine::TextFile::WriteAtomically(browser->Folder() + "/password",
                                                      std::string(kPassword) + "\n"));

        // The account exists, made on another device that never played.
        Open(first.Path());
        std::optional<bool> ok;
        shell::PlayerDataModel::GetInstance().UserRegister(
            kEmail, kPassword, [&] { ok = true; }, [&](const std::string&) { ok = false; });
        ASSERT_TRUE(Until([&] { return ok.has_value(); }) && *ok && Settled());
        Close();
    }
    void TearDown() override {
        Close();
        browser.reset();
        engine::Log::Instance().SetEnabled(true);
    }

    void Open(const std::string& folder) {
        prefs = std::move(engine::Preferences::Open(folder).store);
        credentials = std::make_unique<engine::CredentialStore>(folder);
        link = std::make_unique<StoreLink>(
            prefs->GetString("portico.store"),
            [this](const std::string& text) { return prefs->SetString("portico.store", text); });
        app = std::make_unique<engine::App>();
        app->SetClock(clock);
        AppFaceMgr::Initialize();  // the shell's screens reach the bridge through its facade
        AppFaceMgr& face = AppFaceMgr::Instance();
        face.urlHost = url;
        face.Setup(*link, *prefs, *credentials);
        face.configuration = &config;
        bool configured = false;
        face.Init([&] { configured = true; });
        Until([&] { return configured; });
    }
    void Close() {
        if (app == nullptr) {
            return;
        }
        AppFaceMgr::Instance().Detach();
        shell::HttpDataManager::UrlHost.clear();
        app.reset();
        link.reset();
        credentials.reset();
        prefs.reset();
    }
    bool Until(const std::function<bool()>& done, double seconds = 20.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool Settled() {
        return Until([] { return shell::HttpDataManager::instance().Pending() == 0; });
    }
    bool QueryTopUps() {
        shell::PlayerDataModel::GetInstance().SetShopInfoInterval(0.0);
        AppFaceMgr::Instance().GetShopInfo();
        return Settled();
    }
    // Logs in on the open account screen, as the player types it.
    void LogInOnTheAccountScreen() {
        auto& account = shell::UIMgr::instance().GetUI<shell::UIAccount>();
        ASSERT_TRUE(account.IsShow());
        account.emailInput->text = kEmail;
        account.passwordInput->text = kPassword;
        account.agreeTerms = account.agreePrivacy = true;
        account.OnLogIn();
        auto& choice = shell::UIMgr::instance().GetUI<shell::UIKeepChoice>();
        ASSERT_TRUE(Until([&] { return !account.busy || choice.IsShow(); }));
        if (choice.IsShow()) {  // the guest's game here is the one to keep
            ASSERT_TRUE(Click(choice.view(), "local"));
        }
        ASSERT_TRUE(Settled());
    }
    // On the open pay screen: both switches, then the first payment button; the address the
    // browser was asked to open.
    std::string PayOnThePayScreen() {
        auto& pay = shell::UIMgr::instance().GetUI<shell::UIPay>();
        EXPECT_TRUE(pay.IsShow());
        pay.isAdult = pay.isAgree = true;
        EXPECT_TRUE(Click(pay.view(), "btnApple"));
        std::string opened = engine::TextFile::Read(urls).value_or("");
        ::unlink(urls.c_str());
        return opened.substr(0, opened.find('\n'));
    }
    // Completes the pay page in Chromium; its texts.
    std::string CompleteInChromium(const std::string& payUrl) {
        std::string output;
        const int status =
            testsupport::Subprocess::Run({"python3", STOCKPOT_TESTS_DIR "/bridge/pay_in_chromium.py", payUrl,
                                          kEmail, browser->Folder() + "/password"},
                                         &output);
        EXPECT_EQ(status, 0) << output;
        return output;
    }
    std::int32_t& Diamonds() { return game::DataManager::Instance().database.diamond; }
    double& Cash() { return game::DataManager::Instance().database.cash; }

    game::Configuration config;
    std::unique_ptr<testsupport::ServerProcess> server;
    std::string url;
    std::unique_ptr<testsupport::OpenedUrls> browser;  // the desktop's browser, noting what it opens
    testsupport::TempDir first{"stockpot-pay-device-1"};
    testsupport::TempDir second{"stockpot-pay-device-2"};
    std::string urls;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::CredentialStore> credentials;
    std::unique_ptr<StoreLink> link;
    std::unique_ptr<engine::App> app;
    engine::ManualClock clock;
};

TEST_F(PaidPurchaseTest, TheGameShopsDiamondCardGoesThroughTheLogInAndPaysOnlyOnceThePaymentIsComplete) {
    Open(second.Path());  // a guest on this device
    game::GameScene scene = game::GameScene::Build(*app, config);
    app->Step();
    const std::int32_t start = Diamonds();

    ASSERT_TRUE(Click(scene.hud, game::buttons::kShop));
    ASSERT_TRUE(Settled());  // the server's list, asked for as the shop opened
    game::ShopManager& shop = *scene.shopManager;
    ASSERT_TRUE(shop.diamondProduct[0].target->activeSelf());
    EXPECT_EQ(shop.diamondProduct[0].valueLabel->text(), "+50");
    EXPECT_EQ(shop.diamondProduct[0].priceLabel->text(), "$0.99");
    EXPECT_FALSE(shop.moneyNotice->activeSelf());

    // No account: the card leads to the log-in, and from there on to the pay screen.
    ASSERT_TRUE(Click(shop.diamondProduct[0].target, game::buttons::kBuy));
    EXPECT_EQ(Diamonds(), start);
    auto& pay = shell::UIMgr::instance().GetUI<shell::UIPay>();
    EXPECT_FALSE(pay.IsShow());
    LogInOnTheAccountScreen();
    ASSERT_TRUE(pay.IsShow());
    EXPECT_EQ(pay.shopDetail.goodsid, 11);
    EXPECT_EQ(pay.priceText->text(), "$0.99");
    const std::string payUrl = PayOnThePayScreen();
    ASSERT_NE(payUrl.find(url + "/pay?userid="), std::string::npos) << payUrl;

    // Opening the pay page pays nothing.
    ASSERT_TRUE(QueryTopUps());
    EXPECT_EQ(Diamonds(), start);

    const std::string pages = CompleteInChromium(payUrl);
    EXPECT_NE(pages.find("$0.99"), std::string::npos) << pages;  // the price, as money
    ASSERT_TRUE(QueryTopUps());
    EXPECT_EQ(Diamonds(), start + 50);
    EXPECT_EQ(scene.notification->warning->text(), "+50 diamonds");
    ASSERT_TRUE(QueryTopUps());
    EXPECT_EQ(Diamonds(), start + 50);  // and never again
}

TEST_F(PaidPurchaseTest, CoinsBoughtInTheShellShopArriveAsCashInTheGame) {
    Open(second.Path());
    std::optional<bool> ok;
    shell::PlayerDataModel::GetInstance().UserLogin(
        kEmail, kPassword, [&] { ok = true; }, [&](int, const std::string&) { ok = false; });
    ASSERT_TRUE(Until([&] { return ok.has_value(); }) && *ok && Settled());

    auto& shop = shell::UIMgr::instance().GetUI<shell::UIShop>();
    shop.Open();
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Click(shop.view(), "tabCoin"));
    engine::Object* row = shop.view()->FindDescendant("item1");  // 5000 coins for $0.99
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Click(row, "buy"));
    const std::string payUrl = PayOnThePayScreen();
    CompleteInChromium(payUrl);
    ASSERT_TRUE(QueryTopUps());  // on the shell's screens: told there, kept until the game runs
    EXPECT_EQ(AppFaceMgr::Instance().PendingCoins(), 5000);
    EXPECT_EQ(shell::UIMgr::instance().GetUI<shell::UICommonTips>().message,
              "+" + game::GameUtilities::Currencies::Convert(5000) + " cash");

    game::GameScene::Build(*app, config);
    app->Step();
    EXPECT_DOUBLE_EQ(Cash(), config.general.startCash + 5000) << "the coins, as cash";
    EXPECT_EQ(AppFaceMgr::Instance().PendingCoins(), 0);
}

// A pack card goes to the payment like the money cards; the pack is granted once the payment is
// complete, once, and told. Bought while the game does not run, it waits in the store, through a
// quit, until the game scene starts.
TEST_F(PaidPurchaseTest, PacksAreSoldForMoneyAndGrantedOnceWhetherOrNotTheGameRuns) {
    Open(second.Path());
    std::optional<bool> ok;
    shell::PlayerDataModel::GetInstance().UserLogin(
        kEmail, kPassword, [&] { ok = true; }, [&](int, const std::string&) { ok = false; });
    ASSERT_TRUE(Until([&] { return ok.has_value(); }) && *ok && Settled());
    const std::string income(game::ShopCatalog::kIncomePackId);
    const std::string offline(game::ShopCatalog::kOfflinePackId);

    // Bought from the shell's screens: told there, kept in the store.
    AppFaceMgr::Instance().BuyWithMoney(22);
    CompleteInChromium(PayOnThePayScreen());
    ASSERT_TRUE(QueryTopUps());
    EXPECT_EQ(AppFaceMgr::Instance().PendingPacks(), std::vector<std::string>{offline});
    EXPECT_EQ(shell::UIMgr::instance().GetUI<shell::UICommonTips>().message, "Pack bought: Offline x2");
    Close();  // the player quits before the game runs
    Open(second.Path());
    game::GameScene scene = game::GameScene::Build(*app, config);
    app->Step();
    const std::vector<std::string>& owned = game::DataManager::Instance().database.nonConsume;
    EXPECT_EQ(owned, std::vector<std::string>{offline});
    EXPECT_TRUE(AppFaceMgr::Instance().PendingPacks().empty());

    // Bought from the game's shop: the card shows the server's price and goes to the payment.
    ASSERT_TRUE(Click(scene.hud, game::buttons::kShop));
    ASSERT_TRUE(Settled());
    game::ShopManager& shop = *scene.shopManager;
    ASSERT_TRUE(shop.packProduct[0].target->activeSelf());
    EXPECT_FALSE(shop.packProduct[1].target->activeSelf());  // owned
    EXPECT_EQ(shop.packProduct[0].priceLabel->text(), "$9.99");
    ASSERT_TRUE(Click(shop.packProduct[0].target, game::buttons::kBuy));
    const std::string payUrl = PayOnThePayScreen();
    ASSERT_TRUE(QueryTopUps());
    EXPECT_EQ(owned.size(), 1u) << "nothing before the payment is complete";
    CompleteInChromium(payUrl);
    ASSERT_TRUE(QueryTopUps());
    EXPECT_EQ(owned, (std::vector<std::string>{offline, income}));
    EXPECT_EQ(scene.notification->warning->text(), "Pack bought: Income x2");
    EXPECT_FALSE(shop.packProduct[0].target->activeSelf());
    ASSERT_TRUE(QueryTopUps());
    EXPECT_EQ(owned.size(), 2u);  // and never again
}

}  // namespace
}  // namespace bridge
