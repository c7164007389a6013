#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// Lower-case hexadecimal text of bytes.
class Hex {
  public:
    static std::string Encode(std::string_view bytes);
    // Nothing unless the text is an even number of hexadecimal digits.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace server
