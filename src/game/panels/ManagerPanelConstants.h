#pragma once

#include <cstdint>
#include <string_view>

#include "game/chain/ChainConstants.h"

// Fixed numbers and names of the manager panel (hiring, the roster and the sale box). They keep
// the managers' namespace; the panel sits here, above the stations it shows.
namespace game::managers {

// The price stored for a special hire: it costs nothing, so selling it refunds nothing.
inline constexpr double kNoPrice = 0.0;

// The hire price the panel shows when no station is shown (the panel is closed then).
inline constexpr double kFallbackPrice = 0.0;

// The half sale refunds the hire price divided by this.
inline constexpr double kSaleDivisor = 2.0;

// Where the roster's scrolling content stands after an entry is added: its top.
inline constexpr float kRosterScrollStart = 0.0f;

// Tutorial steps: T5 opens a kitchen's manager panel, T6 hires the first manager there.
inline constexpr std::int32_t kTutorialOpenPanel = chain::kTutorial5;
inline constexpr std::int32_t kTutorialHire = chain::kTutorial6;

// Analytics texts.
inline constexpr std::string_view kTrackPanel = "manager_panel";
inline constexpr std::string_view kTrackHire = "hire";
inline constexpr std::string_view kTrackHireSpecial = "hire_special";
inline constexpr std::string_view kTrackAssign = "assign";
inline constexpr std::string_view kTrackUnassign = "unassign";
inline constexpr std::string_view kTrackSell = "sell";
inline constexpr std::string_view kTrackActivate = "activate";
inline constexpr std::string_view kTrackClose = "close";
inline constexpr std::string_view kAdsType = "rewarded";
inline constexpr std::string_view kAdsHire = "manager_hire";
inline constexpr std::string_view kAdsSell = "manager_sell";
inline constexpr std::string_view kTutorialHireName = chain::kTutorial6Name;

}  // namespace game::managers
