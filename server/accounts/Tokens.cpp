/*
 * Makes random tokens and the hashes they are looked up by. Issue hashes the raw bytes and hands
 * out their hexadecimal text, so HashOf has to decode a client's text back to bytes before
 * hashing, or the two hashes would differ.
 */
#include "accounts/Tokens.h"

#include <sodium.h>

#include "text/Hex.h"

namespace server {

namespace {

constexpr std::size_t kTokenBytes = 32;

std::string HashBytes(std::string_view bytes) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size(), nullptr, 0);
    return Hex::Encode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

}  // namespace

IssuedToken Tokens::Issue() {
    std::string bytes(kTokenBytes, '\0');
    randombytes_buf(bytes.data(), bytes.size());
    IssuedToken token{Hex::Encode(bytes), HashBytes(bytes)};
    sodium_memzero(bytes.data(), bytes.size());
    return token;
}

std::optional<std::string> Tokens::HashOf(std::string_view text) {
    // Two digits per byte, so 64 characters; other lengths are refused before decoding.
    if (text.size() != kTokenBytes * 2) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = Hex::Decode(text);
    if (!bytes) {
        return std::nullopt;
    }
    return HashBytes(*bytes);
}

std::string Tokens::RandomReference() {
    std::string bytes(16, '\0');
    randombytes_buf(bytes.data(), bytes.size());
    return Hex::Encode(bytes);
}

}  // namespace server
