/*
 * Limits log-in attempts by counts kept in Storage under hashed keys. Admit adds the attempt to
 * three counts in turn and undoes its own additions when one is past its limit; Succeeded settles
 * the counts after a right password. Both must build the keys from the same kinds and the same
 * argument order, or they would touch different counts.
 */
#include "accounts/LoginThrottle.h"

#include <sodium.h>

#include <iterator>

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

bool LoginThrottle::Admit(std::string_view email, std::string_view address, std::int64_t now) {
    const std::string keys[] = {Key("pair", email, address), Key("address", address, ""),
                                Key("account", email, "")};
    const std::int64_t limits[] = {limits_.perAccountAndAddress, limits_.perAddress, limits_.perAccount};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        // The count returned is compared with a strict greater-than: with a limit of 10, a count
        // of 10 is admitted and 11 is refused.
        if (storage_.AddFailure(keys[i], now, limits_.windowMs) > limits[i]) {
            // Runs up to and including i, since the count that went past its limit was raised too;
            // later keys were not reached.
            for (std::size_t k = 0; k <= i; ++k) {
                storage_.RemoveFailure(keys[k], now, limits_.windowMs);
            }
            return false;
        }
    }
    return true;
}

void LoginThrottle::Succeeded(std::string_view email, std::string_view address, std::int64_t now) {
    storage_.ClearFailures(Key("pair", email, address));
    storage_.RemoveFailure(Key("address", address, ""), now, limits_.windowMs);
    storage_.RemoveFailure(Key("account", email, ""), now, limits_.windowMs);
}

}  // namespace server
