#pragma once

#include <string_view>

#include "engine/core/Singleton.h"

namespace game {

// Analytics hooks. The game calls them at tutorial steps, panel interactions, ad rewards,
// purchases and rating, with fixed texts; they record nothing.
class Tracking : public engine::Singleton<Tracking> {
  public:
    static void Tutorial_Start(std::string_view /*step*/) {}
    static void Tutorial_Done(std::string_view /*step*/) {}
    static void UI_Interaction(std::string_view /*position*/, std::string_view /*action*/) {}
    static void Ads_Impress(std::string_view /*adsTYPE*/, std::string_view /*position*/) {}
    static void Ads_Status(std::string_view /*adsTYPE*/, std::string_view /*action*/,
                           std::string_view /*position*/, std::string_view /*status*/) {}
    static void IAP(std::string_view /*product*/) {}
    static void Rate_Show() {}
    static void Rate_Action(std::string_view /*action*/) {}
};

}  // namespace game
