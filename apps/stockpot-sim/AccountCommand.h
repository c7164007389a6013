#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace sim {

class SimArgs;

// Support exchanges with a game server over the shell's own client:
//   account --server URL register|login|upload|topups|delete --email E [--data-dir D]
// The password is read from standard input (its first line), never from the arguments. The
// record the server answered is printed as JSON, its token left out; a refusal fails with the
// server's message. register and login keep the account (and, for login, the server's saved
// data) in the data folder as the game would; upload sends that folder's saved data; topups
// credits what arrives to the folder's saved game as the game would (pending gems with the
// top-up stamp advanced), so a second run credits nothing.
class AccountCommand {
  public:
    static bool Run(const SimArgs& args, std::istream& in, std::ostream& out, std::string& error);
};

}  // namespace sim
