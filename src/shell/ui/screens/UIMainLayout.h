#pragma once

#include "engine/core/Vector2.h"
#include "shell/ui/BalanceStrip.h"

// The geometry of the main screen, built by UIMain. Positions are relative to the centre of
// the screen, from the top down.
namespace shell::layout::mainscreen {

using engine::Vector2;

inline constexpr Vector2 kHeadPosition{0.0f, -560.0f};  // the account button
inline constexpr Vector2 kHeadSize{360.0f, 70.0f};
inline constexpr float kHeadFontSize = 26.0f;
inline constexpr Vector2 kUserIdPosition{0.0f, -490.0f};
inline constexpr Vector2 kUserIdSize{640.0f, 40.0f};
inline constexpr float kUserIdFontSize = 26.0f;
inline constexpr Vector2 kTitlePosition{0.0f, -380.0f};
inline constexpr Vector2 kTitleSize{640.0f, 120.0f};
inline constexpr float kTitleFontSize = 84.0f;
// The player's cash and diamonds, as the shell shop shows them, between the title and the chef.
inline constexpr BalanceLayout kBalance{
    .position = {0.0f, -282.0f},
    .size = {500.0f, 52.0f},
    .radius = 18.0f,
    .iconSize = {38.0f, 38.0f},
    .cashIcon = {-215.0f, 0.0f},
    .cashText = {-103.0f, 0.0f},
    .diamondIcon = {35.0f, 0.0f},
    .diamondText = {147.0f, 0.0f},
    .textSize = {170.0f, 42.0f},  // each starts 8 past its icon
    .fontSize = 26.0f,
};
inline constexpr Vector2 kChefPosition{0.0f, -110.0f};
inline constexpr Vector2 kChefSize{260.0f, 260.0f};
inline constexpr Vector2 kPlayPosition{0.0f, 160.0f};
inline constexpr Vector2 kPlaySize{360.0f, 110.0f};
inline constexpr float kPlayFontSize = 44.0f;
// The shop and the exit side by side under the play button.
inline constexpr Vector2 kShopPosition{-120.0f, 320.0f};
inline constexpr Vector2 kExitPosition{120.0f, 320.0f};
inline constexpr Vector2 kSideButtonSize{220.0f, 80.0f};
// The note that the game plays offline, at the foot.
inline constexpr Vector2 kOfflinePosition{0.0f, 460.0f};
inline constexpr Vector2 kOfflineSize{640.0f, 80.0f};
inline constexpr float kOfflineFontSize = 22.0f;
// The server's state (offline, or the session taken over) in the same place; taller, as its
// sentences run to two lines.
inline constexpr Vector2 kServerStatusSize{640.0f, 110.0f};

}  // namespace shell::layout::mainscreen
