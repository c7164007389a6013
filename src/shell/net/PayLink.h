#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// The address of the server's pay page for one shop entry: the server base address, the pay
// path and the user, entry and payment option, each URL-encoded. It never carries the token:
// the address is opened in a browser, logged and kept in its history.
class PayLink {
  public:
    static std::string Build(std::string_view urlHost, std::string_view userID, std::int64_t goodsid,
                             std::string_view payment);
};

}  // namespace shell
