// The shell in a real window against the real server: loading, main, account (typed with the
// keyboard), registration, play, shop and pay, the pay page completed by a headless Chromium,
// and the bought diamonds credited. A picture of every screen is kept beside the build.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/shop/ShopManager.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/ui/PorticoHelper.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIAccount.h"
#include "shell/ui/screens/UIMain.h"
#include "shell/ui/screens/UIPay.h"
#include "shell/ui/screens/UIShop.h"
#include "support/OpenedUrls.h"
#include "support/ServerProcess.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "window/ShellWindow.h"
#include "window/WindowFixture.h"

namespace {

constexpr const char* kEmail = "window@example.com";
constexpr const char* kPassword = "Window-pass-2468";

using stockpot::test::ShellWindow;
using stockpot::test::WindowDriver;
using stockpot::test::WindowFixture;

// The value of a hidden form field in a page's DOM.
std::string Hidden(const std::string& dom, const std::string& name) {
    const std::string lead = "name=\"" + name + "\" value=\"";
    const std::size_t at = dom.find(lead);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + lead.size();
    return dom.substr(from, dom.find('"', from) - from);
}

class ShellWindowTest : public WindowFixture {
  protected:
    ShellWindowTest() : WindowFixture({"chromium"}, "shell-screens") {}

    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        desktop = std::make_unique<testsupport::OpenedUrls>("stockpot-xdg");
        urls = desktop->File();
    }

    // The desktop's browser: it notes every address it is given.
    std::unique_ptr<testsupport::OpenedUrls> desktop;
    std::string urls;
};

