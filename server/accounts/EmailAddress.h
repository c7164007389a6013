#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// E-mail addresses as accounts are keyed: plain ASCII addresses, local part and domain checked,
// lower-cased so that one mailbox has one account however it is typed.
class EmailAddress {
  public:
    static constexpr std::size_t kMaxLength = 254;

    // The normalised address, or nothing when the text is not a usable address.
    static std::optional<std::string> Normalise(std::string_view text);
};

}  // namespace server
