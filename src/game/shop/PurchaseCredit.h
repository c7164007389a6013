#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Pays what the player bought for money once the shell reports the completed payment: diamonds
// and cash through the game manager, and a notice that says what arrived.
class PurchaseCredit {
  public:
    // "+300 diamonds", "+5K cash", "+300 diamonds and +5K cash"; empty when nothing arrives.
    static std::string Text(std::int32_t diamonds, double cash);
    // Credits both amounts (nothing that is not positive) while the game scene runs, tells the
    // player and plays the purchase sound; returns the text told, empty when nothing was paid.
    static std::string Pay(std::int32_t diamonds, double cash);

    // The packs among `ids` that the game knows, each once, in order ("Income x2").
    static std::vector<std::string> KnownPacks(const std::vector<std::string>& ids);
    // "Pack bought: Income x2"; empty when none of the ids is a pack the game knows.
    static std::string PacksText(const std::vector<std::string>& ids);
    // Grants the packs while the game scene runs: each known pack not yet owned goes into the
    // saved list of bought packs (a pack bought twice is owned once), its lasting factor applies
    // at once and its shop card goes. Tells the player what arrived (a pack already owned is
    // told too, so a payment is never met with silence) and returns the text told. `tell` false:
    // granted without a notice (told already when they arrived).
    static std::string PayPacks(const std::vector<std::string>& ids, bool tell = true);
};

}  // namespace game
