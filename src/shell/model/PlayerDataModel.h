#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "shell/model/LoginType.h"
#include "shell/model/SaveSummary.h"
#include "shell/model/StoreBackups.h"
#include "shell/net/ServerMessages.h"
#include "shell/net/ServerRecords.h"

namespace engine {
class CredentialStore;
class Preferences;
}  // namespace engine

namespace shell {

class DataMgrBase;

// The player's account state and the bridge between the player's store and the game server.
// Its state is read through methods and changes are told through events (add, and remove by
// the token Add gave).
//
// The identity is cached: user id and e-mail in the engine's preference store, token and
// password in the protected credential storage. Every save writes the store's local copy
// (through the store's save-local action) whatever the identity; for a player with an account
// the upload follows. Uploads go one at a time: a save while one is on its way is sent when it
// returns, with the store as it is then, so the server never gets an older copy after a newer
// one and the synced digest is always that of the newest copy the server confirmed. An upload
// that could not be sent (offline) is sent when the connection is back.
//
// When the server refuses this device's token to an upload or a top-up query, the account was
// signed in on another device: the session is taken over, told once through OnSessionTaken,
// and until a log-in succeeds here the game saves locally and sends nothing.
//
// A log-in keeps the store it would replace as a backup entry, and when the local copy and the
// server's disagree in a way that would lose progress, it asks the player which to keep.
class PlayerDataModel {
  public:
    // What a log-in found when the two copies of the saved data disagree.
    struct StoreConflict {
        std::string localText;
        std::string serverText;
        bool otherPlayer = false;  // the local copy is a guest's, or another account's
    };
    // The answer to a conflict: true keeps the local copy. Only the first call counts.
    using KeepAnswer = std::function<void(bool keepLocal)>;
    // One saved game the player can bring back: an earlier upload of the account, or a game
    // this device kept aside.
    struct EarlierSave {
        bool onServer = false;
        bool current = false;   // the upload a log-in hands out
        bool playing = false;   // the same game as the one being played
        std::int64_t when = 0;  // uploaded or kept aside, ms since the Unix epoch
        std::string why;        // for a device backup: what it was kept aside for
        std::int64_t bytes = 0;
        std::string text;  // the written-out store; empty when it did not come along
        SaveSummary summary;
    };
    // What a sign-up while logged in does with the game being played.
    enum class NewAccountGame {
        Move,      // the game goes to the new account
        StartNew,  // the new account starts a new game; this one is kept aside on this device
    };

    static PlayerDataModel& GetInstance();

    // The preference store and credential storage to cache into (the bridge attaches them at
    // start-up; neither is owned). Without them nothing is cached.
    void Attach(engine::Preferences* prefs, engine::CredentialStore* credentials);
    // Forgets every in-memory value and every subscription, as a new process would start.
    void Reset();

    void Init(DataMgrBase& dataMgr);
    void InitUserData();
    void SetUserData(const std::string& userID, const std::string& userToken, const std::string& email,
                     const std::string& passwd);
    // Forgets the identity (memory, preference entries and protected entries). The saved game,
    // its local copy, the cached configuration and the rate-us flag stay.
    void LogOutUserData();
    bool IsLogin() const { return !userID.empty() && !userToken.empty(); }
    bool IsLoggedIn() const { return isLoggedIn && IsLogin(); }
    // Whether another device took this account's session over (until a log-in here).
    bool SessionTaken() const { return sessionTaken_; }
    // Whether the game on this device is an account's: logged in, or an account's game played
    // on as a guest after a log-out. A sign-up then asks what the new account plays.
    bool GameBelongsToAnAccount() const;

