#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Written-out store texts compared by content, not by bytes: two texts that hold the same
// entries have the same canonical form and digest, however a server re-wrote them.
class StoreText {
  public:
    // The canonical form of a store text, or nothing when it is not a JSON object of string to
    // string.
    static std::optional<std::string> Canonical(std::string_view text);
    // A short hex digest of a text (BLAKE2b through libsodium).
    static std::string Digest(std::string_view text);
    // Whether a store text holds no entries.
    static bool Empty(std::string_view canonical) { return canonical == "{}"; }
};

}  // namespace shell
