#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace shell {

// Why an exchange with the game server did not succeed.
enum class NetFailure {
    None,          // it succeeded
    NoServer,      // no server address is set: the game plays offline
    NoConnection,  // the server could not be reached (refused, unknown host, broken TLS, hung up)
    TimedOut,      // no answer within the exchange's time limit
    BadAnswer,     // an answer came that is not one of the server's records
    Refused,       // the server answered with a code other than success
    NotSent,       // held back on this device (offline, or the session was taken over)
};

// Every sentence a player can see about the game server or the connection to it, in one table:
// a result code or a failure kind goes in, a full sentence comes out. No text of the server's
// own answer, and no transport error text, is ever shown; those go to the log only.
class ServerMessages {
  public:
    // The sentence for a result code of the server; a code this client does not know gets a
    // general sentence.
    static std::string_view ForCode(int code);
    // The sentence for a failure; Refused gives ForCode(code).
    static std::string_view ForFailure(NetFailure failure, int code = 0);

    // The one notice when automatic exchanges start failing.
    static std::string_view OfflineNotice();
    // The short mark shown while the server cannot be reached.
    static std::string_view OfflineMark();
    // Told when the server refuses this device's token because the account signed in elsewhere.
    static std::string_view SessionTaken();
    // The question that offers to sign in again, and the short mark shown until then.
    static std::string_view SignInAgainQuestion();
    static std::string_view SessionMark();

    // The password rule the server applies, checked here first: nothing when `password` meets
    // it, otherwise the sentence that says what is wrong.
    static std::optional<std::string_view> CheckPassword(std::string_view password);

    // Every failure kind and every result code the wire defines, for walking the table.
    static const std::array<NetFailure, 7>& Failures();
    static const std::array<int, 9>& Codes();
};

}  // namespace shell
