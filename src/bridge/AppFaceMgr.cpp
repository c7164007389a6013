#include "bridge/AppFaceMgr.h"

#include <algorithm>
#include <cctype>

#include "bridge/BridgeConstants.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/GameManager.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/DatabaseJson.h"
#include "game/presentation/Notification.h"
#include "game/rules/GameUtilities.h"
#include "game/shop/PurchaseCredit.h"
#include "shell/model/AppFace.h"
#include "shell/model/GameModel.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/net/ServerMessages.h"
#include "shell/net/ServerRecords.h"
#include "shell/net/TopUpPoller.h"
#include "shell/ui/PorticoHelper.h"
#include "shell/ui/Portico_Loading.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIAccount.h"
#include "shell/ui/screens/UICommonTips.h"
#include "shell/ui/screens/UIExit.h"
#include "shell/ui/screens/UIKeepChoice.h"
#include "shell/ui/screens/UILoading.h"
#include "shell/ui/screens/UIMain.h"
#include "shell/ui/screens/UIPay.h"
#include "store/PlayerPerfsDataMgr.h"
#include "wire/Money.h"
#include "wire/Wire.h"

namespace bridge {

namespace {

engine::Log& Logger() {
    return engine::Log::Instance();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

shell::IData* StoreModel(StoreLink* link) {
    return link != nullptr ? link->store().dataModel.get() : nullptr;
}

}  // namespace

AppFaceMgr& AppFaceMgr::Instance() {
    static AppFaceMgr instance;
    return instance;
}

void AppFaceMgr::Initialize() {
    if (isInit) {
        return;
    }
    isInit = true;
    shell::AppFace::Self().AssembleAppFace(&Instance());
    Logger().Info("bridge: the game is registered with the shell");
}

void AppFaceMgr::Setup(StoreLink& link, engine::Preferences& prefs, engine::CredentialStore& credentials) {
    link_ = &link;
    prefs_ = &prefs;
    credentials_ = &credentials;
    shell::PlayerDataModel::GetInstance().Attach(prefs_, credentials_);
    shell::GameModel::Instance().Attach(prefs_);
    game::ShellLink::Install(this);
}

void AppFaceMgr::Detach() {
    if (game::ShellLink::Current() == this) {
        game::ShellLink::Install(link_);
    }
    shell::PlayerDataModel& model = shell::PlayerDataModel::GetInstance();
    model.Reset();  // its subscriptions go with it
    model.Attach(nullptr, nullptr);
    if (subscriptions_.http != nullptr && shell::HttpDataManager::Exists() &&
        &shell::HttpDataManager::instance() == subscriptions_.http) {
        subscriptions_.http->OnOfflineChange.Remove(subscriptions_.offline);
    }
    subscriptions_ = {};
    shell::GameModel::Instance().Attach(nullptr);
    link_ = nullptr;
    prefs_ = nullptr;
    credentials_ = nullptr;
    OnValueChanged = {};
    configuration = nullptr;
}

std::string AppFaceMgr::device() const {
    return std::string(shell::DeviceTypeName(constants::kDevice));
}

bool AppFaceMgr::GameSceneRuns() {
    engine::App* app = engine::App::TryCurrent();
    engine::Scene* active = app != nullptr ? app->ActiveScene() : nullptr;
    return active != nullptr && Lower(active->name()) == Lower(std::string(game::chain::kGameSceneName)) &&
           game::GameManager::Exists();
}

void AppFaceMgr::Init(std::function<void()> cb) {
    shell::HttpDataManager::UrlHost = urlHost;
    shell::HttpDataManager::CustomDevice = device();
    shell::PlayerDataModel& model = shell::PlayerDataModel::GetInstance();
    if (link_ != nullptr) {
        shell::HttpDataManager::instance().SetDataMgr(link_->store());
    }
    Subscribe();
    shell::TopUpPoller::Ensure();
    model.GetConfigInfo(std::move(cb));
}

void AppFaceMgr::Subscribe() {
    shell::PlayerDataModel& model = shell::PlayerDataModel::GetInstance();
    // Init may run again (the loading screen opens anew): the old subscriptions go first.
    model.OnTopUp.Remove(subscriptions_.topUp);
    model.OnPackTopUp.Remove(subscriptions_.packTopUp);
    model.OnNewData.Remove(subscriptions_.newData);
    model.OnStoreConflict.Remove(subscriptions_.conflict);
    model.OnSessionTaken.Remove(subscriptions_.session);
    model.OnStoreReplaced.Remove(subscriptions_.replaced);
    subscriptions_.topUp = model.OnTopUp.Add([this](std::int32_t coin, std::int32_t gem) {
        Logger().Info("bridge: top-up of " + std::to_string(coin) + " coins and " + std::to_string(gem) +
                      " gems");
        TopUpCoinAndGem(coin, gem);
    });
    subscriptions_.packTopUp =
        model.OnPackTopUp.Add([this](const std::vector<std::string>& packs) { TopUpPacks(packs); });
    subscriptions_.newData = model.OnNewData.Add([](shell::LoginType type) {
        // A log-in from inside the game that put the server's saved game in place: the game
        // scene starts again on it, so the old record in memory is not written back over it.
        if (type == shell::LoginType::Login && shell::PlayerDataModel::GetInstance().StoreReplacedAtLogin() &&
            GameSceneRuns()) {
            RestartGameScene();
        }
    });
    subscriptions_.conflict = model.OnStoreConflict.Add(
        [](const shell::PlayerDataModel::StoreConflict& conflict, std::function<void(bool)> answer) {
            shell::UIMgr::instance().GetUI<shell::UIKeepChoice>().Open(
                conflict.localText, conflict.serverText, std::move(answer));
        });
    subscriptions_.session = model.OnSessionTaken.Add([this] { OnSessionTaken(); });
    subscriptions_.replaced = model.OnStoreReplaced.Add([] {
        // A restore, or a new game for a new account, under a running game: the game scene
        // starts again on the store now in place, so the old record is not written back over it.
        if (GameSceneRuns()) {
            RestartGameScene();
        }
    });
    shell::HttpDataManager& http = shell::HttpDataManager::instance();
    if (subscriptions_.http != &http) {
        subscriptions_.http = &http;
        subscriptions_.offline = http.OnOfflineChange.Add([this](bool offline) {
            if (offline) {
                OnOffline();
            }
        });
    }
}

void AppFaceMgr::OnOffline() {
    // One plain notice when the server stops answering; the mark stays until it is back.
    if (GameSceneRuns() && game::Notification::instance != nullptr) {
        game::Notification::instance->Warning(std::string(shell::ServerMessages::OfflineNotice()));
    }
}

void AppFaceMgr::OnSessionTaken() {
    if (GameSceneRuns()) {
        AskToSignInAgain();
    } else {
        OpenUITip(std::string(shell::ServerMessages::SessionTaken()));
    }
}

void AppFaceMgr::AskToSignInAgain() {
    if (game::Notification::instance == nullptr) {
        OpenUIAccount({});
        return;
    }
    game::Notification::instance->Confirm([this] { OpenUIAccount({}); },
                                          std::string(shell::ServerMessages::SignInAgainQuestion()));
}

std::string AppFaceMgr::ServerMark() const {
    if (shell::PlayerDataModel::GetInstance().SessionTaken()) {
        return std::string(shell::ServerMessages::SessionMark());
    }
    if (shell::HttpDataManager::Exists() && shell::HttpDataManager::instance().Offline()) {
        return std::string(shell::ServerMessages::OfflineMark());
    }
    return {};
}

void AppFaceMgr::OpenServerMark() {
    if (shell::PlayerDataModel::GetInstance().SessionTaken()) {
        AskToSignInAgain();
    } else if (game::Notification::instance != nullptr) {
        game::Notification::instance->Warning(std::string(shell::ServerMessages::OfflineNotice()));
    }
}

void AppFaceMgr::RestartGameScene() {
    // The game scene's objects allow one of each at a time, so the old scene goes first: an empty
    // scene takes its place for one frame, and the game scene is then built anew.
    engine::App& app = engine::App::Current();
    const std::string game(game::chain::kGameSceneName);
    app.RegisterScene(std::string(constants::kRestartSceneName), [game](engine::App& a) {
        a.SetActiveScene(a.CreateScene(std::string(constants::kRestartSceneName)));
        a.LoadSceneAsync(game);
    });
    app.LoadSceneAsync(std::string(constants::kRestartSceneName));
}

void AppFaceMgr::OpenUILoading() {
    shell::UIMgr::instance().GetUI<shell::UILoading>().Open();
}

void AppFaceMgr::OpenUIMain() {
    shell::UIMgr::instance().GetUI<shell::UIMain>().Open(shell::Portico_Loading::GameSceneName, "");
}

void AppFaceMgr::OpenUIAccount(std::function<void()> isLoginAction) {
    shell::UIMgr::instance().GetUI<shell::UIAccount>().Open(std::move(isLoginAction), {});
}

void AppFaceMgr::OpenUIPay(const shell::shopdetail& shopDetail) {
    shell::UIMgr::instance().GetUI<shell::UIPay>().Open(shopDetail);
}

void AppFaceMgr::OpenUIExit() {
    shell::UIMgr::instance().GetUI<shell::UIExit>().Open();
}

void AppFaceMgr::OpenUITip(const std::string& msg) {
    shell::UIMgr::instance().GetUI<shell::UICommonTips>().Open(msg);
}

void AppFaceMgr::GetShopInfo() {
    const auto kind = engine::Platform::RunningKind();
    if (kind != engine::Platform::Kind::Desktop && kind != engine::Platform::Kind::Android &&
        kind != engine::Platform::Kind::IPhone) {
        return;
    }
    // A top-up reaches TopUpCoinAndGem through the model's OnTopUp.
    shell::PlayerDataModel::GetInstance().GetShopInfo();
}

std::int32_t AppFaceMgr::PendingEntry(std::string_view entry) const {
    shell::IData* store = StoreModel(link_);
    return store != nullptr ? std::max(store->GetInt(std::string(entry), 0), 0) : 0;
}

std::int32_t AppFaceMgr::PendingGems() const {
    return PendingEntry(constants::kPendingGemsEntry);
}

std::int32_t AppFaceMgr::PendingCoins() const {
    return PendingEntry(constants::kPendingCoinsEntry);
}

std::vector<std::string> AppFaceMgr::PendingPacks() const {
    std::vector<std::string> packs;
    shell::IData* store = StoreModel(link_);
    if (store == nullptr) {
        return packs;
    }
    const std::string text = store->GetString(std::string(constants::kPendingPacksEntry), "");
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        packs.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // Whatever the entry holds, only packs the game knows are granted.
    return game::PurchaseCredit::KnownPacks(packs);
}

void AppFaceMgr::CreditedInGame(const std::string& told) {
    // The record goes into the store now, so the write-out that follows the top-up holds the
    // credit with its time stamp. A shell screen open over the game would hide the game's
    // notice: the shell tells it too.
    if (game::DataManager::Exists()) {
        game::DataManager::Instance().SaveData();
    }
    if (!told.empty() && shell::UIMgr::Exists() && shell::UIMgr::instance().HasOpenUI()) {
        OpenUITip(told);
    }
}

void AppFaceMgr::TopUpPacks(const std::vector<std::string>& packs) {
    const std::vector<std::string> known = game::PurchaseCredit::KnownPacks(packs);
    if (known.size() != packs.size()) {
        Logger().Warning("bridge: a top-up holds a pack the game does not know; it is left out");
    }
    if (known.empty()) {
        return;
    }
    if (GameSceneRuns()) {
        CreditedInGame(game::PurchaseCredit::PayPacks(known));
        return;
    }
    shell::IData* store = StoreModel(link_);
    if (store == nullptr) {
        Logger().Error("bridge: no store to keep bought packs in; they are not granted");
        return;
    }
    // Added to what earlier top-ups left, kept in the store until the game scene grants it.
    std::vector<std::string> pending = PendingPacks();
    pending.insert(pending.end(), known.begin(), known.end());
    std::string text;
    for (const std::string& id : pending) {
        text += (text.empty() ? "" : ",") + id;
    }
    store->SetString(std::string(constants::kPendingPacksEntry), text);
    OnValueChanged = [this] { PayPending(); };
    OpenUITip(game::PurchaseCredit::PacksText(known));
}

void AppFaceMgr::TopUpCoinAndGem(std::int32_t coin, std::int32_t gem) {
    Logger().Info("bridge: " + std::to_string(coin) + " coins and " + std::to_string(gem) +
                  " gems to hand over");
    coin = std::max(coin, 0);
    gem = std::max(gem, 0);
    if (coin == 0 && gem == 0) {
        return;
    }
    if (GameSceneRuns()) {
        CreditedInGame(game::PurchaseCredit::Pay(gem, coin));
        return;
    }
    shell::IData* store = StoreModel(link_);
    if (store == nullptr) {
        Logger().Error("bridge: no store to keep bought coins and gems in; they are not credited");
        return;
    }
    // Added to what earlier top-ups left, kept in the store until the game scene pays it.
    const auto add = [store](std::string_view entry, std::int32_t pending, std::int32_t amount) {
        const std::int64_t total = static_cast<std::int64_t>(pending) + amount;
        store->SetInt(std::string(entry),
                      static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
    };
    if (gem > 0) {
        add(constants::kPendingGemsEntry, PendingGems(), gem);
    }
    if (coin > 0) {
        add(constants::kPendingCoinsEntry, PendingCoins(), coin);
    }
    OnValueChanged = [this] { PayPending(); };
    OpenUITip(game::PurchaseCredit::Text(gem, coin));
}

void AppFaceMgr::PayPending() {
    const std::int32_t gems = PendingGems();
    const std::int32_t coins = PendingCoins();
    const std::vector<std::string> packs = PendingPacks();
    if ((gems <= 0 && coins <= 0 && packs.empty()) || !game::GameManager::Exists()) {
        return;
    }
    // Told when they arrived; paid now without a second notice.
    game::GameManager& game = game::GameManager::Instance();
    if (gems > 0) {
        game.SetDiamond(gems);
    }
    if (coins > 0) {
        game.SetCash(coins);
    }
    if (!packs.empty()) {
        game::PurchaseCredit::PayPacks(packs, false);  // told when they arrived; granted once
    }
    if (shell::IData* model = StoreModel(link_)) {
        model->DeleteKey(std::string(constants::kPendingGemsEntry));
        model->DeleteKey(std::string(constants::kPendingCoinsEntry));
        model->DeleteKey(std::string(constants::kPendingPacksEntry));
    }
    // The credit and the cleared entries reach the local copy in one write-out.
    game::ShellLink::RequestSave();
}

void AppFaceMgr::OnValueChangedEvent() {
    // The game scene has just started (again, after a restore under an open screen, say): the
    // shell's open screens stay over it rather than under it.
    if (shell::UIMgr::Exists() && shell::UIMgr::instance().HasOpenUI()) {
        shell::UIMgr::instance().BringToFront();
    }
    if (OnValueChanged) {
        auto action = std::move(OnValueChanged);
        OnValueChanged = {};
        action();
    } else if (PendingGems() > 0 || PendingCoins() > 0 || !PendingPacks().empty()) {
        PayPending();  // a credit written out before the last quit
    }
}

std::vector<game::MoneyOffer> AppFaceMgr::MoneyOffers() const {
    std::vector<game::MoneyOffer> offers;
    if (shell::HttpDataManager::UrlHost.empty()) {
        return offers;  // no server: nothing can be paid
    }
    for (const shell::shopdetail& entry : shell::PlayerDataModel::GetInstance().ShopList()) {
        if (entry.type == wire::kShopTypePack) {
            // A pack the game does not know would sell nothing: it is left out.
            if (entry.goodsid > 0 && entry.price >= 0 &&
                !game::PurchaseCredit::KnownPacks({entry.pack}).empty()) {
                offers.push_back({entry.goodsid, game::MoneyOffer::Kind::Pack, 1,
                                  wire::MoneyText(entry.price), entry.pack});
            }
            continue;
        }
        // The amount is a positive whole number under a billion; an entry that is not is left out.
        std::int64_t amount = 0;
        const bool digits =
            !entry.coin.empty() && entry.coin.size() <= 9 &&
            std::all_of(entry.coin.begin(), entry.coin.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) {
            amount = std::stoll(entry.coin);
        }
        const bool gem = entry.type == wire::kShopTypeGem;
        if (amount <= 0 || entry.goodsid <= 0 || entry.price < 0 ||
            (!gem && entry.type != wire::kShopTypeCoin)) {
            continue;
        }
        offers.push_back({entry.goodsid,
                          gem ? game::MoneyOffer::Kind::Diamonds : game::MoneyOffer::Kind::Cash, amount,
                          wire::MoneyText(entry.price), ""});
    }
    // The game's section is the diamonds' own: they come first, the cash after them, the packs
    // (which have cards of their own) last.
    std::stable_partition(offers.begin(), offers.end(),
                          [](const game::MoneyOffer& o) { return o.kind != game::MoneyOffer::Kind::Pack; });
    std::stable_partition(offers.begin(), offers.end(), [](const game::MoneyOffer& o) {
        return o.kind == game::MoneyOffer::Kind::Diamonds;
    });
    return offers;
}

void AppFaceMgr::RefreshShop(std::function<void()> changed) {
    if (shell::HttpDataManager::UrlHost.empty()) {
        return;
    }
    // Only the list: bought coins and gems come through the top-up poller, on its own interval.
    shell::PlayerDataModel::GetInstance().GetShopList(std::move(changed));
}

void AppFaceMgr::BuyWithMoney(std::int64_t goodsid) {
    const std::vector<shell::shopdetail>& list = shell::PlayerDataModel::GetInstance().ShopList();
    const auto it = std::find_if(list.begin(), list.end(), [goodsid](const shell::shopdetail& entry) {
        return entry.goodsid == goodsid;
    });
    if (it == list.end()) {
        Logger().Warning("bridge: goods " + std::to_string(goodsid) + " are not in the shop list");
        return;
    }
    const shell::shopdetail entry = *it;
    if (shell::PlayerDataModel::GetInstance().IsLogin()) {
        OpenUIPay(entry);
        return;
    }
    // Paying needs an account: the log-in first, and on to the payment once logged in.
    OpenUIAccount([this, entry] { OpenUIPay(entry); });
}

AppFaceMgr::Balance AppFaceMgr::CurrentBalance() const {
    Balance balance;
    if (game::DataManager::Exists()) {
        const game::Database& database = game::DataManager::Instance().database;
        balance = {database.diamond, database.cash};
    } else if (shell::IData* store = StoreModel(link_); store != nullptr && configuration != nullptr) {
        // The saved game as the game would read it, without keeping anything aside.
        // The shell's screens ask again every half second: the text is read only when it changed.
        std::string text = store->GetString(configuration->general.dataName, "");
        if (text != savedBalance_.text) {
            savedBalance_ = {std::move(text), {}};
            if (!savedBalance_.text.empty()) {
                const auto read = game::DatabaseJson::Read(savedBalance_.text, *configuration, "").database;
                if (read) {
                    savedBalance_.balance = {read->diamond, read->cash};
                }
            }
        }
        balance = savedBalance_.balance;
    }
    balance.diamonds += PendingGems();
    balance.cash += PendingCoins();
    return balance;
}

void AppFaceMgr::UserProtocolOnclick() {
    const std::string& link = shell::PlayerDataModel::GetInstance().Termsofuse();
    engine::Platform::OpenUrl(!link.empty() ? link : userPrivacyUrl + std::string(constants::kTermsPath));
}

void AppFaceMgr::PrivacyPolicyOnclick() {
    const std::string& link = shell::PlayerDataModel::GetInstance().Privacypolicy();
    engine::Platform::OpenUrl(!link.empty() ? link : userPrivacyUrl + std::string(constants::kPrivacyPath));
}

void AppFaceMgr::RefundPolicyOnclick() {
    const std::string& link = shell::PlayerDataModel::GetInstance().Refundpolicy();
    engine::Platform::OpenUrl(!link.empty() ? link : userPrivacyUrl + std::string(constants::kRefundPath));
}

std::int32_t AppFaceMgr::GetCoin() {
    const double cash = CurrentBalance().cash;
    return cash >= static_cast<double>(INT32_MAX) ? INT32_MAX
                                                  : static_cast<std::int32_t>(std::max(cash, 0.0));
}

std::int32_t AppFaceMgr::GetGem() {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(CurrentBalance().diamonds, 0, INT32_MAX));
}

std::string AppFaceMgr::CashText() {
    return game::GameUtilities::Currencies::Convert(CurrentBalance().cash);
}

void AppFaceMgr::SaveData() {
    if (link_ == nullptr) {
        return;
    }
    if (shell::PlayerDataModel::GetInstance().DataMgr() == nullptr) {
        link_->SaveData();  // the shell has not started: the link keeps the local copy alone
        return;
    }
    shell::PlayerDataModel::GetInstance().SaveData();
}

std::string AppFaceMgr::SaveError() const {
    return link_ != nullptr ? link_->SaveError() : std::string();
}

std::string AppFaceMgr::ReadInNotice() const {
    return link_ != nullptr ? link_->ReadInNotice() : std::string();
}

bool AppFaceMgr::LoggedIn() const {
    return shell::PlayerDataModel::GetInstance().IsLogin();
}

void AppFaceMgr::LogOut() {
    shell::PlayerDataModel::GetInstance().LogOut();
}

// The shell owns the prompt: whether it shows (the server's switch, an earlier answer) is its call.
bool AppFaceMgr::OpenRateUs() {
    shell::PorticoHelper::OpenRateUs();
    return true;
}

}  // namespace bridge
