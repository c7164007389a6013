#include "shell/net/HttpDataManager.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include <wire/Wire.h>

#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Utf8.h"
#include "shell/ShellScene.h"
#include "shell/model/AppFace.h"
#include "shell/model/DeviceType.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/Base64.h"
#include "shell/net/HttpRequest.h"

namespace shell {

namespace {

// Saved data is UTF-8 JSON text: a copy holding a NUL or other bytes is not taken, so that it
// never reaches the store or a text written from it.
bool SavedDataText(const std::string& copy) {
    return copy.find('\0') == std::string::npos && engine::Utf8::Valid(copy);
}

engine::Log& Logger() {
    return engine::Log::Instance();
}

std::string CodeLine(std::string_view what, int code) {
    return "server: " + std::string(what) + " answered code " + std::to_string(code);
}

}  // namespace

HttpDataManager& HttpDataManager::instance() {
    if (instance_ == nullptr) {
        ShellScene::Get().CreateObject("HttpDataManager").AddComponent<HttpDataManager>();
    }
    return *instance_;
}

void HttpDataManager::Awake() {
    instance_ = this;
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
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

bool HttpDataManager::IsShowShop() const {
    return device == DeviceTypeName(kShopDevice);
}

void HttpDataManager::SetDataMgr(DataMgrBase& dataMgr) {
    PlayerDataModel::GetInstance().Init(dataMgr);
}

void HttpDataManager::ShowTip(const HttpRequest& request) const {
    if (UrlHost.empty()) {
        return;  // playing offline is no failure to show; the screens say so
    }
    std::string tip = std::string(net::kTipLead) + request.error;
    if (!request.text.empty()) {
        tip += std::string(net::kTipSeparator) + request.text;
    }
    if (IAppFace* face = AppFace::Instance()) {
        face->OpenUITip(tip);
    }
}

void HttpDataManager::Send(const wire::Exchange& exchange, std::vector<std::string> values, bool ownTimeout,
                           Done done) {
    const double timeout = ownTimeout ? requestTimeoutSeconds : waitLimitSeconds;
    std::unique_ptr<HttpRequest> request;
    if (UrlHost.empty()) {
        Logger().Warning(net::kLogOffline);
        request = HttpRequest::Failed(std::string(net::kOfflineText));
    } else if (exchange.method == wire::kGet) {
        request = HttpRequest::Get(UrlHost + std::string(exchange.path), timeout);
    } else {
        UrlEncoding::Fields fields;
        for (std::size_t i = 0; i < values.size() && i < exchange.fields.size(); ++i) {
            fields.emplace_back(exchange.fields[i], std::move(values[i]));
        }
        request = HttpRequest::Post(UrlHost + std::string(exchange.path), UrlEncoding::Join(fields), timeout);
    }
    ++pending_;
    StartRoutine(Run(std::move(request), std::move(done)));
}

engine::Routine HttpDataManager::Run(std::unique_ptr<HttpRequest> request, Done done) {
    const auto started = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(waitLimitSeconds);
    while (!request->isDone) {
        co_await engine::NextFrame{};
        request->Poll();
        if (!request->isDone && std::chrono::steady_clock::now() - started > limit) {
            request->Abort("no answer within " + std::to_string(static_cast<int>(waitLimitSeconds)) + " s");
        }
    }
    --pending_;
    if (!request->error.empty()) {
        Logger().Warning("server: no answer: " + request->error);
        ShowTip(*request);
    } else if (!nlohmann::json::parse(request->text, nullptr, false).is_object()) {
        Logger().Warning("server: an answer with HTTP status " + std::to_string(request->status) +
                         " is not a JSON object");
        ShowTip(*request);
    }
    done(*request);
}

void HttpDataManager::SetData(const std::string& userID, const std::string& token, const std::string& json,
                              std::function<void(bool)> cb) {
    if (userID.empty() || token.empty()) {
        Logger().Info(net::kLogNoIdentity);
        return;
    }
    Send(wire::kUpload, {userID, token, Base64::Encode(json)}, false,
         [cb = std::move(cb)](const HttpRequest& r) {
             const auto record = r.error.empty() ? ServerRecords::ReadPutConfig(r.text) : std::nullopt;
             const bool ok = record && record->code == wire::kSuccess;
             if (record) {
                 Logger().Info(CodeLine("upload", record->code));
             } else if (r.error.empty()) {
                 Logger().Warning("server: the upload's answer is not JSON");
             }
             if (cb && (ok || IsSaveFailedCallback)) {
                 cb(ok);
             }
         });
}

void HttpDataManager::UserLogin(const std::string& email, const std::string& passwd,
                                std::function<void(const login_Json&)> cb,
                                std::function<void(int, const std::string&)> errcb) {
    Send(wire::kLogin, {email, passwd, device}, true,
         [cb = std::move(cb), errcb = std::move(errcb)](const HttpRequest& r) {
             auto record = r.error.empty() ? ServerRecords::ReadLogin(r.text) : std::nullopt;
             if (!record) {
                 if (r.error.empty()) {
                     Logger().Warning("server: the log-in answer is not JSON");
                 }
                 if (errcb) {
                     errcb(net::kNoAnswerCode, r.error);
                 }
                 return;
             }
             if (record->code != wire::kSuccess) {
                 Logger().Info(CodeLine("log-in", record->code));
                 if (IAppFace* face = AppFace::Instance()) {
                     face->OpenUITip(record->msg);
                 }
                 if (errcb) {
                     errcb(record->code, record->msg);
                 }
                 return;
             }
             if (!record->config.empty()) {
                 auto decoded = Base64::Decode(record->config);
                 // A saved copy that cannot be read is not taken; the local data stays.
                 if (!decoded) {
                     record->configRefused =
                         "the saved data in the log-in answer is not Base64; it is ignored";
                 } else if (!SavedDataText(*decoded)) {
                     record->configRefused =
                         "the saved data in the log-in answer holds a NUL or is not UTF-8; it is ignored";
                     decoded.reset();
                 }
                 if (!record->configRefused.empty()) {
                     Logger().Warning("server: " + record->configRefused);
                 }
                 record->config = decoded.value_or("");
             }
             Logger().Info(CodeLine("log-in", record->code) + ", saved data of " +
                           std::to_string(record->config.size()) + " bytes");
             if (cb) {
                 cb(*record);
             }
         });
}

void HttpDataManager::UserRegister(const std::string& email, const std::string& passwd,
                                   std::function<void(const register_Json&)> cb,
                                   std::function<void(const std::string&)> errcb) {
    Send(wire::kRegister, {email, passwd, device}, true,
         [cb = std::move(cb), errcb = std::move(errcb)](const HttpRequest& r) {
             const auto record = r.error.empty() ? ServerRecords::ReadRegister(r.text) : std::nullopt;
             if (!record) {
                 if (errcb) {
                     errcb(r.error.empty() ? std::string("the server's answer could not be read") : r.error);
                 }
                 return;
             }
             Logger().Info(CodeLine("registration", record->code));
             if (record->code != wire::kSuccess) {
                 if (IAppFace* face = AppFace::Instance()) {
                     face->OpenUITip(record->msg);
                 }
                 if (errcb) {
                     errcb(record->msg);
                 }
                 return;
             }
             if (cb) {
                 cb(*record);
             }
         });
}

void HttpDataManager::GetShopInfo(const std::string& userID, const std::string& token, std::int64_t uptime,
                                  std::function<void(const getcoin_Json&)> cb,
                                  std::function<void(Failure)> errcb) {
    if (userID.empty() || token.empty()) {
        Logger().Info(net::kLogNoIdentity);
        return;
    }
    Send(wire::kTopUps, {userID, token, std::to_string(uptime)}, false,
         [cb = std::move(cb), errcb = std::move(errcb)](const HttpRequest& r) {
             const auto record = r.error.empty() ? ServerRecords::ReadGetCoin(r.text) : std::nullopt;
             if (record && record->code == wire::kSuccess) {
                 if (cb) {
                     cb(*record);
                 }
                 return;
             }
             if (record) {
                 Logger().Info(CodeLine("top-up query", record->code));
             }
             if (errcb) {
                 errcb(record ? Failure::Refused : Failure::NoAnswer);
             }
         });
}

void HttpDataManager::GetShopList(const std::string& userID, const std::string& token,
                                  std::function<void(const std::vector<shopdetail>&)> cb) {
    if (userID.empty() || token.empty()) {
        Logger().Info(net::kLogNoIdentity);
        return;
    }
    Send(wire::kShopList, {}, false, [cb = std::move(cb)](const HttpRequest& r) {
        const auto record = r.error.empty() ? ServerRecords::ReadListCoin(r.text) : std::nullopt;
        if (record && record->code == wire::kSuccess) {
            if (cb) {
                cb(record->data);
            }
        } else if (record) {
            Logger().Info(CodeLine("shop list", record->code));
        }
    });
}

void HttpDataManager::GetConfigInfo(std::function<void(const getconfig_Json&)> cb,
                                    std::function<void(Failure)> errcb) {
    Send(wire::kConfig, {}, false, [cb = std::move(cb), errcb = std::move(errcb)](const HttpRequest& r) {
        const auto record = r.error.empty() ? ServerRecords::ReadGetConfig(r.text) : std::nullopt;
        if (record && record->code == wire::kSuccess) {
            if (cb) {
                cb(*record);
            }
            return;
        }
        if (record) {
            Logger().Info(CodeLine("configuration", record->code));
        }
        if (errcb) {
            errcb(record ? Failure::Refused : Failure::NoAnswer);
        }
    });
}

void HttpDataManager::GetSaves(const std::string& userID, const std::string& token,
                               std::function<void(const std::vector<savedetail>&)> cb,
                               std::function<void(Failure)> errcb) {
    if (userID.empty() || token.empty()) {
        Logger().Info(net::kLogNoIdentity);
        return;
    }
    Send(wire::kSaves, {userID, token}, false,
         [cb = std::move(cb), errcb = std::move(errcb)](const HttpRequest& r) {
             const auto record = r.error.empty() ? ServerRecords::ReadListSave(r.text) : std::nullopt;
             if (record && record->code == wire::kSuccess) {
                 if (cb) {
                     cb(record->saves);
                 }
                 return;
             }
             if (record) {
                 Logger().Info(CodeLine("earlier saves", record->code));
             }
             if (errcb) {
                 errcb(record ? Failure::Refused : Failure::NoAnswer);
             }
         });
}

void HttpDataManager::DeleteAccount(const std::string& email, const std::string& passwd,
                                    const std::string& token, std::function<void()> cb,
                                    std::function<void(const std::string&)> errcb) {
    if (email.empty() || token.empty()) {
        Logger().Info(net::kLogNoIdentity);
        return;
    }
    Send(wire::kDeleteAccount, {email, passwd, token}, false,
         [cb = std::move(cb), errcb = std::move(errcb)](const HttpRequest& r) {
             const auto record = r.error.empty() ? ServerRecords::ReadUtilConfig(r.text) : std::nullopt;
             if (record && record->code == wire::kSuccess) {
                 Logger().Info(CodeLine("account deletion", record->code));
                 if (cb) {
                     cb();
                 }
                 return;
             }
             if (record) {
                 Logger().Info(CodeLine("account deletion", record->code));
                 if (IAppFace* face = AppFace::Instance()) {
                     face->OpenUITip(record->msg);
                 }
             }
             if (errcb) {
                 errcb(record ? record->msg : r.error);
             }
         });
}

}  // namespace shell
