#include "AccountCommand.h"

#include <wire/Wire.h>
#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "SimArgs.h"
#include "bridge/BridgeConstants.h"
#include "bridge/LocalStore.h"
#include "engine/core/App.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Preferences.h"
#include "shell/model/ModelConstants.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/net/ServerAddress.h"
#include "store/PlayerPerfsDataMgr.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

Json ShopJson(const std::vector<shell::shopdetail>& list) {
    Json out = Json::array();
    for (const shell::shopdetail& e : list) {
        out.push_back({{"goodsid", e.goodsid},
                       {"coin", e.coin},
                       {"image", e.image},
                       {"price", e.price},
                       {"type", e.type}});
    }
    return out;
}

// One session with the server: the data folder's stores, the shell's client and model, and a
// headless frame loop stepped until the exchange ends.
struct Session {
    std::unique_ptr<engine::InstanceLock> lock;  // declared first, so that it is let go of last
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::CredentialStore> credentials;
    shell::PlayerPerfsDataMgr store;
    engine::App app;

    ~Session() {
        shell::PlayerDataModel::GetInstance().Reset();
        shell::PlayerDataModel::GetInstance().Attach(nullptr, nullptr);
    }

    bool Open(const std::filesystem::path& dir, std::string& error) {
        // The folder is locked as the game locks it, so that a running game's data is never written.
        lock =
            bridge::LocalStore::Lock((dir / bridge::LocalStore::kFolderLock).string(), dir.string(), error);
        if (!lock) {
            return false;
        }
        engine::Preferences::OpenResult opened = engine::Preferences::Open(dir);
        if (!opened.ok()) {
            error = "cannot open the data folder " + dir.string() + ": " + opened.error;
            return false;
        }
        prefs = std::move(opened.store);
        credentials = std::make_unique<engine::CredentialStore>(dir);
        const std::string key(bridge::constants::kStoreKey);
        const std::string text = prefs->GetString(key);
        if (!text.empty() && !store.LoadFromJson(text)) {
            error = dir.string() + ": the saved data there is not a store text; it is left as it is";
            return false;
        }
        store.SetSaveLocalAction([this, key](const std::string& written) { prefs->SetString(key, written); });
        shell::PlayerDataModel& model = shell::PlayerDataModel::GetInstance();
        model.Attach(prefs.get(), credentials.get());
        model.Reset();
        model.Init(store);
        return true;
    }

