/*
 * Wraps libsodium's padded standard Base64 in strings sized before each call.
 */
#include "shell/net/Base64.h"

#include <sodium.h>

namespace shell {

std::string Base64::Encode(std::string_view bytes) {
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), variant);
    // The encoded length counts that zero: 3 bytes become 4 characters, so 5 are allocated and 4
    // are kept.
    out.pop_back();  // the terminating zero that libsodium writes
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // Room for at least the largest result: 8 characters hold at most 6 bytes, and 9 are reserved.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium reports success even when it stopped early, so the end must
    // be compared to refuse trailing characters.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                          nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

}  // namespace shell
