#pragma once

#include <string_view>

// Fixed names and values of the player data model: the engine preference keys it caches into,
// the names of its two protected entries, and the entries it keeps inside the player's store.
namespace shell::model {

// The cached identity: user id and e-mail in the preference store, token and password in the
// protected credential storage.
inline constexpr std::string_view kUserIdKey = "portico.userid";
inline constexpr std::string_view kEmailKey = "portico.email";
inline constexpr std::string_view kTokenName = "token";
inline constexpr std::string_view kPasswordName = "password";
// Where an older installation kept token and password in the clear; moved once, then deleted.
inline constexpr std::string_view kLegacyTokenKey = "portico.token";
inline constexpr std::string_view kLegacyPasswordKey = "portico.passwd";

// The cached configuration.
inline constexpr std::string_view kAddressKey = "portico.config.address";
inline constexpr std::string_view kEnterpriseEmailKey = "portico.config.email";
inline constexpr std::string_view kCompanyKey = "portico.config.company";
inline constexpr std::string_view kPrivacyPolicyKey = "portico.config.privacypolicy";
inline constexpr std::string_view kTermsOfUseKey = "portico.config.termsofuse";
inline constexpr std::string_view kRefundPolicyKey = "portico.config.refundpolicy";
inline constexpr std::string_view kPaymentKey = "portico.config.payment";
inline constexpr std::string_view kRatingKey = "portico.config.rating";
inline constexpr std::string_view kShopListKey = "portico.shoplist";
// The rate-us flag of GameModel: set once the player has rated or declined.
inline constexpr std::string_view kRateUsKey = "portico.rateus";

// Whose saved data the local copy is (a user id; empty for a player without an account), and
// the digest of the last text known to equal the server's copy.
inline constexpr std::string_view kStoreOwnerKey = "portico.store.owner";
inline constexpr std::string_view kStoreSyncedKey = "portico.store.synced";
// The digest of the last text sent to the server, whether or not its answer came: a server copy
// with this digest is this device's own upload (the page closed, or the connection dropped,
// before the answer arrived).
inline constexpr std::string_view kStoreSentKey = "portico.store.sent";
// The store that a log-in replaced (or the server copy that the player chose not to take).
inline constexpr std::string_view kStoreBackupKey = "portico.store.backup";
// The saved games kept aside on this device, one entry each: this prefix and a slot number.
inline constexpr std::string_view kBackupKeyPrefix = "portico.store.backups.";
// What a backup was kept aside for, as the list of earlier saved games shows it.
inline constexpr std::string_view kWhyReplacedAtLogIn = "Replaced by the account's game at log-in";
inline constexpr std::string_view kWhyNotChosen = "The account's game not chosen at log-in";
inline constexpr std::string_view kWhyRestore = "Replaced by a restored game";
inline constexpr std::string_view kWhyNewAccount = "Played before a new account's new game";

// Inside the player's store: the server's time stamp of the last top-up credited. It travels
// with the diamonds it paid for, in the same written-out text.
inline constexpr std::string_view kTopUpStampEntry = "portico.topups.uptime";

// Top-up queries are sent at most once per this many seconds.
inline constexpr double kShopInfoIntervalSeconds = 10.0;

}  // namespace shell::model
