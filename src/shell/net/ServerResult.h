#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/net/ServerMessages.h"
#include "shell/net/ServerRecords.h"

namespace shell {

// What became of one exchange with the game server; the one shape every exchange's callback
// receives. `record` is the server's answer when one was read (its members keep their defaults
// otherwise); `detail` is for the log only and never shown.
template <class Record>
struct ServerResult {
    NetFailure failure = NetFailure::None;
    int code = kNoCode;  // the server's result code when an answer was read
    Record record{};
    std::string detail;

    bool ok() const { return failure == NetFailure::None; }
    // Whether the server itself answered (successfully or with a refusal).
    bool answered() const { return failure == NetFailure::None || failure == NetFailure::Refused; }
    // The sentence to show the player.
    std::string_view Message() const { return ServerMessages::ForFailure(failure, code); }
};

template <class Record>
using ServerReply = std::function<void(const ServerResult<Record>&)>;

}  // namespace shell