    // Steps frames until `done` holds, for the client's wait limit and a little more.
    bool Wait(const std::function<bool()>& done) {
        const auto until =
            std::chrono::steady_clock::now() +
            std::chrono::duration<double>(shell::HttpDataManager::instance().waitLimitSeconds + 5.0);
        while (!done() || shell::HttpDataManager::instance().Pending() > 0) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

// The result of one exchange: the record printed, or the reason it failed.
struct Outcome {
    bool done = false;
    bool ok = false;
    Json record;
    std::string error;

    void Fail(std::string why) {
        done = true;
        error = why.empty() ? std::string("the server refused without a message") : std::move(why);
    }
};

std::int64_t PendingGems(shell::PlayerPerfsDataMgr& store) {
    return store.dataModel->GetInt(std::string(bridge::constants::kPendingGemsEntry), 0);
}

// Credits a top-up answer to the folder's store as the game does before its scene runs: the
// gems wait as pending gems for the game to pay, and the answer's stamp goes in beside them, so
// the same top-ups are never credited twice. Returns the gems credited, or -1 when the answer
// hands out nothing new (nothing is written then).
std::int64_t CreditTopUp(shell::PlayerPerfsDataMgr& store, const shell::getcoin_Json& answer,
                         std::int64_t stamp) {
    if ((answer.coin <= 0 && answer.gem <= 0) || answer.uptime <= stamp) {
        return -1;
    }
    store.dataModel->SetString(std::string(shell::model::kTopUpStampEntry), std::to_string(answer.uptime));
    const std::int64_t gems = std::clamp<std::int64_t>(answer.gem, 0, INT32_MAX);
    const std::int64_t total = std::min<std::int64_t>(PendingGems(store) + gems, INT32_MAX);
    store.dataModel->SetInt(std::string(bridge::constants::kPendingGemsEntry),
                            static_cast<std::int32_t>(total));
    return gems;
}

// A log-in that only fetches a token, for the exchanges that need one; the data folder's
// saved data is not touched.
bool FetchToken(Session& s, const std::string& email, const std::string& password, shell::login_Json& login,
                std::string& error) {
    Outcome o;
    shell::HttpDataManager::instance().UserLogin(email, password,
                                                 [&](const shell::ServerResult<shell::login_Json>& result) {
                                                     if (!result.ok()) {
                                                         o.Fail(std::string(result.Message()));
                                                         return;
                                                     }
                                                     login = result.record;
                                                     o.done = o.ok = true;
                                                 });
    if (!s.Wait([&] { return o.done; }) || !o.ok) {
        error = o.error.empty() ? "no answer from the server" : o.error;
        return false;
    }
    return true;
}

}  // namespace

bool AccountCommand::Run(const SimArgs& args, std::istream& in, std::ostream& out, std::string& error) {
    const auto& rest = args.positional();
    const std::optional<std::string> server = args.Option("server");
    const std::optional<std::string> email = args.Option("email");
    const std::string usage =
        "usage: stockpot-sim account --server URL register|login|upload|topups|delete --email E [--data-dir "
        "D] "
        "(the password on standard input)";
    if (rest.size() != 1 || !server || !email) {
        error = usage;
        return false;
    }
    const std::string& action = rest[0];
    if (action != "register" && action != "login" && action != "upload" && action != "topups" &&
        action != "delete") {
        error = "unknown account action '" + action + "'; " + usage;
        return false;
    }
    std::string url;
    if (const std::string why = shell::ServerAddress::Check(*server, url); !why.empty()) {
        error = "--server: " + why;
        return false;
    }
    std::string password;
    if (!std::getline(in, password) || password.empty()) {
        error = "no password on standard input";
        return false;
    }
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    std::filesystem::path dir;
    if (const auto d = args.Option("data-dir")) {
        dir = *d;
        if (const std::string why = engine::DataDirectory::Create(dir); !why.empty()) {
            error = why;
            return false;
        }
    } else {
        const engine::DataDirectory::Result r = engine::DataDirectory::Path();
        if (!r.ok()) {
            error = r.error;
            return false;
        }
        dir = r.path;
    }

    Session s;
    if (!s.Open(dir, error)) {
        return false;
    }
    shell::HttpDataManager::UrlHost = url;
    shell::HttpDataManager::CustomDevice = std::string(shell::DeviceTypeName(bridge::constants::kDevice));
    shell::PlayerDataModel& model = shell::PlayerDataModel::GetInstance();
    shell::HttpDataManager& http = shell::HttpDataManager::instance();
    Outcome o;

    if (action == "register") {
        model.UserRegister(
            *email, password,
            [&] {
                o.done = o.ok = true;
                o.record = {{"code", wire::kSuccess},
                            {"userid", model.UserID()},
                            {"email", model.Email()},
                            {"listcoin", ShopJson(model.ShopList())}};
            },
            [&](const std::string& msg) { o.Fail(msg); });
    } else if (action == "login") {
        // The model's own log-in applies the answer to the data folder as the game would.
        model.UserLogin(
            *email, password,
            [&] {
                const shell::login_Json& answer = model.LastLoginAnswer();
                if (!answer.configRefused.empty()) {
                    // The log is off in this tool: the refusal is said on standard error.
                    std::cerr << "stockpot-sim: " << answer.configRefused << '\n';
                }
                o.done = o.ok = true;
                o.record = {{"code", answer.code},     {"msg", answer.msg},
                            {"userid", answer.userid}, {"coin", answer.coin},
                            {"gem", answer.gem},       {"uptime", answer.uptime},
                            {"config", answer.config}, {"listcoin", ShopJson(answer.listcoin)}};
            },
            [&](int, const std::string& msg) { o.Fail(msg); });
    } else {
        shell::login_Json login;
        if (!FetchToken(s, *email, password, login, error)) {
            return false;
        }
        const std::string userid = std::to_string(login.userid);
        if (action == "upload") {
            const std::string text = s.store.SaveData2Json();
            shell::HttpDataManager::IsSaveFailedCallback = true;  // a refused upload ends the wait too
            http.SetData(userid, login.token, text,
                         [&o, bytes = text.size()](const shell::ServerResult<shell::putconfig_Json>& result) {
                             if (!result.ok()) {
                                 o.Fail(std::string(result.Message()));
                                 return;
                             }
                             o.done = o.ok = true;
                             o.record = {{"code", wire::kSuccess}, {"bytes", bytes}};
                         });
        } else if (action == "topups") {
            const std::int64_t before = model.TopUpStamp();
            http.GetShopInfo(userid, login.token, before,
                             [&, userid, before](const shell::ServerResult<shell::getcoin_Json>& result) {
                                 if (!result.ok()) {
                                     o.Fail(std::string(result.Message()));
                                     return;
                                 }
                                 const shell::getcoin_Json& answer = result.record;
                                 o.done = o.ok = true;
                                 const std::int64_t credited = CreditTopUp(s.store, answer, before);
                                 if (credited >= 0) {
                                     // Kept with the stamp in one write-out, and uploaded when the
                                     // folder is this account's, as the game does after a top-up.
                                     if (model.UserID() == userid) {
                                         model.SaveData();
                                     } else {
                                         s.store.SaveData2Json();
                                     }
                                 }
                                 o.record = {{"code", answer.code},
                                             {"msg", answer.msg},
                                             {"coin", answer.coin},
                                             {"gem", answer.gem},
                                             {"uptime", answer.uptime},
                                             {"credited_gems", std::max<std::int64_t>(credited, 0)},
                                             {"pending_gems", PendingGems(s.store)}};
                             });
        } else {
            http.DeleteAccount(*email, password, login.token,
                               [&](const shell::ServerResult<shell::UtilConfig_Json>& result) {
                                   if (!result.ok()) {
                                       o.Fail(std::string(result.Message()));
                                       return;
                                   }
                                   o.done = o.ok = true;
                                   o.record = {{"code", wire::kSuccess}, {"msg", "deleted"}};
                                   if (model.Email() == *email) {
                                       model.LogOutUserData();
                                   }
                               });
        }
    }
    const bool finished = s.Wait([&] { return o.done; });
    shell::HttpDataManager::IsSaveFailedCallback = false;
    if (!finished) {
        error = "no answer from the server at " + url;
        return false;
    }
    if (!o.ok) {
        error = o.error.empty() ? "the server refused" : o.error;
        return false;
    }
    out << o.record.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return true;
}

}  // namespace sim
