/*
 * Wraps libsodium's Base64 functions, sizing each buffer beforehand and cutting it to the real
 * length afterwards.
 */
#include "wire/Base64.h"

#include <sodium.h>

namespace wire {

std::string Base64::Encode(std::string_view bytes) {
    constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
    // The length includes the terminating zero: 3 bytes need 4 characters and so 5 places.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), kVariant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), kVariant);
    text.resize(text.size() - 1);  // the terminating zero
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // The 3 extra bytes cover what the division drops: 7 characters give room for 6.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium can succeed although it stopped early at a stray character,
    // so end must also be the end of the text. No characters are set to be ignored, so a line
    // break stops it too.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace wire
