#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wire {

// Standard Base64 with padding, as the upload's `json` and the log-in's `config` carry saved data.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // Nothing when the text is not exactly one Base64 text (stray characters, bad padding).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace wire
