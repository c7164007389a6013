/*
 * Maps result codes and failure kinds to fixed sentences. ForFailure takes the outcome of a whole
 * exchange and leaves success and refusals to ForCode, which knows the server's codes. The
 * sentences are string literals, so the returned views stay valid for the whole run. The two
 * arrays list the inputs of the switches and have to be kept in step with them by hand.
 */
#include "shell/net/ServerMessages.h"

#include <wire/Wire.h>

#include "engine/platform/Utf8.h"

namespace shell {

namespace {

// The length is part of the type Failures() returns, so a new kind changes the 7 here, there and
// in the header. A length raised without a new entry would add a zero element, which reads as a
// second NetFailure::None.
constexpr std::array<NetFailure, 7> kFailures{
    NetFailure::None,      NetFailure::NoServer, NetFailure::NoConnection, NetFailure::TimedOut,
    NetFailure::BadAnswer, NetFailure::Refused,  NetFailure::NotSent};
// Holds one entry for each case in ForCode; a code added to one belongs in the other too.
constexpr std::array<int, 9> kCodes{wire::kSuccess,  wire::kBadRequest,  wire::kBadCredentials,
                                    wire::kBadToken, wire::kEmailTaken,  wire::kThrottled,
                                    wire::kTooLarge, wire::kServerError, wire::kNotFound};

}  // namespace

std::string_view ServerMessages::ForCode(int code) {
    switch (code) {
        case wire::kSuccess:
            return "Done.";
        case wire::kBadRequest:
            return "The game server could not read this request. Please check what you entered and try "
                   "again.";
        case wire::kBadCredentials:
            return "The e-mail address or the password is wrong.";
        case wire::kBadToken:
            // Taken from SessionTaken() so that a refused token reads the same whichever way the
            // sentence is asked for.
            return SessionTaken();
        case wire::kEmailTaken:
            return "An account with this e-mail address exists already. Please log in instead.";
        case wire::kThrottled:
            return "Too many attempts to log in. Please wait a few minutes and try again.";
        case wire::kTooLarge:
            return "The saved game is too large for the game server. It stays saved on this device.";
        case wire::kServerError:
            return "The game server had a problem. Please try again later.";
        case wire::kNotFound:
            return "The game server does not offer this. Please update the game.";
        // Takes any number without a case of its own, so the caller gets a sentence whatever the
        // server sends.
        default:
            return "The game server refused this request. Please try again later.";
    }
}

std::string_view ServerMessages::ForFailure(NetFailure failure, int code) {
    // There is no default case, which lets a compiler with switch warnings point out a kind that
    // was added but not handled.
    switch (failure) {
        case NetFailure::None:
            return ForCode(wire::kSuccess);
        case NetFailure::NoServer:
            return "No game server is set up. You can keep playing; your game is saved on this device.";
        case NetFailure::NoConnection:
            return "The game server cannot be reached. Please check your connection and try again.";
        case NetFailure::TimedOut:
            return "The game server did not answer in time. Please try again.";
        case NetFailure::BadAnswer:
            return "The game server sent an answer this game cannot read. Please try again later.";
        case NetFailure::Refused:
            // The only kind for which `code` is looked at; the others ignore it.
            return ForCode(code);
        case NetFailure::NotSent:
            return "Nothing was sent to the game server. Your game is saved on this device.";
    }
    // Reached only by a value outside the enum, since every listed kind returns above. Without it
    // the function could end without a result.
    return ForCode(-1);
}

std::string_view ServerMessages::OfflineNotice() {
    return "No connection to the game server. You can keep playing; your game is saved on this device and "
           "sent when the connection is back.";
}

std::string_view ServerMessages::OfflineMark() {
    return "Offline";
}

std::string_view ServerMessages::SessionTaken() {
    return "This account was signed in on another device.";
}

std::string_view ServerMessages::SignInAgainQuestion() {
    return "This account was signed in on another device. Your game is saved on this device. Sign in again "
           "here?";
}

std::string_view ServerMessages::SessionMark() {
    return "Sign in";
}

// The tests run in order and the first that fails picks the sentence, so an empty password is
// asked for instead of being called too short. Both limits are inclusive. The numbers in the two
// length sentences are typed out, so a change of the wire constants has to be repeated there.
std::optional<std::string_view> ServerMessages::CheckPassword(std::string_view password) {
    if (password.empty()) {
        return "Please enter a password.";
    }
    if (password.size() < wire::kMinPasswordBytes) {
        return "The password must have at least 8 characters.";
    }
    if (password.size() > wire::kMaxPasswordBytes) {
        return "The password must have at most 256 characters.";
    }
    if (!engine::Utf8::Valid(password)) {
        return "The password holds characters that cannot be sent. Please type it again.";
    }
    return std::nullopt;
}

const std::array<NetFailure, 7>& ServerMessages::Failures() {
    return kFailures;
}

const std::array<int, 9>& ServerMessages::Codes() {
    return kCodes;
}

}  // namespace shell
