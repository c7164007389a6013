#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "shell/net/NetConstants.h"
#include "shell/net/ServerRecords.h"
#include "shell/net/UrlEncoding.h"

namespace wire {
struct Exchange;
}

namespace shell {

class DataMgrBase;
class HttpRequest;

// The shell's only client of the game server. Each exchange is one form-encoded request to
// UrlHost followed by its path, run as a routine of this object: started at once, polled once
// per frame, never blocking the frame. Results reach the caller through callbacks on the main
// thread; an exchange that gets no answer shows a tip through the facade and logs a line.
//
// No line this class logs holds a password, a token or saved data.
class HttpDataManager : public engine::Behaviour {
  public:
    // Why an exchange failed.
    enum class Failure {
        Refused,   // the server answered with a code other than success
        NoAnswer,  // transport failure, time-out, or an answer that is not a JSON object
    };

    static inline std::string UrlHost;
    static inline std::string CustomDevice;
    static inline bool IsSaveFailedCallback = false;

    // The one instance, made on first use in a scene of its own that outlives scene changes.
    static HttpDataManager& instance();
    static bool Exists() { return instance_ != nullptr; }

    void Awake() override;
    void OnDestroy() override;

    const std::string& Device() const { return device; }
    bool IsShowShop() const;

    // Upload: `cb(true)` on success; `cb(false)` after a failure only when IsSaveFailedCallback
    // is set.
    void SetData(const std::string& userID, const std::string& token, const std::string& json,
                 std::function<void(bool)> cb);
    // `errcb` gets the server's code, or net::kNoAnswerCode when no answer came.
    void UserLogin(const std::string& email, const std::string& passwd,
                   std::function<void(const login_Json&)> cb,
                   std::function<void(int code, const std::string& msg)> errcb);
    // `errcb` gets the server's message, or the transport's error text when no answer came.
    void UserRegister(const std::string& email, const std::string& passwd,
                      std::function<void(const register_Json&)> cb,
                      std::function<void(const std::string&)> errcb);
    // `uptime`: the server's time stamp of the last top-up credited (0 before the first).
    void GetShopInfo(const std::string& userID, const std::string& token, std::int64_t uptime,
                     std::function<void(const getcoin_Json&)> cb, std::function<void(Failure)> errcb = {});
    void GetShopList(const std::string& userID, const std::string& token,
                     std::function<void(const std::vector<shopdetail>&)> cb);
    void GetConfigInfo(std::function<void(const getconfig_Json&)> cb,
                       std::function<void(Failure)> errcb = {});
    void DeleteAccount(const std::string& email, const std::string& passwd, const std::string& token,
                       std::function<void()> cb, std::function<void(const std::string&)> errcb = {});
    // The account's earlier uploads, newest first; `errcb` when refused or unanswered.
    void GetSaves(const std::string& userID, const std::string& token,
                  std::function<void(const std::vector<savedetail>&)> cb,
                  std::function<void(Failure)> errcb = {});

    // Hands the local store to the player data model.
    void SetDataMgr(DataMgrBase& dataMgr);
    std::string GetCloudText() const { return {}; }
    void DeleteSave() {}
    void CloudLoadGame() {}

    // Exchanges in flight.
    int Pending() const { return pending_; }

    std::string device;
    double waitLimitSeconds = net::kWaitLimitSeconds;
    double requestTimeoutSeconds = net::kRequestTimeoutSeconds;

  private:
    using Done = std::function<void(const HttpRequest&)>;

    // Starts one exchange; `fields` are the form values in the exchange's field order.
    void Send(const wire::Exchange& exchange, std::vector<std::string> values, bool ownTimeout, Done done);
    engine::Routine Run(std::unique_ptr<HttpRequest> request, Done done);
    void ShowTip(const HttpRequest& request) const;

    int pending_ = 0;
    static inline HttpDataManager* instance_ = nullptr;
};

}  // namespace shell
