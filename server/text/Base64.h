#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// Standard Base64 with padding.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // Nothing when the text is not exactly one Base64 text (stray characters, bad padding).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace server
