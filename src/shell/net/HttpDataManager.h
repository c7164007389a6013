#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "shell/net/NetConstants.h"
#include "shell/net/ServerRecords.h"
#include "shell/net/ServerResult.h"
#include "shell/net/UrlEncoding.h"

namespace wire {
struct Exchange;
}

namespace shell {

class DataMgrBase;
class HttpClient;
class HttpRequest;

// The shell's only client of the game server. Each exchange is one form-encoded request to
// UrlHost followed by its path, on one libcurl multi handle owned here (connections and TLS
// sessions are reused), run as a routine of this object: started at once, polled once per
// frame, never blocking the frame. Every exchange's callback gets one ServerResult, success or
// failure, on the main thread. Nothing here shows anything: callers tell the player, with the
// sentences of ServerMessages.
//
// Offline is a state, not an error. The first failure of an automatic exchange (upload, top-up
// query, shop list, configuration) to reach the server makes the client offline and raises
// OnOfflineChange(true); from then on automatic exchanges are answered NotSent at once, and the
// client asks the server's health now and then, backing off from kFirstRetrySeconds to
// kLongestRetrySeconds. The first exchange the server answers, a health check or one the player
// asked for, makes it online again and raises OnOfflineChange(false).
//
// No line this class logs holds a password, a token or saved data.
class HttpDataManager : public engine::Behaviour {
  public:
    static inline std::string UrlHost;
    static inline std::string CustomDevice;
    static inline bool IsSaveFailedCallback = false;

    // The one instance, made on first use in a scene of its own that outlives scene changes.
    static HttpDataManager& instance();
    static bool Exists() { return instance_ != nullptr; }

    HttpDataManager();
    ~HttpDataManager() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const std::string& Device() const { return device; }
    bool IsShowShop() const;

    // Automatic exchanges. Without an identity nothing is sent and the callback gets NotSent.
    void SetData(const std::string& userID, const std::string& token, const std::string& json,
                 ServerReply<putconfig_Json> cb);
    // `uptime`: the server's time stamp of the last top-up credited (0 before the first).
    void GetShopInfo(const std::string& userID, const std::string& token, std::int64_t uptime,
                     ServerReply<getcoin_Json> cb);
    void GetShopList(const std::string& userID, const std::string& token, ServerReply<listcoin_Json> cb);
    void GetConfigInfo(ServerReply<getconfig_Json> cb);

    // Exchanges the player asked for: sent even while offline. A log-in's saved data arrives
    // decoded in `config` (empty, with `configRefused` set, when it could not be read).
    void UserLogin(const std::string& email, const std::string& passwd, ServerReply<login_Json> cb);
    void UserRegister(const std::string& email, const std::string& passwd, ServerReply<register_Json> cb);
    void DeleteAccount(const std::string& email, const std::string& passwd, const std::string& token,
                       ServerReply<UtilConfig_Json> cb);
    // The account's earlier uploads, newest first.
    void GetSaves(const std::string& userID, const std::string& token, ServerReply<listsave_Json> cb);

    // Hands the local store to the player data model.
    void SetDataMgr(DataMgrBase& dataMgr);
    std::string GetCloudText() const { return {}; }
    void DeleteSave() {}
    void CloudLoadGame() {}

    // Exchanges in flight (health checks included).
    int Pending() const { return pending_; }
    // Whether the server could not be reached by the last exchange that tried.
    bool Offline() const { return offline_; }
    // Raised with true when the client goes offline and with false when it is back.
    engine::Event<bool> OnOfflineChange;
    // Seconds of game time until the next health check while offline.
    double RetryDelay() const { return retryDelay_; }

    std::string device;
    double waitLimitSeconds = net::kWaitLimitSeconds;
    double requestTimeoutSeconds = net::kRequestTimeoutSeconds;

  private:
    // How a finished request is read into its record; false when the text is not that record.
    using Reader = std::function<bool(const std::string& text)>;
    using Finished = std::function<void(NetFailure failure, int code, const std::string& detail)>;

    // Starts one exchange; `values` are the form values in the exchange's field order.
    // `automatic` exchanges are held back while offline.
    void Send(const wire::Exchange& exchange, std::vector<std::string> values, bool ownTimeout,
              bool automatic, Reader read, std::function<int()> code, Finished done);
    template <class Record>
    void Exchange(const wire::Exchange& exchange, std::vector<std::string> values, bool ownTimeout,
                  bool automatic, ServerReply<Record> cb,
                  std::function<void(ServerResult<Record>&)> adjust = {});
    engine::Routine Run(std::unique_ptr<HttpRequest> request, bool automatic, Reader read,
                        std::function<int()> code, Finished done);
    void SetOffline(bool offline);
    void CheckHealth();

    std::unique_ptr<HttpClient> client_;
    int pending_ = 0;
    bool offline_ = false;
    bool checking_ = false;
    double retryDelay_ = net::kFirstRetrySeconds;
    double retryAt_ = 0.0;
    static inline HttpDataManager* instance_ = nullptr;
};

}  // namespace shell
