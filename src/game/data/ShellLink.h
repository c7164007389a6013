#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/data/MoneyOffer.h"

namespace game {

// What the game asks of the shell around it. The program installs one: the shell bridge in the
// full application, a local store in tools and tests. With none installed the requests do
// nothing.
class ShellLink {
  public:
    virtual ~ShellLink() = default;

    // Keep the player's store now (on disk, and on the server for a player with an account).
    // The game has put its latest record into the store before it asks; the store never calls
    // back into the game for it.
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
    // A short mark for the top bar about the game server ("Offline"); empty when all is well.
    virtual std::string ServerMark() const { return {}; }
    // The player tapped that mark: tell what it means, or offer what mends it.
    virtual void OpenServerMark() {}
    // What the game server's shop sells for money, in its order; empty when the shell has no
    // list (no server set up, or none reached yet).
    virtual std::vector<MoneyOffer> MoneyOffers() const { return {}; }
    // Asks the server for its shop list again; `changed` runs when a list arrived.
    virtual void RefreshShop(std::function<void()> changed) { (void)changed; }
    // Takes the player to the payment of one offer: to the log-in first when there is no
    // account, and on to the payment once logged in. Nothing is credited here: the purchase
    // arrives as a top-up once the payment is complete.
    virtual void BuyWithMoney(std::int64_t goodsid) { (void)goodsid; }
    // Whether the player is logged in to an account (the settings then offer to log out).
    virtual bool LoggedIn() const { return false; }
    // Logs out of the account; the game plays on as a guest on this device's saved game.
    virtual void LogOut() {}

    static ShellLink* Current() { return current_; }
    static void Install(ShellLink* link) { current_ = link; }

    // The game's record into the store, then the store kept: through the scene's data manager
    // when there is one, otherwise straight to the link (nothing when none is installed).
    static void RequestSave();

  private:
    static inline ShellLink* current_ = nullptr;
};

}  // namespace game
