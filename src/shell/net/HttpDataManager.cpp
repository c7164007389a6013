/*
 * Turns calls for server exchanges into requests, and their answers into typed results. A public
 * method checks the identity where one is needed and calls Exchange(), which ties a record type to
 * its reader; Send() then refuses the exchange or starts the request, and Run() waits for it frame
 * by frame, classifies the outcome, updates the offline state and calls back. Update() drives the
 * transfers and, while offline, the health checks. The exchanges share the pending count and the
 * offline state, and callbacks may run before the public method returns.
 */
#include "shell/net/HttpDataManager.h"

#include <algorithm>
#include <chrono>

#include <wire/Wire.h>

#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Utf8.h"
#include "shell/ShellScene.h"
#include "shell/model/DeviceType.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/Base64.h"
#include "shell/net/HttpClient.h"

namespace shell {

namespace {

// Saved data is UTF-8 JSON text: a copy holding a NUL or other bytes is not taken, so that it
// never reaches the store or a text written from it.
bool SavedDataText(const std::string& copy) {
    // NUL is itself valid UTF-8, so the encoding check alone would let it through.
    return copy.find('\0') == std::string::npos && engine::Utf8::Valid(copy);
}

engine::Log& Logger() {
    return engine::Log::Instance();
}

std::string_view Name(const wire::Exchange& exchange) {
    return exchange.path;
}

// Whether a failure of an automatic exchange says the server cannot be reached.
bool Unreachable(NetFailure failure) {
    // A refusal is not among these, because a server that refuses has answered.
    return failure == NetFailure::NoConnection || failure == NetFailure::TimedOut ||
           failure == NetFailure::BadAnswer;
}

// Each record's reader, chosen by the record's type.
std::optional<putconfig_Json> ReadRecord(std::string_view t, const putconfig_Json*) {
    // The second parameter only selects the overload. Exchange() passes a null pointer of the
    // record's type, so it must not be dereferenced; a new record type needs an overload here.
    return ServerRecords::ReadPutConfig(t);
}
std::optional<UtilConfig_Json> ReadRecord(std::string_view t, const UtilConfig_Json*) {
    return ServerRecords::ReadUtilConfig(t);
}
std::optional<login_Json> ReadRecord(std::string_view t, const login_Json*) {
    return ServerRecords::ReadLogin(t);
}
std::optional<register_Json> ReadRecord(std::string_view t, const register_Json*) {
    return ServerRecords::ReadRegister(t);
}
std::optional<getcoin_Json> ReadRecord(std::string_view t, const getcoin_Json*) {
    return ServerRecords::ReadGetCoin(t);
}
std::optional<listcoin_Json> ReadRecord(std::string_view t, const listcoin_Json*) {
    return ServerRecords::ReadListCoin(t);
}
std::optional<getconfig_Json> ReadRecord(std::string_view t, const getconfig_Json*) {
    return ServerRecords::ReadGetConfig(t);
}
std::optional<listsave_Json> ReadRecord(std::string_view t, const listsave_Json*) {
    return ServerRecords::ReadListSave(t);
}

}  // namespace

// Relies on Awake() having set instance_ by the time AddComponent() returns.
HttpDataManager& HttpDataManager::instance() {
    if (instance_ == nullptr) {
        ShellScene::Get().CreateObject("HttpDataManager").AddComponent<HttpDataManager>();
    }
    return *instance_;
}

HttpDataManager::HttpDataManager() : client_(std::make_unique<HttpClient>()) {}

HttpDataManager::~HttpDataManager() = default;

void HttpDataManager::Awake() {
    instance_ = this;
    // A custom device name wins over the detected platform. It has to be set before the instance
    // is made, since it is read only here.
    if (!CustomDevice.empty()) {
        device = CustomDevice;
    } else {
        switch (engine::Platform::RunningKind()) {
            case engine::Platform::Kind::IPhone:
                device = DeviceTypeName(DeviceType::Apple);
                break;
            case engine::Platform::Kind::Android:
                device = DeviceTypeName(DeviceType::Android);
                break;
            default:
                device = DeviceTypeName(DeviceType::Other);
                break;
        }
    }
    Logger().Info("server: this device reports itself as " + device);
}

void HttpDataManager::OnDestroy() {
    // Only the registered instance clears the pointer; destroying another one must not unregister
    // it.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// Polling here is what lets the waiting Run() routines see their requests done. The checking_ flag
// keeps a second health check from starting while one is in flight, however long that takes.
void HttpDataManager::Update() {
    client_->Poll();
    if (offline_ && !checking_ && time().time >= retryAt_) {
        CheckHealth();
    }
}

// Compares the reported name, so a custom device name also decides whether the shop shows.
bool HttpDataManager::IsShowShop() const {
    return device == DeviceTypeName(kShopDevice);
}

void HttpDataManager::SetDataMgr(DataMgrBase& dataMgr) {
    PlayerDataModel::GetInstance().Init(dataMgr);
}

// Acts only on a change, so repeated failures neither raise the event again nor push back the next
// health check. The backoff starts afresh at each change.
void HttpDataManager::SetOffline(bool offline) {
    if (offline == offline_) {
        return;
    }
    offline_ = offline;
    retryDelay_ = net::kFirstRetrySeconds;
    retryAt_ = time().time + retryDelay_;
    Logger().Info(offline ? "server: offline; the game plays on and retries" : "server: back online");
    // Raised last, so that listeners asking Offline() or RetryDelay() see the new state.
    OnOfflineChange.Invoke(offline);
}

// Goes to the client directly, because Send() would hold an automatic exchange back while offline.
// The reader accepts any text and the code is fixed to success, so whatever HTTP answer arrives
// counts as the server being reachable, whatever its status or body.
void HttpDataManager::CheckHealth() {
    if (UrlHost.empty()) {
        return;
    }
    checking_ = true;
    auto request = client_->Get(UrlHost + std::string(wire::kHealth.path), net::kHealthTimeoutSeconds);
    ++pending_;
    StartRoutine(Run(
        std::move(request), false, [](const std::string&) { return true; }, [] { return wire::kSuccess; },
        [this](NetFailure failure, int, const std::string&) {
            // Cleared on success and failure alike; if it stayed set, Update() would start no
            // further health check.
            checking_ = false;
            if (failure == NetFailure::None) {
                SetOffline(false);
                return;
            }
            // Doubles the wait up to the limit: after a wait of 10 s the next is 20 s, or the
            // limit if that is shorter. It counts from the end of the failed check, not from its
            // start.
            retryDelay_ = std::min(retryDelay_ * 2.0, net::kLongestRetrySeconds);
            retryAt_ = time().time + retryDelay_;
        }));
}

// Calls `done` exactly once for an exchange it refuses, before returning and without touching
// pending_ or the offline state. Otherwise `done` is handed to Run().
void HttpDataManager::Send(const wire::Exchange& exchange, std::vector<std::string> values, bool ownTimeout,
                           bool automatic, Reader read, std::function<int()> code, Finished done) {
    if (UrlHost.empty()) {
        Logger().Warning(net::kLogOffline);
        done(NetFailure::NoServer, kNoCode, "no server address is set");
        return;
    }
    if (automatic && offline_) {
        done(NetFailure::NotSent, kNoCode, "offline");
        return;
    }
    // Only the transfer's own timeout differs here; Run() applies waitLimitSeconds as well, so the
    // shorter of the two ends the exchange.
    const double timeout = ownTimeout ? requestTimeoutSeconds : waitLimitSeconds;
    std::unique_ptr<HttpRequest> request;
    if (exchange.method == wire::kGet) {
        request = client_->Get(UrlHost + std::string(exchange.path), timeout);
    } else {
        UrlEncoding::Fields fields;
        // Values are matched to field names by position, so callers must keep the exchange's field
        // order. Surplus on either side is dropped without notice: two values for three fields
        // send the first two. A GET sends no values at all.
        for (std::size_t i = 0; i < values.size() && i < exchange.fields.size(); ++i) {
            fields.emplace_back(exchange.fields[i], std::move(values[i]));
        }
        request = client_->Post(UrlHost + std::string(exchange.path), UrlEncoding::Join(fields), timeout);
    }
    // Counted before the routine starts, because a request that failed during set-up is already
    // done and Run() may count it down at once.
    ++pending_;
    StartRoutine(
        Run(std::move(request), automatic, std::move(read), std::move(code),
            [exchange, done = std::move(done)](NetFailure failure, int c, const std::string& detail) {
                if (failure == NetFailure::Refused) {
                    Logger().Info("server: " + std::string(Name(exchange)) + " answered code " +
                                  std::to_string(c));
                } else if (failure != NetFailure::None) {
                    Logger().Warning("server: " + std::string(Name(exchange)) + ": " + detail);
                }
                done(failure, c, detail);
            }));
}

// Takes its arguments by value so that they live in the coroutine across frames; references to the
// caller's objects could dangle after the first wait.
engine::Routine HttpDataManager::Run(std::unique_ptr<HttpRequest> request, bool automatic, Reader read,
                                     std::function<int()> code, Finished done) {
    const auto started = std::chrono::steady_clock::now();
    // Measured in real time on a steady clock, unlike the health check schedule, which uses game
    // time.
    const auto limit = std::chrono::duration<double>(waitLimitSeconds);
    while (!request->isDone) {
        co_await engine::NextFrame{};
        // Tested again because the request may have finished during the wait, and a finished one
        // must not be aborted for being late.
        if (!request->isDone && std::chrono::steady_clock::now() - started > limit) {
            request->Abort("no answer within " + std::to_string(static_cast<int>(waitLimitSeconds)) + " s",
                           true);
        }
    }
    // Counted down before the callback, so Pending() no longer includes this exchange when the
    // caller looks.
    --pending_;
    NetFailure failure = NetFailure::None;
    int answeredCode = kNoCode;
    std::string detail;
    // The transfer error is tested first, since a failed transfer has no text worth parsing. The
    // HTTP status does not decide anything: an error status with a readable record is still judged
    // by the record's code.
    if (!request->error.empty()) {
        failure = request->timedOut ? NetFailure::TimedOut : NetFailure::NoConnection;
        detail = "no answer: " + request->error;
    } else if (!read(request->text)) {
        // The answer is parsed once, by its record's reader; what is not that record is no answer.
        failure = NetFailure::BadAnswer;
        detail = "an answer with HTTP status " + std::to_string(request->status) + " is not a server record";
    } else {
        // Valid only after read() has succeeded, because it takes the code from the record that
        // read() filled in.
        answeredCode = code();
        failure = answeredCode == wire::kSuccess ? NetFailure::None : NetFailure::Refused;
    }
    // A refusal also proves that the server was reached. A failed exchange that is not automatic
    // leaves the offline state as it was, so one failed log-in does not take the client offline.
    if (failure == NetFailure::None || failure == NetFailure::Refused) {
        SetOffline(false);
    } else if (automatic && Unreachable(failure)) {
        SetOffline(true);
    }
    // Comes after the state change, so a callback that starts another automatic exchange meets the
    // current offline state.
    done(failure, answeredCode, detail);
}

// Joins the untyped Send() to a typed reply. The reader, the code getter and the final callback
// hold one result through a shared pointer: the first fills its record, the second reads the code,
// the third adds the outcome and delivers it. If no answer could be read, the record stays at its
// defaults.
template <class Record>
void HttpDataManager::Exchange(const wire::Exchange& exchange, std::vector<std::string> values,
                               bool ownTimeout, bool automatic, ServerReply<Record> cb,
                               std::function<void(ServerResult<Record>&)> adjust) {
    auto result = std::make_shared<ServerResult<Record>>();
    Reader read = [result](const std::string& text) {
        std::optional<Record> record = ReadRecord(text, static_cast<const Record*>(nullptr));
        if (record) {
            result->record = std::move(*record);
        }
        return record.has_value();
    };
    auto code = [result] { return result->record.code; };
    Send(exchange, std::move(values), ownTimeout, automatic, std::move(read), std::move(code),
         [result, cb = std::move(cb), adjust = std::move(adjust)](NetFailure failure, int c,
                                                                  const std::string& detail) {
             result->failure = failure;
             result->code = c;
             result->detail = detail;
             // Runs before the caller's callback and only on success, so the caller gets the
             // adjusted record and `adjust` need not handle failures.
             if (adjust && failure == NetFailure::None) {
                 adjust(*result);
             }
             if (cb) {
                 cb(*result);
             }
         });
}

void HttpDataManager::SetData(const std::string& userID, const std::string& token, const std::string& json,
                              ServerReply<putconfig_Json> cb) {
    // A missing identity is answered before this method returns, not in a later frame. It does not
    // touch the offline state.
    if (userID.empty() || token.empty()) {
        Logger().Info(net::kLogNoIdentity);
        if (cb) {
            cb(ServerResult<putconfig_Json>{NetFailure::NotSent, kNoCode, {}, "no identity"});
        }
        return;
    }
    // Upload text travels as Base64 in its form field; UserLogin() undoes the same encoding on the
    // way back.
    Exchange<putconfig_Json>(wire::kUpload, {userID, token, Base64::Encode(json)}, false, true,
                             std::move(cb));
}

void HttpDataManager::UserLogin(const std::string& email, const std::string& passwd,
                                ServerReply<login_Json> cb) {
    Exchange<login_Json>(wire::kLogin, {email, passwd, device}, true, false, std::move(cb),
                         [](ServerResult<login_Json>& result) {
                             login_Json& record = result.record;
                             // No saved copy came with the log-in. That is not a refusal, so
                             // configRefused stays as it was.
                             if (record.config.empty()) {
                                 return;
                             }
                             auto decoded = Base64::Decode(record.config);
                             // A saved copy that cannot be read is not taken; the local data stays.
                             if (!decoded) {
                                 record.configRefused =
                                     "the saved data in the log-in answer is not Base64; it is ignored";
                             } else if (!SavedDataText(*decoded)) {
                                 record.configRefused =
                                     "the saved data in the log-in answer holds a NUL or is "
                                     "not UTF-8; it is ignored";
                                 // Dropped here so that value_or() below yields an empty config,
                                 // just as for text that is not Base64.
                                 decoded.reset();
                             }
                             if (!record.configRefused.empty()) {
                                 Logger().Warning("server: " + record.configRefused);
                             }
                             record.config = decoded.value_or("");
                             Logger().Info("server: log-in answered, saved data of " +
                                           std::to_string(record.config.size()) + " bytes");
                         });
}

void HttpDataManager::UserRegister(const std::string& email, const std::string& passwd,
                                   ServerReply<register_Json> cb) {
    // Sent with the log-in's timeout and even while offline, but without an adjust step: the
    // record reaches the caller as it was read.
    Exchange<register_Json>(wire::kRegister, {email, passwd, device}, true, false, std::move(cb));
}

void HttpDataManager::GetShopInfo(const std::string& userID, const std::string& token, std::int64_t uptime,
                                  ServerReply<getcoin_Json> cb) {
    if (userID.empty() || token.empty()) {
        Logger().Info(net::kLogNoIdentity);
        if (cb) {
            cb(ServerResult<getcoin_Json>{NetFailure::NotSent, kNoCode, {}, "no identity"});
        }
        return;
    }
    // The time stamp is sent as decimal text, so 0 goes out as "0" and not as an empty field.
    Exchange<getcoin_Json>(wire::kTopUps, {userID, token, std::to_string(uptime)}, false, true,
                           std::move(cb));
}

void HttpDataManager::GetShopList(const std::string& userID, const std::string& token,
                                  ServerReply<listcoin_Json> cb) {
    // The list is the same for everyone and the request carries no identity: a guest sees what
    // the shop sells, and is asked to log in only to pay.
    (void)userID;
    (void)token;
    Exchange<listcoin_Json>(wire::kShopList, {}, false, true, std::move(cb));
}

void HttpDataManager::GetConfigInfo(ServerReply<getconfig_Json> cb) {
    // Needs no identity, but is automatic: while offline it is answered NotSent at once.
    Exchange<getconfig_Json>(wire::kConfig, {}, false, true, std::move(cb));
}

void HttpDataManager::GetSaves(const std::string& userID, const std::string& token,
                               ServerReply<listsave_Json> cb) {
    if (userID.empty() || token.empty()) {
        Logger().Info(net::kLogNoIdentity);
        if (cb) {
            cb(ServerResult<listsave_Json>{NetFailure::NotSent, kNoCode, {}, "no identity"});
        }
        return;
    }
    // Not automatic, so it is tried even while offline, and an answer brings the client back
    // online. It uses the general wait limit, not the log-in timeout.
    Exchange<listsave_Json>(wire::kSaves, {userID, token}, false, false, std::move(cb));
}

void HttpDataManager::DeleteAccount(const std::string& email, const std::string& passwd,
                                    const std::string& token, ServerReply<UtilConfig_Json> cb) {
    // The password is not checked here: an empty one is still sent, and the server's answer
    // decides.
    if (email.empty() || token.empty()) {
        Logger().Info(net::kLogNoIdentity);
        if (cb) {
            cb(ServerResult<UtilConfig_Json>{NetFailure::NotSent, kNoCode, {}, "no identity"});
        }
        return;
    }
    Exchange<UtilConfig_Json>(wire::kDeleteAccount, {email, passwd, token}, false, false, std::move(cb));
}

}  // namespace shell
