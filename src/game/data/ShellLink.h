#pragma once

#include <string>

namespace game {

// What the game asks of the shell around it. The program installs one: the shell bridge in the
// full application, a local store in tools and tests. With none installed the requests do
// nothing.
class ShellLink {
  public:
    virtual ~ShellLink() = default;

    // Write the player's store out now (to disk, and to the server for a player with an
    // account). The store asks the game for its latest record first.
    virtual void SaveData() = 0;
    // Show the shell's rate-the-game prompt if its own conditions allow.
    virtual void OpenRateUs() = 0;
    // Pay out a diamond credit that arrived before the game scene ran.
    virtual void OnValueChangedEvent() = 0;
    // Why the player's store did not reach durable storage at its last write-out (or cannot,
    // as found at start), in words a player understands ("the disk is full"); empty when it did.
    virtual std::string SaveError() const { return {}; }
    // What was wrong with the player's store when it was read in at start and what was kept of
    // it, for the player; empty when nothing was.
    virtual std::string ReadInNotice() const { return {}; }
    // Whether the player is logged in to an account (the settings then offer to log out).
    virtual bool LoggedIn() const { return false; }
    // Logs out of the account; the game plays on as a guest on this device's saved game.
    virtual void LogOut() {}

    static ShellLink* Current() { return current_; }
    static void Install(ShellLink* link) { current_ = link; }

    // Convenience forms that do nothing when no link is installed.
    static void RequestSave() {
        if (current_ != nullptr) {
            current_->SaveData();
        }
    }

  private:
    static inline ShellLink* current_ = nullptr;
};

}  // namespace game
