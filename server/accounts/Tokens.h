#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

struct IssuedToken {
    std::string text;  // sent to the client once: 64 hexadecimal digits (256 random bits)
    std::string hash;  // what is stored
};

// Log-in tokens: random 256-bit values; the server keeps only their BLAKE2b hash.
class Tokens {
  public:
    static IssuedToken Issue();
    // The stored form of a token the client sent; nothing when the text cannot be a token.
    static std::optional<std::string> HashOf(std::string_view text);
    // A random reference (128 bits, hexadecimal), e.g. for one purchase.
    static std::string RandomReference();
};

}  // namespace server
