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
    // Offer the shell's rate-the-game prompt, shown if the shell's own conditions allow; false
    // when there is no shell to ask, and the game shows its own prompt.
    virtual bool OpenRateUs() = 0;
    // Pay out a diamond credit that arrived before the game scene ran.
    virtual void OnValueChangedEvent() = 0;
    // Why the player's store did not reach durable storage at its last write-out (or cannot,
    // as found at start), in words a player understands ("the disk is full"); empty when it did.
    virtual std::string SaveError() const { return {}; }
    // What was wrong with the player's store when it was read in at start and what was kept of
    // it, for the player; empty when nothing was.
    virtual std::string ReadInNotice() const { return {}; }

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
