#pragma once

#include <string_view>

// Names of the game's pictures. Each is drawn from assets/art/<name>.svg; each subsystem keeps
// its own section.
namespace game::sprites {

// --- Shared -----------------------------------------------------------------------------------
inline constexpr std::string_view kButtonGreen = "button_green";  // an affordable purchase
inline constexpr std::string_view kButtonGrey = "button_grey";    // one that is not
inline constexpr std::string_view kButtonBlue = "button_blue";    // neutral actions
inline constexpr std::string_view kButtonClose = "button_close";
inline constexpr std::string_view kPanel = "panel";  // the body of a panel
inline constexpr std::string_view kIconCash = "icon_cash";
inline constexpr std::string_view kIconDiamond = "icon_diamond";
inline constexpr std::string_view kArrowHint = "hint_arrow";  // a tutorial hint

// --- Production chain -------------------------------------------------------------------------

// --- Managers ---------------------------------------------------------------------------------

// --- Boosts -----------------------------------------------------------------------------------

// --- Upgrade panels ---------------------------------------------------------------------------

// --- Presentation -----------------------------------------------------------------------------

}  // namespace game::sprites
