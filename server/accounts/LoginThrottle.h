// Throttling of log-in attempts, counted in the database (so every instance throttles alike) under
// hashed keys: per account and address, per address and per account. A window of a few minutes
// bounds how long an attacker can keep a real player out.
//
// An attempt is counted before its password is checked, one atomic increment per key, so that
// attempts running at the same time cannot all pass a limit they see unreached: of any number of
// parallel attempts on one key, at most the limit are checked. Counting stops at the first key
// past its limit; that attempt is refused without a check and its counts are taken back, so a
// refused attempt costs nothing and an address that is refused for one account adds nothing to
// that account's own count. A right password keeps nothing counted: the account-and-address count
// starts again at zero and the attempt is taken back from the other two, so a player's own
// log-ins never lock them out.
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

    // Counts an attempt on this account from this address; false (with nothing left counted)
    // when one of the counts is past its limit, and the password must then not be checked.
    bool Admit(std::string_view email, std::string_view address, std::int64_t now);
    // The admitted attempt had the right password.
    void Succeeded(std::string_view email, std::string_view address, std::int64_t now);

  private:
    static std::string Key(std::string_view kind, std::string_view first, std::string_view second);

    Storage& storage_;
    ThrottleLimits limits_;
};

}  // namespace server
