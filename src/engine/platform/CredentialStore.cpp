/*
 * Keeps named texts in a single encrypted file that is read and rewritten as a whole. Store and
 * Delete decrypt it with Open, edit the JSON object and encrypt it again with Seal, while Read
 * ends at the lookup. Open and Seal both get the key from LoadKey, and only Seal lets it create
 * one. LoadKey and Open tell kinds of failure apart through keyGone_ and leftInPlace_, which the
 * next call resets, so they must be read right after the call. Even the const methods write these
 * members, so threads sharing one object need a lock of their own.
 */
#include "engine/platform/CredentialStore.h"

#include <sodium.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/SmallFile.h"
#include "engine/platform/TextFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// sodium_init returns 0 on the first start, 1 when the library already runs and -1 on failure. The
// static keeps the first answer, so a failure lasts until the process ends.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

CredentialStore::CredentialStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

bool CredentialStore::LoadKey(bool create, std::string& key) const {
    keyGone_ = false;
    const std::filesystem::path path = directory_ / kKeyFileName;
    SmallFile::Result read = SmallFile::Read(path.string(), kKeyLimit);
    // The key must have exactly the length secretbox takes, 32 bytes: a file of 31 bytes falls
    // through to the damaged case and is neither padded nor cut.
    if (read.ok() && read.text.size() == crypto_secretbox_KEYBYTES) {
        ::chmod(path.c_str(), 0600);
        key = std::move(read.text);
        return true;
    }
    sodium_memzero(read.text.data(), read.text.size());
    if (read.status != SmallFile::Status::Missing) {
        // A key that is there but cannot be used is never replaced: the sealed file it opens stays.
        lastError_ = read.ok() ? path.string() + ": the credential key file is damaged" : read.error;
        lastError_ += "; the credentials are kept as they are";
        Log::Instance().Error("credentials: " + lastError_);
        return false;
    }
    // Open comes here, since a new key could not decrypt an old file. keyGone_ lets it tell a
    // missing key from one that exists but cannot be used.
    if (!create) {
        keyGone_ = true;
        lastError_ = "no credential key";
        return false;
    }
    key.assign(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), key.size());
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
    std::string why;
    if (!TextFile::WriteAtomically(path.string(), key, why)) {
        sodium_memzero(key.data(), key.size());
        lastError_ = "the credential key file could not be written: " + why;
        Log::Instance().Error("credentials: " + lastError_);
        return false;
    }
    ::chmod(path.c_str(), 0600);
    return true;
}

bool CredentialStore::Open(std::string& json) const {
    // Set before anything can fail, so that Store can go on from an empty object when Open returns
    // false.
    json = "{}";
    leftInPlace_ = false;
    const std::filesystem::path path = directory_ / kFileName;
    SmallFile::Result sealed = SmallFile::Read(path.string(), SmallFile::kSettingsLimit);
    if (sealed.status == SmallFile::Status::Missing) {
        return true;  // nothing stored yet
    }
    if (!sealed.ok()) {
        // Too large (the reader set it aside and logged it) or unreadable (left where it is).
        lastError_ = sealed.error;
        leftInPlace_ = sealed.status == SmallFile::Status::Unreadable;
        if (leftInPlace_) {
            Log::Instance().Error("credentials: " + lastError_ + "; it is kept as it is");
        }
        return false;
    }
    std::string key;
    if (!LoadKey(false, key) && !keyGone_) {
        leftInPlace_ = true;  // the key is there but unusable: the credentials wait for it
        return false;
    }
    // The file is a 24-byte nonce, a 16-byte tag and the ciphertext, so `head` is 40 and a 42-byte
    // file holds 2 bytes of JSON. The size check below keeps the subtraction from wrapping around
    // on a shorter file.
    const std::size_t head = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (!keyGone_ && sealed.text.size() >= head) {
        std::string plain(sealed.text.size() - head, '\0');
        const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.text.data());
        const auto* box = nonce + crypto_secretbox_NONCEBYTES;
        // The call returns 0 only when the tag matches, so a wrong key or a changed byte ends in
        // the set-aside path. The parse runs with exceptions off and yields a non-object for bad
        // text; callers can therefore treat the result as an object without checking again.
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box,
                                       sealed.text.size() - crypto_secretbox_NONCEBYTES, nonce,
                                       reinterpret_cast<const unsigned char*>(key.data())) == 0 &&
            Json::parse(plain, nullptr, false).is_object()) {
            json = std::move(plain);
            sodium_memzero(key.data(), key.size());
            return true;
        }
    }
    sodium_memzero(key.data(), key.size());
    lastError_ =
        keyGone_ ? "the credential key is gone; the credential file is set aside and the player logs in again"
                 : "the credential file could not be opened; it is set aside";
    Log::Instance().Error("credentials: " + lastError_);
    std::error_code ignored;
    // With the file moved away, the next Open finds nothing stored and reports success. An earlier
    // file of the same .damaged name is replaced.
    std::filesystem::rename(path, directory_ / (std::string(kFileName) + ".damaged"), ignored);
    return false;
}

bool CredentialStore::Seal(const std::string& json) {
    std::string key;
    if (!LoadKey(true, key)) {
        return false;
    }
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + json.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // Every write draws a new nonce, because secretbox loses its protection when two messages
    // share a key and a nonce. It needs no secrecy and is stored in front of the box for Open to
    // find.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(json.data()), json.size(), nonce,
                          reinterpret_cast<const unsigned char*>(key.data()));
    sodium_memzero(key.data(), key.size());
    const std::filesystem::path path = directory_ / kFileName;
    if (!TextFile::WriteAtomically(path.string(), sealed)) {
        lastError_ = "the credential file could not be written";
        return false;
    }
    ::chmod(path.c_str(), 0600);
    return true;
}

bool CredentialStore::Store(std::string_view name, std::string_view value) {
    if (!SodiumReady()) {
        lastError_ = "libsodium could not start";
        return false;
    }
    std::string text;
    // When Open fails without leftInPlace_, `text` is still an empty object and the new entry
    // becomes the first one.
    if (!Open(text) && leftInPlace_) {
        return false;  // sealing now would replace credentials that could not be read
    }
    Json entries = Json::parse(text, nullptr, false);
    entries[std::string(name)] = std::string(value);
    // The replace handler turns bytes that are not valid UTF-8 into U+FFFD, where the default one
    // would throw. Such a value does not read back byte for byte.
    std::string json = entries.dump(-1, ' ', false, Json::error_handler_t::replace);
    const bool ok = Seal(json);
    sodium_memzero(json.data(), json.size());
    sodium_memzero(text.data(), text.size());
    if (ok) {
        lastError_.clear();
    }
    return ok;
}

std::optional<std::string> CredentialStore::Read(std::string_view name) const {
    if (!SodiumReady()) {
        return std::nullopt;
    }
    std::string text;
    if (!Open(text)) {
        return std::nullopt;
    }
    const Json entries = Json::parse(text, nullptr, false);
    sodium_memzero(text.data(), text.size());
    const auto it = entries.find(name);
    if (it == entries.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

bool CredentialStore::Delete(std::string_view name) {
    if (!SodiumReady()) {
        return false;
    }
    std::string text;
    if (!Open(text)) {
        return true;  // the damaged file was set aside: nothing is stored any more
    }
    Json entries = Json::parse(text, nullptr, false);
    sodium_memzero(text.data(), text.size());
    // Erasing by name gives the number of entries removed, so 0 means the name was not stored and
    // the file needs no rewrite.
    if (entries.erase(std::string(name)) == 0) {
        return true;
    }
    return Seal(entries.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
