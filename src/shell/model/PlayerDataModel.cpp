/*
 * Keeps the player's identity, the server's configuration and the shop list, and settles which
 * saved game counts when this device and the server differ. Attach comes before Init, which
 * restores the cached identity. A log-in caches the new identity, reconciles the two stores and
 * only then announces itself and asks for top-ups. A save is written locally first and then goes
 * through Upload, which lets one request travel at a time. The digests of the last confirmed and
 * the last sent text, kept in the preferences, show at the next log-in which side has moved on.
 */
#include "shell/model/PlayerDataModel.h"

#include <wire/Wire.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "shell/model/GameModel.h"
#include "shell/model/ModelConstants.h"
#include "shell/model/StoreText.h"
#include "shell/net/Base64.h"
#include "shell/net/HttpDataManager.h"
#include "shell/net/ServerMessages.h"
#include "store/DataMgrBase.h"
#include "store/PlayerPerfsDataMgr.h"

namespace shell {

namespace {

engine::Log& Logger() {
    return engine::Log::Instance();
}

// Wall-clock time, because the date of a backup must still mean something after a restart; the
// top-up interval is measured with the steady clock instead.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Fits a 64-bit grant into a 32-bit credit: 3000000000 becomes 2147483647, and a negative amount
// becomes 0, so a grant cannot take anything from the player.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

}  // namespace

PlayerDataModel& PlayerDataModel::GetInstance() {
    static PlayerDataModel model;
    return model;
}

void PlayerDataModel::Attach(engine::Preferences* prefs, engine::CredentialStore* credentials) {
    prefs_ = prefs;
    credentials_ = credentials;
}

// Returns to the initial state but keeps the attached preferences and credentials. The connection
// handler captures this model and its id is lost with the old state, so it has to be removed
// before the assignment.
void PlayerDataModel::Reset() {
    if (watchId_ && HttpDataManager::Exists()) {
        HttpDataManager::instance().OnOfflineChange.Remove(watchId_);
    }
    PlayerDataModel fresh;
    fresh.prefs_ = prefs_;
    fresh.credentials_ = credentials_;
    *this = std::move(fresh);
}

std::string PlayerDataModel::Pref(std::string_view key) const {
    return prefs_ != nullptr ? prefs_->GetString(key) : std::string();
}

// A failed write is only logged: the value in memory stays in use, but the next start will not
// find it in the cache.
void PlayerDataModel::SetPref(std::string_view key, const std::string& value) {
    if (prefs_ != nullptr && !prefs_->SetString(key, value)) {
        Logger().Error("account: a cached value could not be written: " + prefs_->LastError());
    }
}

// The store is borrowed, not owned, so it must outlive the model's use of it.
void PlayerDataModel::Init(DataMgrBase& store) {
    dataMgr = &store;
    InitUserData();
}

// Fills the fields from the caches without asking the server. It leaves isLoggedIn alone: a
// restored identity is confirmed only when AutoLogin sends the e-mail and password.
void PlayerDataModel::InitUserData() {
    userID = Pref(model::kUserIdKey);
    email = Pref(model::kEmailKey);
    if (prefs_ != nullptr && credentials_ != nullptr) {
        // Entries of an older installation kept in the clear move to the protected storage.
        for (const auto& [legacy, name] : {std::pair{model::kLegacyTokenKey, model::kTokenName},
                                           std::pair{model::kLegacyPasswordKey, model::kPasswordName}}) {
            if (prefs_->HasKey(legacy)) {
                // The clear entry is deleted only once the protected storage has accepted it, so a
                // failed move loses nothing and is tried again at the next Init.
                if (credentials_->Store(name, prefs_->GetString(legacy))) {
                    prefs_->DeleteKey(legacy);
                } else {
                    Logger().Error("account: a cached credential could not be protected: " +
                                   credentials_->LastError());
                }
            }
        }
    }
    // A missing credential becomes an empty string, which SetData and AutoLogin treat as having no
    // account.
    userToken = credentials_ != nullptr ? credentials_->Read(model::kTokenName).value_or("") : "";
    passwd = credentials_ != nullptr ? credentials_->Read(model::kPasswordName).value_or("") : "";
    // An entry that could not be moved (its key cannot be written) still logs the player in: it
    // stays where it was until the protected storage takes it.
    if (prefs_ != nullptr) {
        if (userToken.empty() && prefs_->HasKey(model::kLegacyTokenKey)) {
            userToken = prefs_->GetString(model::kLegacyTokenKey);
        }
        if (passwd.empty() && prefs_->HasKey(model::kLegacyPasswordKey)) {
            passwd = prefs_->GetString(model::kLegacyPasswordKey);
        }
    }
    enterpriseAddress = Pref(model::kAddressKey);
    enterpriseEmail = Pref(model::kEnterpriseEmailKey);
    enterpriseCompany = Pref(model::kCompanyKey);
    privacypolicy = Pref(model::kPrivacyPolicyKey);
    termsofuse = Pref(model::kTermsOfUseKey);
    refundpolicy = Pref(model::kRefundPolicyKey);
    isRating = Pref(model::kRatingKey) == wire::kRatingOn;
    paymentDic.clear();
    // With exceptions turned off, missing or damaged text gives a discarded value, which is not an
    // object, so the payment table stays empty and start-up goes on.
    const nlohmann::json payment = nlohmann::json::parse(Pref(model::kPaymentKey), nullptr, false);
    if (payment.is_object()) {
        for (const auto& [key, value] : payment.items()) {
            if (value.is_string()) {
                paymentDic[key] = value.get<std::string>();
            }
        }
    }
    shopList = ServerRecords::ReadShopList(Pref(model::kShopListKey));
}

// Changes the fields and their caches together. The password is kept beside the token because
// AutoLogin starts a new session with the e-mail and password, not with the old token.
void PlayerDataModel::SetUserData(const std::string& id, const std::string& token, const std::string& mail,
                                  const std::string& password) {
    userID = id;
    userToken = token;
    email = mail;
    passwd = password;
    SetPref(model::kUserIdKey, userID);
    SetPref(model::kEmailKey, email);
    if (credentials_ != nullptr) {
        if (!credentials_->Store(model::kTokenName, userToken) ||
            !credentials_->Store(model::kPasswordName, passwd)) {
            Logger().Error("account: the credentials could not be kept: " + credentials_->LastError());
        }
    }
}

// Forgets the identity in memory and in both storages. The store's owner and digests stay in the
// preferences, so ReconcileStore can still recognise this game when the same account logs in
// again.
void PlayerDataModel::LogOutUserData() {
    isLoggedIn = false;
    sessionTaken_ = false;
    // Owed uploads and their callbacks end with the account they belonged to. uploadInFlight_ is
    // not reset here, because a request on its way still returns and clears it.
    uploadOwed_ = false;
    uploadCallbacks_.clear();
    userID.clear();
    userToken.clear();
    email.clear();
    passwd.clear();
    if (prefs_ != nullptr) {
        prefs_->DeleteKey(model::kUserIdKey);
        prefs_->DeleteKey(model::kEmailKey);
    }
    if (credentials_ != nullptr) {
        credentials_->Delete(model::kTokenName);
        credentials_->Delete(model::kPasswordName);
    }
    Logger().Info("account: logged out; the saved game stays on this device");
}

void PlayerDataModel::SetData(const std::string& json, std::function<void(bool)> cb) {
    SetData(userID, userToken, json, std::move(cb));
}

// Sends the given text directly, outside the bookkeeping of Upload: no digest is recorded and a
// failure is not repeated. Without an account the callback does not run.
void PlayerDataModel::SetData(const std::string& userid, const std::string& token, const std::string& json,
                              std::function<void(bool)> cb) {
    if (userid.empty() || token.empty()) {
        Logger().Info("account: no account; the saved data is not uploaded");
        return;
    }
    HttpDataManager::instance().SetData(
        userid, token, json, [this, cb = std::move(cb)](const ServerResult<putconfig_Json>& result) {
            if (result.code == wire::kBadToken) {
                TakeSession();
            }
            // A failure reaches the callback only while IsSaveFailedCallback is set; otherwise the
            // caller hears of success alone.
            if (cb && (result.ok() || HttpDataManager::IsSaveFailedCallback)) {
                cb(result.ok());
            }
        });
}

// The callback stands for a confirmed upload, so it does not run when the save stays on this
// device.
void PlayerDataModel::SaveData(std::function<void()> cb) {
    if (dataMgr == nullptr) {
        Logger().Warning("account: no store to save");
        return;
    }
    // The local copy is written first, whatever the identity: an upload that fails loses nothing.
    const std::string text = dataMgr->SaveData2Json();
    if (text.empty()) {
        Logger().Warning("account: the store wrote out nothing; nothing is uploaded");
        return;
    }
    if (!IsLogin()) {
        return;
    }
    if (sessionTaken_) {
        return;  // the account plays on another device: this one keeps its game locally
    }
    Upload(std::move(cb));
}

// Sends the store as it is now, one request at a time. If two saves come while text A is on its
// way, both only mark an upload as owed; A's answer then starts one upload with the latest store,
// and the callbacks of all three saves wait for that one.
void PlayerDataModel::Upload(std::function<void()> cb) {
    if (cb) {
        uploadCallbacks_.push_back(std::move(cb));
    }
    if (uploadInFlight_) {
        uploadOwed_ = true;  // sent when the one on its way returns, with the store as it is then
        return;
    }
    if (dataMgr == nullptr || dataMgr->dataModel == nullptr || !IsLogin() || sessionTaken_) {
        return;
    }
    uploadOwed_ = false;
    const std::string text = dataMgr->dataModel->SerializeData();
    const std::string owner = userID;
    // The digest is taken from the canonical form, so the same content written out differently
    // still matches in ReconcileStore. Text without a canonical form is digested as it stands.
    const std::string digest = StoreText::Digest(StoreText::Canonical(text).value_or(text));
    SetPref(model::kStoreSentKey, digest);
    // Set before the sender is handed over, so that a save made while it waits is marked as owed
    // and does not start a second request beside this one.
    uploadInFlight_ = true;
    auto send = [this, owner, digest, text] {
        // The sender may run some time after Upload returned, so the conditions are checked again.
        // Comparing the owner keeps this game from being sent to another account that has logged
        // in meanwhile.
        if (!IsLogin() || sessionTaken_ || userID != owner) {
            uploadInFlight_ = false;  // logged out (or taken over) while the copy was being kept
            return;
        }
        SendUpload(owner, digest, text);
    };
    // When whenKept is set, it receives the sender and decides when to run it; until then no other
    // upload starts.
    if (whenKept) {
        whenKept(std::move(send));
    } else {
        send();
    }
}

// Ends in one of three ways: a confirmed copy goes to OnUploadAnswered, a refused token drops the
// waiting callbacks and ends the session, and another failure leaves the copy owed with its
// callbacks still waiting.
void PlayerDataModel::SendUpload(const std::string& owner, const std::string& digest,
                                 const std::string& text) {
    HttpDataManager::instance().SetData(
        userID, userToken, text, [this, owner, digest](const ServerResult<putconfig_Json>& result) {
            // Cleared first, because OnUploadAnswered may start the next upload at once, and
            // Upload would only mark it as owed while this flag is set.
            uploadInFlight_ = false;
            if (result.ok()) {
                OnUploadAnswered(true, owner, digest);
                return;
            }
            if (result.code == wire::kBadToken) {
                uploadOwed_ = false;
                uploadCallbacks_.clear();
                TakeSession();
                return;
            }
            // Not kept: the copy is owed, and sent again by the next save or, when the server
            // could not be reached, as soon as the connection is back.
            uploadOwed_ = true;
            Logger().Warning("account: the upload failed; it is sent again later");
            if (!result.answered()) {
                WatchConnection();
            }
        });
}

void PlayerDataModel::OnUploadAnswered(bool, const std::string& owner, const std::string& digest) {
    // Uploads go one at a time, so this answer is the newest the server has confirmed.
    SetPref(model::kStoreOwnerKey, owner);
    // The digest is that of the text sent, not of the store as it is now. If the game went on
    // meanwhile, the local digest differs from this one, and the next log-in sees that this device
    // has something newer.
    SetPref(model::kStoreSyncedKey, digest);
    Logger().Info("account: the saved data is on the server");
    if (uploadOwed_) {
        Upload({});  // the callbacks wait for the newer copy
        return;
    }
    // The list is emptied before the callbacks run, because a callback may save again and so add a
    // new entry to it.
    auto callbacks = std::move(uploadCallbacks_);
    uploadCallbacks_.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

// Waits once for the connection to come back. watchId_ doubles as the mark that a handler is
// already in place, so repeated failures do not add more of them.
void PlayerDataModel::WatchConnection() {
    if (watchId_ || !HttpDataManager::Exists()) {
        return;
    }
    watchId_ = HttpDataManager::instance().OnOfflineChange.Add([this](bool offline) {
        if (offline) {
            return;
        }
        HttpDataManager::instance().OnOfflineChange.Remove(watchId_);
        // Cleared before the upload is tried again, so that another unanswered request can set up
        // a new watch.
        watchId_ = {};
        if (uploadOwed_ && !uploadInFlight_) {
            Upload({});
        }
    });
}

// Reports a lost session once, however many requests are refused. The flag is set before the
// event, so a handler that saves the game writes it locally without uploading. The next successful
// log-in or registration clears it.
void PlayerDataModel::TakeSession() {
    if (sessionTaken_) {
        return;
    }
    sessionTaken_ = true;
    Logger().Warning("account: the server refused this device's token; the account was signed in elsewhere");
    OnSessionTaken.Invoke();
}

// An error reaches errorCb with the server's own code, or with kNoAnswerCode when no answer came,
// so that a caller such as AutoLogin can tell a refusal from a lost connection.
void PlayerDataModel::UserLogin(const std::string& mail, const std::string& password,
                                std::function<void()> cb,
                                std::function<void(int, const std::string&)> errorCb) {
    HttpDataManager::instance().UserLogin(
        mail, password,
        [this, mail, password, cb = std::move(cb),
         errorCb = std::move(errorCb)](const ServerResult<login_Json>& result) {
            if (!result.ok()) {
                if (errorCb) {
                    errorCb(result.answered() ? result.code : net::kNoAnswerCode,
                            std::string(result.Message()));
                }
                return;
            }
            const login_Json& answer = result.record;
            // The identity and the session flags must be in place before AfterLogin, because
            // reconciling the stores may already upload with the new user id and token.
            SetUserData(std::to_string(answer.userid), answer.token, mail, password);
            isLoggedIn = true;
            sessionTaken_ = false;  // this device holds the session again
            storeReplacedAtLogin = false;
            // The answer is kept for later readers without its token, which SetUserData has
            // already stored.
            lastLoginAnswer = answer;
            lastLoginAnswer.token.clear();
            AfterLogin(answer, std::move(cb));
        });
}

void PlayerDataModel::AfterLogin(const login_Json& answer, std::function<void()> cb) {
    // An empty list in the answer leaves the cached shop list as it was.
    if (!answer.listcoin.empty()) {
        shopList = answer.listcoin;
        SetPref(model::kShopListKey, ServerRecords::WriteShopList(shopList));
    }
    // The rest of the log-in runs as the continuation, since ReconcileStore may have to wait for
    // the player's choice. Listeners therefore hear of the log-in only once it is settled which
    // game is in place.
    ReconcileStore(answer.config, [this, cb = std::move(cb)] {
        OnNewData.Invoke(LoginType::Login);
        GameModel::Instance().DataUpdate(static_cast<int>(GameModelEventType::LogSuccess));
        // Bought gems arrive through the top-up query, which the server answers exactly once
        // per grant; a balance in the log-in answer is not paid again here.
        _lastShopRequestTime.reset();
        // Asked only when somebody handles OnTopUp; the server answers a grant once, so without a
        // handler its coins and gems would go uncredited.
        if (OnTopUp.Count() > 0) {
            GetShopInfo();
        }
        if (cb) {
            cb();
        }
    });
}

// Goes from the clearest case to the least clear. Say this account's last confirmed digest is D1.
// With D1 here and D2 on the server, the server's copy is taken. With D2 here and D1 there, the
// local one is kept. With D2 here and D3 there, and D3 not the last one sent, the player chooses,
// or the server's copy is taken when nobody handles OnStoreConflict.
void PlayerDataModel::ReconcileStore(const std::string& serverText, std::function<void()> done) {
    // With no store there is nothing to compare, but done must still run because the log-in
    // finishes through it.
    if (dataMgr == nullptr || dataMgr->dataModel == nullptr) {
        done();
        return;
    }
    const std::string local = dataMgr->dataModel->SerializeData();
    const std::optional<std::string> server =
        serverText.empty() ? std::nullopt : StoreText::Canonical(serverText);
    if (!server || StoreText::Empty(*server)) {
        // Nothing usable on the server: the local store becomes the account's.
        if (!serverText.empty()) {
            Logger().Warning("account: the server's saved data is not a store text; the local data is kept");
        }
        // The server's text is passed on even when it is unreadable, so that it is put aside
        // before the local game is uploaded.
        KeepLocalCopy(serverText);
        done();
        return;
    }
    // Both sides hold the same game, so only the owner and the digest are brought up to date, with
    // no backup and no upload.
    if (*server == local) {
        SetPref(model::kStoreOwnerKey, userID);
        SetPref(model::kStoreSyncedKey, StoreText::Digest(local));
        done();
        return;
    }
    const std::string synced = Pref(model::kStoreSyncedKey);
    // The digests say something only about the account they were recorded for; under another owner
    // a match would prove nothing.
    const bool sameOwner = Pref(model::kStoreOwnerKey) == userID;
    if (StoreText::Empty(local) || (sameOwner && StoreText::Digest(local) == synced)) {
        // Nothing here that the server lacks: its copy is the newer one.
        TakeServerCopy(local, *server);
        done();
        return;
    }
    const std::string serverDigest = StoreText::Digest(*server);
    if (sameOwner && (serverDigest == synced || serverDigest == Pref(model::kStoreSentKey))) {
        // The server holds what this device last uploaded (its answer may never have come): the
        // local copy simply went on.
        KeepLocalCopy(*server);
        done();
        return;
    }
    if (OnStoreConflict.Count() == 0) {
        TakeServerCopy(local, *server);
        done();
        return;
    }
    Logger().Info("account: the saved data here and on the server differ; the player chooses");
    StoreConflict conflict{local, *server, !sameOwner};
    // The copies of the answer function share this flag, so the first answer counts and a later
    // one is ignored; otherwise the log-in could be finished twice.
    auto answered = std::make_shared<bool>(false);
    // Both texts are captured by value, because the player may answer long after this function has
    // returned.
    OnStoreConflict.Invoke(conflict,
                           [this, answered, local, server = *server, done = std::move(done)](bool keepLocal) {
                               if (*answered) {
                                   return;
                               }
                               *answered = true;
                               if (keepLocal) {
                                   KeepLocalCopy(server);
                               } else {
                                   TakeServerCopy(local, server);
                               }
                               done();
                           });
}

// Has to run before the store is replaced, while the old text can still be had. A failure is
// logged but does not stop the caller.
void PlayerDataModel::KeepAside(const std::string& storeText, std::string_view why) {
    if (storeText.empty()) {
        return;
    }
    SetPref(model::kStoreBackupKey, storeText);  // the latest, where earlier versions kept it
    if (!StoreBackups(prefs_).Keep(storeText, why, NowMs())) {
        Logger().Error("account: a saved game could not be kept aside on this device");
    }
}

// Loads the text and writes it to the local copy, but starts no upload itself: the caller decides
// whether the server should get it. It needs dataMgr to be set.
void PlayerDataModel::ReplaceStore(const std::string& storeText) {
    dataMgr->LoadFromJson(storeText);
    if (auto* store = dynamic_cast<PlayerPerfsDataMgr*>(dataMgr);
        store != nullptr && store->saveLocalAction) {
        // Written out again after loading, so the local copy holds the store's own form of the
        // text and not the one passed in.
        store->saveLocalAction(store->dataModel->SerializeData());
    } else {
        dataMgr->SaveData2Json();
    }
}

// The backup comes before the replacement, and the records follow it. With the server's digest
// noted as synced, the game counts as unchanged at the next log-in until it is played on.
void PlayerDataModel::TakeServerCopy(const std::string& localText, const std::string& serverText) {
    KeepAside(localText, model::kWhyReplacedAtLogIn);
    ReplaceStore(serverText);
    SetPref(model::kStoreOwnerKey, userID);
    SetPref(model::kStoreSyncedKey, StoreText::Digest(serverText));
    storeReplacedAtLogin = true;
    Logger().Info("account: the server's saved data is in place; the one it replaced is kept as a backup");
}

// Claims the local game for this account and starts its upload. The synced digest is left for
// OnUploadAnswered to write, so an upload that never arrives is not taken for a confirmed one.
void PlayerDataModel::KeepLocalCopy(const std::string& serverText) {
    KeepAside(serverText, model::kWhyNotChosen);
    SetPref(model::kStoreOwnerKey, userID);
    SaveData();
}

void PlayerDataModel::UserRegister(const std::string& mail, const std::string& password,
                                   std::function<void()> cb, std::function<void(const std::string&)> errorCb,
                                   NewAccountGame game) {
    // Checked before any request is made, so a password that breaks the rules is reported at once
    // and creates no account.
    if (const auto why = ServerMessages::CheckPassword(password)) {
        if (errorCb) {
            errorCb(std::string(*why));
        }
        return;
    }
    HttpDataManager::instance().UserRegister(
        mail, password,
        [this, mail, password, game, cb = std::move(cb),
         errorCb = std::move(errorCb)](const ServerResult<register_Json>& result) {
            if (!result.ok()) {
                if (errorCb) {
                    errorCb(std::string(result.Message()));
                }
                return;
            }
            const register_Json& answer = result.record;
            sessionTaken_ = false;
            SetUserData(std::to_string(answer.userid), answer.token, mail, password);
            isLoggedIn = true;
            // Unlike at log-in, the list is taken over even when it is empty.
            shopList = answer.listcoin;
            SetPref(model::kShopListKey, ServerRecords::WriteShopList(shopList));
            SetPref(model::kStoreOwnerKey, userID);
            // Starting anew needs a store to clear; without one the registration continues on the
            // path that carries the game over.
            const bool startNew =
                game == NewAccountGame::StartNew && dataMgr != nullptr && dataMgr->dataModel != nullptr;
            if (startNew) {
                // The game played so far (with what was bought for it) stays with its own
                // account and on this device; the new account starts from nothing.
                KeepAside(dataMgr->dataModel->SerializeData(), model::kWhyNewAccount);
                ReplaceStore("{}");
                // The digests described the game just put aside, so they are reset and not
                // compared with the new account's store later.
                SetPref(model::kStoreSyncedKey, "");
                SetPref(model::kStoreSentKey, "");
                // Comes before the registration is announced, so that listeners still holding
                // values of the old game can let go of them first.
                OnStoreReplaced.Invoke();
            }
            OnNewData.Invoke(LoginType::Register);
            GameModel::Instance().DataUpdate(static_cast<int>(GameModelEventType::LogSuccess));
            if (!startNew) {
                SaveData();  // the game goes to the new account
            }
            if (cb) {
                cb();
            }
        });
}

// Also true after a log-out, as long as an owner is recorded and the store has content, because
// LogOutUserData leaves the owner in the preferences. An empty store belongs to nobody.
bool PlayerDataModel::GameBelongsToAnAccount() const {
    if (IsLogin()) {
        return true;
    }
    if (Pref(model::kStoreOwnerKey).empty() || dataMgr == nullptr || dataMgr->dataModel == nullptr) {
        return false;
    }
    return !StoreText::Empty(StoreText::Canonical(dataMgr->dataModel->SerializeData()).value_or("{}"));
}

// Dropping the request time lets the next account ask for its top-ups without waiting out the
// interval of this one.
void PlayerDataModel::LogOut() {
    LogOutUserData();
    _lastShopRequestTime.reset();
}

// Without an account the callback gets this device's backups straight away. With one it runs when
// the server has replied, and the server's games come first in the list.
void PlayerDataModel::GetEarlierSaves(std::function<void(std::vector<EarlierSave>)> cb) {
    // Each listed game is marked when it is the one being played (bringing it back changes
    // nothing), compared by content.
    const std::optional<std::string> played = dataMgr != nullptr && dataMgr->dataModel != nullptr
                                                  ? StoreText::Canonical(dataMgr->dataModel->SerializeData())
                                                  : std::nullopt;
    auto mark = [played](std::vector<EarlierSave>& list) {
        for (EarlierSave& save : list) {
            save.playing = played && !save.text.empty() && StoreText::Canonical(save.text) == played;
        }
    };
    std::vector<EarlierSave> device;
    for (StoreBackup& backup : StoreBackups(prefs_).List()) {
        EarlierSave save;
        save.when = backup.keptAt;
        save.why = std::move(backup.why);
        // The size and the summary are read here because the text is moved away two steps later.
        save.bytes = static_cast<std::int64_t>(backup.text.size());
        save.summary = SaveSummary::FromStoreText(backup.text);
        save.text = std::move(backup.text);
        device.push_back(std::move(save));
    }
    mark(device);
    if (!IsLogin()) {
        cb(std::move(device));
        return;
    }
    // A std::function handler must be copyable, and its captures are const when it runs. Holding
    // the callback and the list through shared pointers allows both the copying and the later move
    // out of them.
    auto shared = std::make_shared<std::function<void(std::vector<EarlierSave>)>>(std::move(cb));
    auto local = std::make_shared<std::vector<EarlierSave>>(std::move(device));
    HttpDataManager::instance().GetSaves(
        userID, userToken, [shared, local, mark](const ServerResult<listsave_Json>& result) {
            if (!result.ok()) {
                // Refused or unanswered: this device's backups are what can be gathered.
                (*shared)(std::move(*local));
                return;
            }
            std::vector<EarlierSave> all;
            for (const savedetail& detail : result.record.saves) {
                EarlierSave save;
                save.onServer = true;
                save.current = detail.current;
                save.when = detail.uptime;
                save.bytes = detail.bytes;
                // Text that cannot be decoded, or decodes to nothing, still gives an entry with
                // its date and size, but in the Broken state. Its text stays empty, so mark does
                // not show it as the game being played.
                if (std::optional<std::string> text = Base64::Decode(detail.config); text && !text->empty()) {
                    save.summary = SaveSummary::FromStoreText(*text);
                    save.text = std::move(*text);
                } else {
                    save.summary.state = SaveSummary::State::Broken;
                }
                all.push_back(std::move(save));
            }
            // Covers the server's entries only; those of this device were marked before the
            // request went out.
            mark(all);
            all.insert(all.end(), std::make_move_iterator(local->begin()),
                       std::make_move_iterator(local->end()));
            (*shared)(std::move(all));
        });
}

// Returns false and changes nothing when there is no store or the text has no canonical form.
// Otherwise the game being played is put aside first, so a restore can itself be undone from the
// list.
bool PlayerDataModel::RestoreSave(const std::string& storeText) {
    if (dataMgr == nullptr || dataMgr->dataModel == nullptr || !StoreText::Canonical(storeText)) {
        Logger().Warning("account: a saved game to restore is not a store text; nothing changes");
        return false;
    }
    KeepAside(dataMgr->dataModel->SerializeData(), model::kWhyRestore);
    ReplaceStore(storeText);
    OnStoreReplaced.Invoke();
    Logger().Info("account: an earlier saved game is in place; the one it replaced is kept as a backup");
    if (IsLogin() && !sessionTaken_) {
        // Uploaded as it is, so it becomes the account's current game; the game being played
        // is not asked for its record first (it is the one just replaced).
        Upload({});
    }
    return true;
}

// The stamp is read from the store and not from the preferences, so it changes together with the
// game when a store is replaced.
std::int64_t PlayerDataModel::TopUpStamp() const {
    if (dataMgr == nullptr || dataMgr->dataModel == nullptr) {
        return 0;
    }
    const std::string text = dataMgr->dataModel->GetString(std::string(model::kTopUpStampEntry), "0");
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a positive number: "1700" gives 1700, while "17x", "-5" and an empty
    // entry give 0, which counts as no top-up so far.
    return end != nullptr && *end == '\0' && value > 0 ? value : 0;
}

// Asks for what was bought after the stored stamp and credits it. A call that is refused below is
// dropped, not queued, and the callback runs only when coins or gems were credited.
void PlayerDataModel::GetShopInfo(std::function<void(std::int32_t, std::int32_t)> cb) {
    const auto now = std::chrono::steady_clock::now();
    // A negative setting stands for the default. With 10 seconds, a request at second 0 holds back
    // one at second 9.9 and lets one at second 10 through.
    const double interval =
        shopInfoIntervalSeconds_ >= 0.0 ? shopInfoIntervalSeconds_ : model::kShopInfoIntervalSeconds;
    if (!IsLogin() || sessionTaken_ || shopInfoInFlight_ ||
        (_lastShopRequestTime && now - *_lastShopRequestTime < std::chrono::duration<double>(interval))) {
        return;
    }
    // Noted when the request starts, so a failed query also uses up the interval.
    _lastShopRequestTime = now;
    shopInfoInFlight_ = true;
    HttpDataManager::instance().GetShopInfo(
        userID, userToken, TopUpStamp(),
        [this, cb = std::move(cb)](const ServerResult<getcoin_Json>& result) {
            shopInfoInFlight_ = false;
            if (result.code == wire::kBadToken) {
                TakeSession();
                return;
            }
            if (!result.ok()) {
                return;
            }
            const getcoin_Json& answer = result.record;
            // Nothing was bought since the stamp, so there is nothing to write or announce.
            if (answer.coin <= 0 && answer.gem <= 0 && answer.packs.empty()) {
                return;
            }
            // Compared with the stamp as it is now, not as it was when the request left. With 500
            // in the store, an answer stamped 500 is not paid and one stamped 501 is.
            if (answer.uptime <= TopUpStamp()) {
                // A grant must come with a newer time stamp, or it could be paid twice.
                Logger().Warning("account: a top-up without a newer time stamp is not paid");
                return;
            }
            // The stamp goes into the store before the credit, and both reach the local copy
            // in the one write-out below.
            if (dataMgr != nullptr && dataMgr->dataModel != nullptr) {
                dataMgr->dataModel->SetString(std::string(model::kTopUpStampEntry),
                                              std::to_string(answer.uptime));
            }
            if (!answer.packs.empty()) {
                OnPackTopUp.Invoke(answer.packs);
            }
            const std::int32_t coin = ToInt32(answer.coin);
            const std::int32_t gem = ToInt32(answer.gem);
            // An answer with packs alone skips this part, so neither OnTopUp nor the callback
            // hears of zero amounts.
            if (coin > 0 || gem > 0) {
                OnTopUp.Invoke(coin, gem);
                if (cb) {
                    cb(coin, gem);
                }
            }
            SaveData();
        });
}

// The reason for a failure is kept in shopListFailure_ on each answer and is overwritten by the
// next one, so a success also clears an earlier failure.
void PlayerDataModel::GetShopList(std::function<void()> cb) {
    HttpDataManager::instance().GetShopList(
        userID, userToken, [this, cb = std::move(cb)](const ServerResult<listcoin_Json>& result) {
            // Without an answer the cached list stays; the caller is told either way.
            shopListFailure_ = result.failure;
            if (result.failure != NetFailure::None) {
                Logger().Warning("account: the shop list could not be fetched; the cached one stays");
            }
            if (result.ok()) {
                shopList = result.record.data;
                SetPref(model::kShopListKey, ServerRecords::WriteShopList(shopList));
            }
            if (cb) {
                cb();
            }
        });
}

// The callback gets true after a complete log-in, including the choice between two stores, and
// false when there is no cached account or the log-in fails.
void PlayerDataModel::AutoLogin(std::function<void(bool)> cb) {
    if (email.empty() || passwd.empty()) {
        Logger().Info("account: no cached account to log in with");
        if (cb) {
            cb(false);
        }
        return;
    }
    // The callback is copied into both handlers, since either of them may be the one that runs.
    UserLogin(
        email, passwd,
        [cb] {
            if (cb) {
                cb(true);
            }
        },
        [this, cb](int code, const std::string&) {
            // Only this refusal wipes the identity. Other failures keep the cached account, so
            // being offline does not log the player out.
            if (code == wire::kBadCredentials) {
                // The server refused the cached credentials: the identity goes, the game stays.
                LogOutUserData();
            } else {
                Logger().Warning(
                    "account: the automatic log-in got no answer; playing on with the cached account");
            }
            if (cb) {
                cb(false);
            }
        });
}

// On success all the values are replaced and cached for InitUserData to read at the next start. On
// failure nothing changes, and the callback runs in both cases.
void PlayerDataModel::GetConfigInfo(std::function<void()> cb) {
    HttpDataManager::instance().GetConfigInfo(
        [this, cb = std::move(cb)](const ServerResult<getconfig_Json>& result) {
            if (!result.ok()) {
                if (cb) {
                    cb();  // the cached values stay
                }
                return;
            }
            const getconfig_Json& c = result.record;
            enterpriseAddress = c.address;
            enterpriseEmail = c.email;
            enterpriseCompany = c.company;
            privacypolicy = c.privacypolicy;
            termsofuse = c.termsofuse;
            refundpolicy = c.refundpolicy;
            paymentDic = c.payment;
            isRating = c.rating == wire::kRatingOn;
            SetPref(model::kAddressKey, enterpriseAddress);
            SetPref(model::kEnterpriseEmailKey, enterpriseEmail);
            SetPref(model::kCompanyKey, enterpriseCompany);
            SetPref(model::kPrivacyPolicyKey, privacypolicy);
            SetPref(model::kTermsOfUseKey, termsofuse);
            SetPref(model::kRefundPolicyKey, refundpolicy);
            // Stored as one JSON object of strings, which is the form InitUserData reads back.
            SetPref(model::kPaymentKey, nlohmann::json(paymentDic).dump());
            SetPref(model::kRatingKey, c.rating);
            if (cb) {
                cb();
            }
        });
}

// Leaves the local identity and the saved game untouched even on success, so logging out
// afterwards is up to the caller's callback.
void PlayerDataModel::DeleteAccount(const std::string& password, std::function<void()> cb,
                                    std::function<void(const std::string&)> errorCb) {
    HttpDataManager::instance().DeleteAccount(
        email, password, userToken,
        [cb = std::move(cb), errorCb = std::move(errorCb)](const ServerResult<UtilConfig_Json>& result) {
            if (result.ok()) {
                if (cb) {
                    cb();
                }
            } else if (errorCb) {
                errorCb(std::string(result.Message()));
            }
        });
}

}  // namespace shell
