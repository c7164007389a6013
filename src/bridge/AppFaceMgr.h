#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/ShellLink.h"
#include "shell/model/IAppFace.h"

namespace engine {
class CredentialStore;
class Preferences;
}  // namespace engine

namespace shell {
class HttpDataManager;
}  // namespace shell
namespace game {
struct Configuration;
}

namespace bridge {

class StoreLink;

// Where the game and the shell meet: the game's implementation of the shell's facade, and the
// shell link the game asks to save, to show the rate prompt and to pay diamond credits.
//
// Bought gems become diamonds and bought coins the game's cash. While the game scene runs they
// are added at once and told there; before it runs they are told by the shell, added up in
// entries of the player's store, written out with the top-up's time stamp, and paid when the
// game scene starts, so that a quit in between loses nothing.
class AppFaceMgr final : public shell::IAppFace, public game::ShellLink {
  public:
    static AppFaceMgr& Instance();
    // Registers the bridge with the shell's facade; once per process.
    static void Initialize();
    static inline bool isInit = false;

    // What the program hands over before the shell starts: the store (kept on disk by the
    // link), the preference store and the credential storage. None is owned.
    void Setup(StoreLink& link, engine::Preferences& prefs, engine::CredentialStore& credentials);
    // Undoes Setup (tests, and the program's end).
    void Detach();

    void Init(std::function<void()> cb) override;
    void OpenUILoading() override;
    void OpenUIMain() override;
    void OpenUIAccount(std::function<void()> isLoginAction) override;
    void OpenUIPay(const shell::shopdetail& shopDetail) override;
    void OpenUIExit() override;
    void OpenUITip(const std::string& msg) override;
    void LoadConfigData() {}
    void GetShopInfo() override;
    void TopUpCoinAndGem(std::int32_t coin, std::int32_t gem) override;
    // Bought packs (their ids): granted and told in the game while it runs; before it runs told
    // by the shell and kept in the player's store until the game scene grants them.
    void TopUpPacks(const std::vector<std::string>& packs);
    void UserProtocolOnclick() override;
    void PrivacyPolicyOnclick() override;
    void RefundPolicyOnclick() override;
    std::int32_t GetCoin() override;
    std::int32_t GetGem() override;
    std::string CashText() override;

    // game::ShellLink
    void SaveData() override;
    bool OpenRateUs() override;
    void OnValueChangedEvent() override;
    // The local copy's state, as the store link under the shell knows it: a save that did not
    // reach the disk, and what the start did with a damaged store.
    std::string SaveError() const override;
    std::string ReadInNotice() const override;
    // "Offline" while the server cannot be reached, "Signed out" while another device holds the
    // account's session; tapping it tells the notice again or offers to sign in here.
    std::string ServerMark() const override;
    void OpenServerMark() override;
    std::vector<game::MoneyOffer> MoneyOffers() const override;
    void RefreshShop(std::function<void()> changed) override;
    void BuyWithMoney(std::int64_t goodsid) override;
    bool LoggedIn() const override;
    void LogOut() override;

    // The diamonds and the cash bought and not yet paid.
    std::int32_t PendingGems() const;
    std::int32_t PendingCoins() const;
    std::vector<std::string> PendingPacks() const;
    std::string device() const;

    // The game's tuning, for the balance the shell shows while the game scene does not run.
    const game::Configuration* configuration = nullptr;
    std::string urlHost;
    std::string userPrivacyUrl;
    // A credit waiting for the game scene, fired and cleared by OnValueChangedEvent.
    std::function<void()> OnValueChanged;

  private:
    AppFaceMgr() = default;
    static bool GameSceneRuns();
    static void RestartGameScene();
    void PayPending();
    // Subscribes the bridge to the shell's events (once; again after Detach).
    void Subscribe();
    void OnOffline();
    void OnSessionTaken();
    void AskToSignInAgain();

    struct Subscriptions {
        engine::Subscription topUp, packTopUp, newData, conflict, session, replaced, offline;
        shell::HttpDataManager* http = nullptr;
    };
    Subscriptions subscriptions_;
    // The saved game's diamonds and cash as they stand, bought ones not yet paid included.
    struct Balance {
        std::int64_t diamonds = 0;
        double cash = 0.0;
    };
    Balance CurrentBalance() const;
    // A top-up paid in the running game (`told`: what it said): kept and told over the shell.
    void CreditedInGame(const std::string& told);
    // The saved game's balance outside the game scene, with the text it was read from.
    struct SavedBalance {
        std::string text;
        Balance balance;
    };
    mutable SavedBalance savedBalance_;
    std::int32_t PendingEntry(std::string_view entry) const;

    StoreLink* link_ = nullptr;
    engine::Preferences* prefs_ = nullptr;
    engine::CredentialStore* credentials_ = nullptr;
};

}  // namespace bridge
