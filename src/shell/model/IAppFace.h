#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace wire {
struct shopdetail;
}  // namespace wire

namespace shell {

using wire::shopdetail;

// What the shell asks of the game around it: start-up, its screens, the policy pages, and the
// hand-over of bought coins and gems. The game's bridge implements it.
class IAppFace {
  public:
    virtual ~IAppFace() = default;

    virtual void Init(std::function<void()> cb) = 0;
    virtual void OpenUILoading() = 0;
    virtual void OpenUIMain() = 0;
    virtual void OpenUIAccount(std::function<void()> isLoginAction) = 0;
    virtual void OpenUIPay(const shopdetail& shopDetail) = 0;
    virtual void OpenUIExit() = 0;
    virtual void OpenUITip(const std::string& msg) = 0;
    virtual void GetShopInfo() = 0;
    virtual void TopUpCoinAndGem(std::int32_t coin, std::int32_t gem) = 0;
    virtual void UserProtocolOnclick() = 0;
    virtual void PrivacyPolicyOnclick() = 0;
    virtual void RefundPolicyOnclick() = 0;
    // The player's balances: the game's cash (held to the 32-bit range) and diamonds.
    virtual std::int32_t GetCoin() = 0;
    virtual std::int32_t GetGem() = 0;
    // The cash balance as the game writes it ("12.5K"); empty when there is none to show.
    virtual std::string CashText() { return {}; }
};

}  // namespace shell
