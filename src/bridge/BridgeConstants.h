#pragma once

#include <cstdint>
#include <string_view>

#include "shell/model/DeviceType.h"

// Fixed values of the bridge between the game and the shell.
namespace bridge::constants {

// The device kind the game reports to the server.
inline constexpr shell::DeviceType kDevice = shell::DeviceType::Android;

// The preference entry that holds the store's written-out text (its local copy).
inline constexpr std::string_view kStoreKey = "portico.store";

// Inside the player's store: diamonds bought before the game scene ran, not yet paid.
inline constexpr std::string_view kPendingGemsEntry = "portico.gems.pending";
// Inside the player's store: cash bought (the server's coins) before the game scene ran, not yet
// paid.
inline constexpr std::string_view kPendingCoinsEntry = "portico.coins.pending";
// Inside the player's store: the ids of packs bought before the game scene ran, not yet granted,
// separated by commas.
inline constexpr std::string_view kPendingPacksEntry = "portico.packs.pending";

// The empty scene that stands for one frame between the game scene and its restart.
inline constexpr std::string_view kRestartSceneName = "restart";

// The policy pages under the policy base address, used when the server's configuration gives
// no link of its own.
inline constexpr std::string_view kTermsPath = "/terms";
inline constexpr std::string_view kPrivacyPath = "/privacy";
inline constexpr std::string_view kRefundPath = "/refund";

}  // namespace bridge::constants