    // Uploads `json` for the current or the given account; `cb(true)` once the server kept it,
    // `cb(false)` after a failure when HttpDataManager::IsSaveFailedCallback is set.
    void SetData(const std::string& json, std::function<void(bool)> cb);
    void SetData(const std::string& userid, const std::string& token, const std::string& json,
                 std::function<void(bool)> cb);
    // A failure gives the server's code (net::kNoAnswerCode without an answer) and the
    // sentence to show.
    void UserLogin(const std::string& email, const std::string& passwd, std::function<void()> cb,
                   std::function<void(int code, const std::string& sentence)> errorCb);
    // A failure gives the sentence to show. The password rule is checked before sending.
    void UserRegister(const std::string& email, const std::string& passwd, std::function<void()> cb,
                      std::function<void(const std::string& sentence)> errorCb,
                      NewAccountGame game = NewAccountGame::Move);
    // Logs out on the player's word: the identity goes, and the game plays on as a guest on this
    // device's saved game (which stays, with every backup).
    void LogOut();
    // The saved games the player can bring back: the account's earlier uploads (when logged
    // in and the server answered) and this device's backups, newest first within each. `cb`
    // runs once, with what could be gathered.
    void GetEarlierSaves(std::function<void(std::vector<EarlierSave>)> cb);
    // Puts a saved game in place of the one being played, which is kept aside first; with an
    // account the restored game is uploaded and becomes the account's current one. False when
    // the text is not a store text (nothing changes then).
    bool RestoreSave(const std::string& storeText);
    // This device's backups.
    StoreBackups Backups() const { return StoreBackups(prefs_); }
    // Asks for top-ups at most once per interval, one query at a time. A top-up goes to every
    // OnTopUp subscriber, and to `cb` when one is given.
    void GetShopInfo(std::function<void(std::int32_t coin, std::int32_t gem)> cb = {});
    // Fetches the shop list into ShopList(); `cb` either way: without an answer the cached list
    // stays, and ShopListFailure() says why (NetFailure::None after a fresh list).
    void GetShopList(std::function<void()> cb);
    // Writes the store out (its local copy) and, with an identity, uploads it; `cb` after a
    // successful upload.
    void SaveData(std::function<void()> cb = {});
    // Logs in again with the cached e-mail and password; `cb(true)` on success. Only the
    // server's refusal of the credentials forgets the identity; when no answer came, the
    // identity and every local entry stay and the game plays on.
    void AutoLogin(std::function<void(bool)> cb);
    // Fetches the configuration into the members and the cache; `cb` once done, answered or
    // not (the cached values stay when no answer came).
    void GetConfigInfo(std::function<void()> cb);
    void DeleteAccount(const std::string& passwd, std::function<void()> cb,
                       std::function<void(const std::string& sentence)> errorCb = {});

    const std::vector<shopdetail>& ShopList() const { return shopList; }
    // Puts a list in place as if the server had sent it (a list kept from earlier, or a test's).
    void SetShopList(std::vector<shopdetail> list) { shopList = std::move(list); }
    bool HasShopListInfo() const { return !shopList.empty(); }
    NetFailure ShopListFailure() const { return shopListFailure_; }
    DataMgrBase* DataMgr() const { return dataMgr; }
    const std::string& UserID() const { return userID; }
    const std::string& UserToken() const { return userToken; }
    const std::string& Email() const { return email; }
    const std::string& Passwd() const { return passwd; }
    const std::string& EnterpriseAddress() const { return enterpriseAddress; }
    const std::string& EnterpriseEmail() const { return enterpriseEmail; }
    const std::string& EnterpriseCompany() const { return enterpriseCompany; }
    const std::string& Privacypolicy() const { return privacypolicy; }
    const std::string& Termsofuse() const { return termsofuse; }
    const std::string& Refundpolicy() const { return refundpolicy; }
    const std::map<std::string, std::string>& PaymentDic() const { return paymentDic; }
    bool IsRating() const { return isRating; }
    // The server time stamp of the last top-up credited, as kept in the store.
    std::int64_t TopUpStamp() const;
    // The last successful log-in answer, its saved data decoded and its token left out.
    const login_Json& LastLoginAnswer() const { return lastLoginAnswer; }
    // Whether the last log-in put the server's copy of the saved data in place of the local one
    // (whoever runs on the old data must read it again).
    bool StoreReplacedAtLogin() const { return storeReplacedAtLogin; }
    // Runs `send` once this device's own copy of what an upload carries is kept for good, so
    // that the server never holds a game the device lost: unset, at once (a save is on disk when
    // it is written); the web page sends once the browser's storage has it.
    std::function<void(std::function<void()> send)> whenKept;
    // Whether an upload is on its way, and whether a newer copy waits to be sent.
    bool Uploading() const { return uploadInFlight_; }
    bool UploadOwed() const { return uploadOwed_; }
    // The shortest time between two top-up queries (model::kShopInfoIntervalSeconds unless set).
    void SetShopInfoInterval(double seconds) { shopInfoIntervalSeconds_ = seconds; }

