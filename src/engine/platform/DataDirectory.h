#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps what must outlive the process (the preference store, the credential file).
//
// The directory is, in this order: $STOCKPOT_DATA_DIR when set and non-empty; else
// $XDG_DATA_HOME/stockpot when that is an absolute path; else $HOME/.local/share/stockpot (the
// account's home from the password database when $HOME is unset). Missing directories on the way
// are created with mode 0700, so the player's data is readable by the player only.
class DataDirectory {
  public:
    struct Result {
        std::filesystem::path path;  // empty on failure
        std::string error;           // empty on success

        bool ok() const { return error.empty(); }
    };

    // The persistent data directory, created if it does not exist yet.
    static Result Path();

    // Creates `directory` and any missing parents with mode 0700; existing directories are left as
    // they are. Returns an error text, empty on success.
    static std::string Create(const std::filesystem::path& directory);
};

}  // namespace engine
