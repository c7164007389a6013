#pragma once

#include <string_view>

// Fixed numbers and names of the overview panel.
namespace game::overview {

// The kitchen floors' total output starts from nothing.
inline constexpr double kTotalStart = 0.0;

// Analytics texts.
inline constexpr std::string_view kTrackPanel = "overview";
inline constexpr std::string_view kTrackActivate = "activate";
inline constexpr std::string_view kTrackActivateAll = "activate_all";
inline constexpr std::string_view kTrackClose = "close";

}  // namespace game::overview