TEST_F(ShellWindowTest, RegisterPlayBuyGemsAndGetThemAsDiamonds) {
    testsupport::ServerOptions options;
    options.extraArgs.push_back("--sandbox-payments");
    testsupport::ServerProcess server(options);
    const std::string url = "http://" + server.Host() + ":" + std::to_string(server.Port());
    ShellWindow window(url, config, "stockpot-window-data", shots);
    ASSERT_NE(window.prefs, nullptr);
    engine::App& app = window.app;
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
    WindowDriver& driver = window.driver;
    shell::UIMgr* ui = nullptr;
    auto find = [&](std::string_view name) -> engine::Object* { return ui->object().FindDescendant(name); };
    auto click = [&](std::string_view name) {
        engine::Object* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        driver.Click(*o);
    };

    driver.Frames(5);
    ui = &shell::UIMgr::instance();
    driver.Shot("1-loading");
    ASSERT_TRUE(driver.Until([&] { return ui->IsOpen<shell::UIMain>(); }));
    driver.Frames(5);
    driver.Shot("2-main");

    click("play");  // no account yet: the account screen first
    ASSERT_TRUE(ui->IsOpen<shell::UIAccount>());
    click("email");
    driver.Type(kEmail);
    click("password");
    driver.Type(kPassword);
    click("agreeTerms");
    click("agreePrivacy");
    auto& account = ui->GetUI<shell::UIAccount>();
    EXPECT_EQ(account.emailInput->text, kEmail);
    driver.Shot("3-account");
    click("signup");
    ASSERT_TRUE(driver.Until([&] { return game::DataManager::Exists() && !ui->IsOpen<shell::UIAccount>(); }))
        << "registered and in the game";
    driver.Frames(30);
    driver.Shot("4-game");
    shell::PlayerDataModel& model = shell::PlayerDataModel::GetInstance();
    ASSERT_TRUE(model.IsLoggedIn());

    // The game's own shop: its diamond section shows the server's entries, sold for money.
    game::ShopManager* gameShop = app.ActiveScene()->FindObjectOfType<game::ShopManager>();
    ASSERT_NE(gameShop, nullptr);
    gameShop->ShowPopup(true);
    ASSERT_TRUE(driver.Until([&] { return gameShop->diamondProduct[0].target->activeSelf(); }))
        << "the server's list in the game's shop";
    gameShop->MoveToBoth(*gameShop->diamondProduct[0].target->Parent());
    driver.Frames(5);
    driver.Shot("4-game-shop");
    EXPECT_EQ(gameShop->diamondProduct[0].priceLabel->text(), "$0.99");
    gameShop->ShowPopup(false);
    driver.Frames(5);

    shell::PorticoHelper::OpenPorticoShop();  // the game's shop entry
    ASSERT_TRUE(driver.Until([&] { return find("item11") != nullptr; })) << "the server's gem entries";
    driver.Frames(5);
    driver.Shot("5-shop");
    click("item11");
    engine::Object* buy = find("item11")->FindDescendant("buy");
    ASSERT_NE(buy, nullptr);
    click("buy");
    ASSERT_TRUE(ui->IsOpen<shell::UIPay>());
    click("btnApple");  // both switches off: refused with a tip, nothing opened
    EXPECT_FALSE(std::filesystem::exists(urls));
    click("ok");
    click("adult");
    click("agree");
    driver.Shot("6-pay");
    click("btnApple");
    ASSERT_TRUE(std::filesystem::exists(urls));
    std::string payUrl = engine::TextFile::Read(urls).value_or("");
    payUrl = payUrl.substr(0, payUrl.find('\n'));
    EXPECT_NE(payUrl.find("/pay?userid="), std::string::npos);

    // A headless Chromium opens the pay page and submits its sandbox form, filled in.
    testsupport::TempDir profile("stockpot-chromium");
    const std::vector<std::string> browser{"chromium",
                                           "--headless",
                                           "--no-sandbox",
                                           "--disable-gpu",
                                           "--user-data-dir=" + profile.Path(),
                                           "--virtual-time-budget=5000",
                                           "--dump-dom"};
    std::string dom;
    std::vector<std::string> open = browser;
    open.push_back(payUrl);
    ASSERT_EQ(testsupport::Subprocess::Run(open, &dom), 0) << dom;
    const std::string order = Hidden(dom, "order");
    ASSERT_EQ(order.size(), 32U) << dom;
    const std::string form = profile.Path() + "/submit.html";
    std::string page =
        "<!DOCTYPE html><html><body><form method=\"post\" action=\"" + url + "/pay/complete\">";
    for (const char* name : {"userid", "goodsid", "payment", "order"}) {
        page +=
            "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" + Hidden(dom, name) + "\">";
    }
    // The sandbox form completes the purchase only with the player's own log-in.
    page += "<input type=\"hidden\" name=\"email\" value=\"" + std::string(kEmail) + "\">";
    page += "<input type=\"hidden\" name=\"password\" value=\"" + std::string(kPassword) + "\">";
    page += "</form><script>document.forms[0].submit();</script></body></html>";
    ASSERT_TRUE(engine::TextFile::WriteAtomically(form, page));
    std::vector<std::string> submit = browser;
    submit.push_back("file://" + form);
    std::string done;
    ASSERT_EQ(testsupport::Subprocess::Run(submit, &done), 0);
    EXPECT_NE(done.find("The purchase is complete"), std::string::npos) << done;

    click("close");  // the pay screen
    const std::int32_t before = game::DataManager::Instance().database.diamond;
    ASSERT_TRUE(
        driver.Until([&] { return game::DataManager::Instance().database.diamond == before + 50; }, 2400))
        << "the bought gems arrive at the next top-up query";
    driver.Frames(30);
    driver.Shot("7-credited");
    driver.Frames(900);  // later queries pay nothing more
    EXPECT_EQ(game::DataManager::Instance().database.diamond, before + 50);
    app.SendQuit();

    // No password or token in the clear: not in the log, an address opened, the data folder's
    // files or the server's log.
    const std::string token = window.credentials.Read("token").value_or("");
    ASSERT_FALSE(token.empty());
    std::vector<std::string> texts = log;
    texts.push_back(engine::TextFile::Read(urls).value_or(""));
    texts.push_back(server.LogText());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(window.data.Path())) {
        if (entry.is_regular_file()) {
            texts.push_back(engine::TextFile::Read(entry.path().string()).value_or(""));
        }
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find(kPassword), std::string::npos);
        EXPECT_EQ(text.find(token), std::string::npos);
    }
}

}  // namespace
