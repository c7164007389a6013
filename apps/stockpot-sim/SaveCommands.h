#pragma once

#include <ostream>
#include <string>

namespace game {
struct Configuration;
}

namespace sim {

// The support tools for saved games.
class SaveCommands {
  public:
    // Prints the JSON text of a fresh saved game, as the game stores it for a new player.
    static void FreshRecord(const game::Configuration& config, std::ostream& out);

    // Reads a store's written-out text from `path`, loads the saved game from it as the game
    // does and prints the loaded record. Returns false with the reason when it cannot.
    static bool CheckSave(const std::string& path, const game::Configuration& config, std::ostream& out,
                          std::string& error);
};

}  // namespace sim
