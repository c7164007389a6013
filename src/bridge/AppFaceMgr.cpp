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
#include "shell/model/AppFace.h"
#include "shell/model/GameModel.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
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
    model.Reset();
    model.Attach(nullptr, nullptr);
    shell::GameModel::Instance().Attach(nullptr);
    link_ = nullptr;
    prefs_ = nullptr;
    credentials_ = nullptr;
    OnValueChanged = {};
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
    model.topUpCoinAndGemAction = [this](std::int32_t coin, std::int32_t gem) { TopUpCoinAndGem(coin, gem); };
    model.getNewDataAction = [](shell::LoginType type) {
        // A log-in from inside the game that put the server's saved game in place: the game
        // scene starts again on it, so the old record in memory is not written back over it.
        if (type == shell::LoginType::Login && shell::PlayerDataModel::GetInstance().storeReplacedAtLogin &&
            GameSceneRuns()) {
            RestartGameScene();
        }
    };
    model.chooseStore = [](const shell::PlayerDataModel::StoreConflict& conflict,
                           std::function<void(bool)> answer) {
        shell::UIMgr::instance().GetUI<shell::UIKeepChoice>().Open(conflict.localText, conflict.serverText,
                                                                   std::move(answer));
    };
    model.storeReplacedAction = [] {
        // A restore, or a new game for a new account, under a running game: the game scene
        // starts again on the store now in place, so the old record is not written back over it.
        if (GameSceneRuns()) {
            RestartGameScene();
        }
    };
    shell::TopUpPoller::Ensure();
    model.GetConfigInfo(std::move(cb));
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
    shell::PlayerDataModel::GetInstance().GetShopInfo([this](std::int32_t coin, std::int32_t gem) {
        Logger().Info("bridge: top-up of " + std::to_string(coin) + " coins and " + std::to_string(gem) +
                      " gems");
        TopUpCoinAndGem(coin, gem);
    });
}

std::int32_t AppFaceMgr::PendingGems() const {
    shell::IData* store = StoreModel(link_);
    return store != nullptr ? store->GetInt(std::string(constants::kPendingGemsEntry), 0) : 0;
}

void AppFaceMgr::TopUpCoinAndGem(std::int32_t coin, std::int32_t gem) {
    Logger().Info("bridge: " + std::to_string(coin) + " coins and " + std::to_string(gem) +
                  " gems to hand over");
    if (gem <= 0) {
        return;
    }
    if (GameSceneRuns()) {
        game::GameManager::Instance().SetDiamond(gem);
        return;  // the top-up's save writes the diamonds out with its time stamp
    }
    shell::IData* store = StoreModel(link_);
    if (store == nullptr) {
        Logger().Error("bridge: no store to keep bought gems in; they are not credited");
        return;
    }
    // Added to what earlier top-ups left, kept in the store until the game scene pays it.
    const std::int64_t total = static_cast<std::int64_t>(PendingGems()) + gem;
    store->SetInt(std::string(constants::kPendingGemsEntry),
                  static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
    OnValueChanged = [this] { PayPending(); };
}

void AppFaceMgr::PayPending() {
    const std::int32_t pending = PendingGems();
    if (pending <= 0 || !game::GameManager::Exists()) {
        return;
    }
    game::GameManager::Instance().SetDiamond(pending);
    if (shell::IData* model = StoreModel(link_)) {
        model->DeleteKey(std::string(constants::kPendingGemsEntry));
    }
    // The diamonds and the cleared entry reach the local copy in one write-out.
    SaveData();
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
    } else if (PendingGems() > 0) {
        PayPending();  // a credit written out before the last quit
    }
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
    return constants::kDefaultCoinAndGem;
}

std::int32_t AppFaceMgr::GetGem() {
    return constants::kDefaultCoinAndGem;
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

void AppFaceMgr::OpenRateUs() {
    shell::PorticoHelper::OpenRateUs();
}

}  // namespace bridge
