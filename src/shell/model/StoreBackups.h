#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Preferences;
}

namespace shell {

// One saved game kept aside on this device.
struct StoreBackup {
    std::string key;          // its preference entry
    std::int64_t keptAt = 0;  // ms since the Unix epoch
    std::string why;          // what it was kept aside for, in the player's words
    std::string text;         // the written-out store
};

// The saved games this device kept aside when something replaced them (a log-in that took the
// server's copy, the server copy not chosen, a restore, a new game for a new account): the last
// few, each in a preference entry of its own, so that none is ever lost to a single decision.
class StoreBackups {
  public:
    static constexpr std::size_t kKept = 8;

    explicit StoreBackups(engine::Preferences* prefs) : prefs_(prefs) {}

    // Keeps a store text aside, the oldest backup giving way past kKept. A text without
    // entries, or one equal to the newest backup, is not kept twice. False when it could not be
    // written (nothing else is removed then).
    bool Keep(std::string_view storeText, std::string_view why, std::int64_t nowMs);
    // Newest first; an entry that cannot be read is left out.
    std::vector<StoreBackup> List() const;

  private:
    engine::Preferences* prefs_;
};

}  // namespace shell
