#pragma once

#include <cstddef>
#include <cstdint>

#include "accounts/LoginThrottle.h"

namespace server {

struct ApiSettings {
    std::int64_t tokenLifetimeMs = 30LL * 24 * 60 * 60 * 1000;
    ThrottleLimits throttle;
    // The pay page completes purchases itself (for testing a shop without a payment provider).
    bool sandboxPayments = false;
    std::size_t savesKept = 10;
};

}  // namespace server
