/*
 * Normalises a store text by a round trip through a fresh preferences model, and hashes texts byte
 * for byte, so digests compare content only when taken of canonical forms.
 */
#include "shell/model/StoreText.h"

#include <sodium.h>

#include "store/PlayerPrefsMgr.h"

namespace shell {

std::optional<std::string> StoreText::Canonical(std::string_view text) {
    PlayerPrefsMgr model;
    if (!model.DeSerializeData(std::string(text))) {
        return std::nullopt;
    }
    return model.SerializeData();
}

std::string StoreText::Digest(std::string_view text) {
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    // Two digits per byte and a terminating zero: 16 hash bytes fill 33 chars.
    char hex[sizeof hash * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

}  // namespace shell
