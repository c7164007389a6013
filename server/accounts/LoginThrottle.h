// Throttling of failed log-ins, counted in the database (so every instance throttles alike) under
// hashed keys: per account and address, per address and per account. A window of a few minutes
// bounds how long an attacker can keep a real player out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/Storage.h"

namespace server {

struct ThrottleLimits {
    std::int64_t windowMs = 5 * 60 * 1000;
    std::int64_t perAccountAndAddress = 10;
    std::int64_t perAddress = 100;
    std::int64_t perAccount = 50;
};

class LoginThrottle {
  public:
    LoginThrottle(Storage& storage, ThrottleLimits limits);

    // True when any of the three counts has reached its limit in the current window.
    bool IsThrottled(std::string_view email, std::string_view address, std::int64_t now);
    void RecordFailure(std::string_view email, std::string_view address, std::int64_t now);
    // A successful log-in forgets the failures of that account from that address.
    void RecordSuccess(std::string_view email, std::string_view address);

  private:
    static std::string Key(std::string_view kind, std::string_view first, std::string_view second);

    Storage& storage_;
    ThrottleLimits limits_;
};

}  // namespace server
