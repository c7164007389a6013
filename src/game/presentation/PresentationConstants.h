#pragma once

#include <string_view>

// Fixed numbers and names of the shared screens and effects: coins, cash pop-ups, the notice
// box, sound and settings, and the rating prompt.
namespace game::presentation {

// Depth of a coin's first path point: 0 keeps the flight in the screen plane, which is all a 2D
// scene draws; the arc comes from interpolating directions about the scene's origin.
inline constexpr float kCoinDepth = 0.0f;

// A coin counts as at a path point once closer than this (virtual pixels): well under the size
// of a coin, so the turn towards the next point does not show.
inline constexpr float kCoinArrivalDistance = 5.0f;

// What a coin holds between two flights: no cash, heading for the first point, not flying.
inline constexpr double kCoinStartCash = 0.0;
inline constexpr int kCoinStartNode = 0;
inline constexpr bool kCoinStartMovement = false;

// A cash pop-up goes back to the pool once its remaining time is no longer above this: its whole
// animation has played.
inline constexpr float kJumpCashEndTime = 0.0f;

// Length of the cash pop-up's rise-and-fade clip, and the toast's show clip (seconds).
inline constexpr float kJumpCashClipLength = 1.0f;
inline constexpr float kToastClipLength = 2.5f;
inline constexpr std::string_view kJumpCashClip = "jump_cash";
inline constexpr std::string_view kToastClip = "toast_show";

// Volume of the effects in the sound list.
inline constexpr float kEffectVolume = 1.0f;
inline constexpr float kCoinVolume = 0.6f;  // many coins land close together

// The coin shower: coins per payout, the half-width of the square they start from (virtual
// pixels), the seconds between two coins and their speed (fraction of the way per second).
inline constexpr int kCoinCount = 10;
inline constexpr float kCoinRadius = 60.0f;
inline constexpr float kCoinInterval = 0.05f;
inline constexpr float kCoinSpeed = 6.0f;

// The store page the rate button opens: $STOCKPOT_STORE_URL when set, else the configuration's
// general.storeUrl.
inline constexpr const char* kStoreUrlVariable = "STOCKPOT_STORE_URL";

// Analytics texts of the rating prompt.
inline constexpr std::string_view kRateActionRate = "rate";
inline constexpr std::string_view kRateActionClose = "close";

// --- Adverts ----------------------------------------------------------------------------------

// The advert records are kept in the player's store under the saved game's key and this suffix.
inline constexpr std::string_view kAdStoreSuffix = ".adverts";
// The advert overlay goes in front of every other panel.
inline constexpr int kFrontSibling = 1 << 30;
// The reward buttons' status lines are redrawn once a second.
inline constexpr double kAdRefreshSeconds = 1.0;
// Analytics texts of the advert.
inline constexpr std::string_view kAdsType = "rewarded";
inline constexpr std::string_view kAdsPosition = "advert";
inline constexpr std::string_view kAdsActionShow = "show";
inline constexpr std::string_view kAdsStatusStarted = "started";

}  // namespace game::presentation
