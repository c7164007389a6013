#pragma once

#include <cstdint>
#include <string>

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
};

}  // namespace game