    // Coins and gems arrived for the player (a top-up query answered with a grant).
    engine::Event<std::int32_t, std::int32_t> OnTopUp;
    // Packs arrived for the player: their ids, one per completed purchase. Raised before OnTopUp
    // of the same answer; the answer's time stamp is in the store by then.
    engine::Event<const std::vector<std::string>&> OnPackTopUp;
    // Fresh account data arrived: a log-in or a registration succeeded.
    engine::Event<LoginType> OnNewData;
    // The copies here and on the server disagree: a subscriber shows the conflict and answers.
    // Without a subscriber the server's copy is taken (the local one stays as a backup entry).
    engine::Event<const StoreConflict&, KeepAnswer> OnStoreConflict;
    // The server refused this device's token: the account was signed in on another device.
    engine::Event<> OnSessionTaken;
    // The store was replaced under a running game (a restore, a new game for a new account):
    // whoever runs on the old data reads it again.
    engine::Event<> OnStoreReplaced;

  private:
    PlayerDataModel() = default;

    // Decides between the local store and the server's copy after a log-in, then runs `done`.
    void ReconcileStore(const std::string& serverText, std::function<void()> done);
    void TakeServerCopy(const std::string& localText, const std::string& serverText);
    // Keeps a store text aside on this device.
    void KeepAside(const std::string& storeText, std::string_view why);
    // Loads a store text in place of the local store and writes the local copy, without asking
    // the game for its record first (a game still running on the old data would write it back).
    void ReplaceStore(const std::string& storeText);
    void KeepLocalCopy(const std::string& serverText);
    void AfterLogin(const login_Json& answer, std::function<void()> cb);
    // Sends the store's current text, or marks it owed while an upload is on its way.
    void Upload(std::function<void()> cb);
    void SendUpload(const std::string& owner, const std::string& digest, const std::string& text);
    void OnUploadAnswered(bool ok, const std::string& owner, const std::string& digest);
    void TakeSession();
    void WatchConnection();
    std::string Pref(std::string_view key) const;
    void SetPref(std::string_view key, const std::string& value);

    std::vector<shopdetail> shopList;
    DataMgrBase* dataMgr = nullptr;
    bool isLoggedIn = false;
    std::string userID, userToken, email, passwd;
    std::string enterpriseAddress, enterpriseEmail, enterpriseCompany;
    std::string privacypolicy, termsofuse, refundpolicy;
    std::map<std::string, std::string> paymentDic;
    bool isRating = false;
    std::optional<std::chrono::steady_clock::time_point> _lastShopRequestTime;
    login_Json lastLoginAnswer;
    bool storeReplacedAtLogin = false;

    engine::Preferences* prefs_ = nullptr;
    engine::CredentialStore* credentials_ = nullptr;
    bool shopInfoInFlight_ = false;
    NetFailure shopListFailure_ = NetFailure::None;
    bool sessionTaken_ = false;
    bool uploadInFlight_ = false;
    bool uploadOwed_ = false;
    std::vector<std::function<void()>> uploadCallbacks_;  // run when the owed copy is kept
    double shopInfoIntervalSeconds_ = -1.0;
    engine::Subscription watchId_;  // the subscription that sends an owed upload once back online
};

}  // namespace shell
