#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The protected credential storage: named secret texts, encrypted at rest and readable only by
// the user. The entries live in one file, `credentials.bin` (libsodium secretbox: a random nonce
// then the sealed JSON object of name to text), whose key is a separate file, `credentials.key`,
// of mode 0600. Both are replaced atomically. Neither the key nor a secret is ever logged.
//
// A sealed file that does not open with the key (damaged, or its key gone) is set aside as
// `credentials.bin.damaged` and the store starts empty: the player logs in again. A key file
// that is there but cannot be read or is damaged is an error, not a missing key: it is logged,
// never replaced, and the sealed file is kept for it. Both files are read with a bound on size.
class CredentialStore {
  public:
    static constexpr const char* kFileName = "credentials.bin";
    static constexpr const char* kKeyFileName = "credentials.key";

    explicit CredentialStore(std::filesystem::path directory);

    bool Store(std::string_view name, std::string_view value);
    std::optional<std::string> Read(std::string_view name) const;
    bool Delete(std::string_view name);

    const std::string& LastError() const { return lastError_; }

  private:
    static constexpr std::size_t kKeyLimit = 1024;

    // The key; false with the reason when there is none. Only a missing key is made anew, and
    // only when `create` holds.
    bool LoadKey(bool create, std::string& key) const;
    // The entries as a JSON object text; false when the file exists but cannot be opened.
    bool Open(std::string& json) const;
    bool Seal(const std::string& json);

    std::filesystem::path directory_;
    mutable std::string lastError_;
    mutable bool keyGone_ = false;      // the last LoadKey found no key file at all
    mutable bool leftInPlace_ = false;  // the last Open could not read a sealed file it left there
};

}  // namespace engine
