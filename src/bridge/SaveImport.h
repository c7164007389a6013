#pragma once

#include <string>

namespace game {
struct Configuration;
}

namespace bridge {

class StoreLink;

// A saved game carried between devices as the store's written-out text: the same text the
// desktop keeps in its data folder or a `--save` file, so a game exported on one side plays on
// the other with the same figures.
class SaveImport {
  public:
    // The store's text as it is now, the running game's record written into it first.
    static std::string Export(StoreLink& link);
    // Empty when `text` is a store text holding a saved game the game loads as it would from
    // disk (repaired entries allowed, as there); else why not, in the player's words.
    static std::string Check(const std::string& text, const game::Configuration& config);
    // Checks `text` and, when it passes, puts it in place of the game being played, which is
    // kept aside on this device first (as a restored earlier game is); a running game scene
    // starts again on it. Empty on success, else why nothing changed.
    static std::string Import(const std::string& text, const game::Configuration& config);
};

}  // namespace bridge
