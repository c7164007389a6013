#pragma once

#include <string_view>

// Fixed values of the server client.
namespace shell::net {

// Log-in and registration bound their request to this many seconds; every exchange gives up
// waiting for an answer after kWaitLimitSeconds.
inline constexpr double kRequestTimeoutSeconds = 15.0;
inline constexpr double kWaitLimitSeconds = 20.0;

// The code log-in reports to its error callback when no readable answer came (transport
// failure, time-out, an answer that is not JSON): not a refusal of the credentials.
inline constexpr int kNoAnswerCode = -2;

// The lead of the tip shown when an exchange got no answer, and the separator before the raw
// answer text.
inline constexpr std::string_view kTipLead = "The game server could not be reached. ";
inline constexpr std::string_view kTipSeparator = " | ";
inline constexpr std::string_view kOfflineText = "no game server is set up; the game plays offline";

inline constexpr std::string_view kLogNoIdentity = "server: no account on this device; nothing was sent";
inline constexpr std::string_view kLogOffline = "server: no server address is set; nothing was sent";

}  // namespace shell::net
