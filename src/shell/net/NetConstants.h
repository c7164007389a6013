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

// While offline the server's health is asked after kFirstRetrySeconds, then after twice as
// long each time it still cannot be reached, up to kLongestRetrySeconds.
inline constexpr double kFirstRetrySeconds = 2.0;
inline constexpr double kLongestRetrySeconds = 60.0;
// A health check is a small answer: it waits no longer than this.
inline constexpr double kHealthTimeoutSeconds = 5.0;

inline constexpr std::string_view kLogNoIdentity = "server: no account on this device; nothing was sent";
inline constexpr std::string_view kLogOffline = "server: no server address is set; nothing was sent";

}  // namespace shell::net
