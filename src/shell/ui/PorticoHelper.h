#pragma once

#include <string>

namespace shell {

// Shell entries that the game and the screens share.
class PorticoHelper {
  public:
    static bool IsShowShop();
    // The shop for a player with an account, else the account screen.
    static void OpenPorticoShop();
    static bool OpenGameShop();
    static void OpenAccountCheck();
    // The rate-us screen, when the server switches it on and the player has not dealt with it.
    static void OpenRateUs();
    static bool IsShowRateUs();
    static std::string GetIdentifier() { return "org.stockpot.game"; }
    static std::string GetSettingPackageName() { return GetIdentifier(); }
};

}  // namespace shell
