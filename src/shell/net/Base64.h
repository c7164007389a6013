#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Standard Base64 (with padding) of bytes, as the server's upload and log-in answers carry it.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // The decoded bytes, or nothing when `text` is not standard Base64.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace shell
