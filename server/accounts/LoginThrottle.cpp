#include "accounts/LoginThrottle.h"

#include <sodium.h>

#include "text/Hex.h"

namespace server {

LoginThrottle::LoginThrottle(Storage& storage, ThrottleLimits limits) : storage_(storage), limits_(limits) {}

std::string LoginThrottle::Key(std::string_view kind, std::string_view first, std::string_view second) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
    for (std::string_view part : {kind, first, second}) {
        // Each part with its length, so that no two different triples hash alike.
        auto length = static_cast<unsigned long long>(part.size());
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&length), sizeof length);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part.data()), part.size());
    }
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash_final(&state, digest, sizeof digest);
    return Hex::Encode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

bool LoginThrottle::IsThrottled(std::string_view email, std::string_view address, std::int64_t now) {
    return storage_.CountFailures(Key("pair", email, address), now, limits_.windowMs) >=
               limits_.perAccountAndAddress ||
           storage_.CountFailures(Key("address", address, ""), now, limits_.windowMs) >= limits_.perAddress ||
           storage_.CountFailures(Key("account", email, ""), now, limits_.windowMs) >= limits_.perAccount;
}

void LoginThrottle::RecordFailure(std::string_view email, std::string_view address, std::int64_t now) {
    storage_.AddFailure(Key("pair", email, address), now, limits_.windowMs);
    storage_.AddFailure(Key("address", address, ""), now, limits_.windowMs);
    storage_.AddFailure(Key("account", email, ""), now, limits_.windowMs);
}

void LoginThrottle::RecordSuccess(std::string_view email, std::string_view address) {
    storage_.ClearFailures(Key("pair", email, address));
}

}  // namespace server
