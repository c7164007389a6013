#pragma once

#include "engine/core/Vector2.h"
#include "game/scene/Place.h"

// The geometry of the manager panel, built by ManagerPanelBuilder: the panel with its assigned
// area, roster and hire buttons, one roster entry, and the sale panel. Positions are relative to
// the centre of the part named in each group's heading.
namespace game::layout::managerPanel {

using engine::Vector2;

// --- The panel body and its rows, from the top: title, the assigned area, the roster, the two
// hire buttons (the body's centre) -----------------------------------------------------------

inline constexpr Vector2 kBodySize{660.0f, 1080.0f};
inline constexpr float kTitleY = -490.0f;
// The title names the station ("Restaurant managers") and reaches up to the close button.
inline constexpr Vector2 kTitleSize{470.0f, 56.0f};
inline constexpr float kTitleFontSize = 32.0f;
inline constexpr Vector2 kCloseSize{80.0f, 80.0f};
inline constexpr float kCloseX = 280.0f;
inline constexpr float kAssignedHeaderY = -420.0f;
inline constexpr float kAssignedY = -325.0f;
inline constexpr Vector2 kAssignedSize{620.0f, 150.0f};
inline constexpr float kRosterHeaderY = -220.0f;
inline constexpr float kRosterY = 85.0f;
inline constexpr Vector2 kRosterSize{620.0f, 570.0f};
// The two headers stand at the areas' left, this far in.
inline constexpr float kHeaderInset = 150.0f;
inline constexpr Vector2 kHeaderSize{300.0f, 40.0f};
inline constexpr float kHeaderFontSize = 26.0f;
inline constexpr float kAreaPadding = 10.0f;
inline constexpr float kEntrySpacing = 10.0f;

// The hire buttons (inside a button, from its centre: the caption above, the price or note below).
inline constexpr float kHireY = 450.0f;
inline constexpr float kHireX = 155.0f;
inline constexpr Vector2 kHireSize{290.0f, 110.0f};
inline constexpr float kHireCaptionY = -24.0f;
inline constexpr float kHireCaptionHeight = 40.0f;
inline constexpr float kHireCaptionFontSize = 30.0f;
inline constexpr Place kHireCashIcon{{-66.0f, 24.0f}, {34.0f, 34.0f}};  // clear of the price
inline constexpr Place kHirePrice{{30.0f, 24.0f}, {150.0f, 40.0f}, 28.0f};
inline constexpr Place kSpecialAdIcon{{-100.0f, 24.0f}, {34.0f, 34.0f}};
inline constexpr Place kSpecialNote{{15.0f, 24.0f}, {200.0f, 36.0f}, 22.0f};

// The hint of the hire step, over the hire button: its text, and under it the arrow turned down.
inline constexpr float kHireHintRise = 110.0f;
inline constexpr Vector2 kHireHintSize{300.0f, 110.0f};
inline constexpr Place kHireHintText{{0.0f, -28.0f}, {300.0f, 40.0f}, 24.0f};
inline constexpr Place kHireHintArrow{{0.0f, 24.0f}, {60.0f, 60.0f}};

// --- One roster entry: avatar, the three lines of text, the skill picture, the buttons of its
// layout (the entry's centre) -----------------------------------------------------------------

inline constexpr Vector2 kEntrySize{600.0f, 130.0f};
inline constexpr Place kEntryAvatar{{-235.0f, 0.0f}, {110.0f, 110.0f}};
inline constexpr float kEntryTextX = -61.0f;
inline constexpr Vector2 kEntryTextSize{228.0f, 34.0f};
inline constexpr float kEntryGradeY = -38.0f;
inline constexpr float kEntryGradeFontSize = 26.0f;
inline constexpr float kEntryDurationY = 0.0f;
inline constexpr float kEntryEffectY = 36.0f;
inline constexpr float kEntryLineFontSize = 22.0f;
inline constexpr float kEntrySkillX = 90.0f;
inline constexpr Vector2 kEntrySkillSize{64.0f, 64.0f};
inline constexpr float kEntryLayoutX = 205.0f;
inline constexpr Vector2 kEntryButtonSize{160.0f, 60.0f};
inline constexpr float kEntryButtonY = 32.0f;
inline constexpr float kEntryButtonFontSize = 24.0f;

// --- The sale panel (its body's centre) -------------------------------------------------------

inline constexpr Vector2 kSellSize{560.0f, 660.0f};
inline constexpr float kSellTitleY = -280.0f;
inline constexpr Vector2 kSellTitleSize{400.0f, 50.0f};
inline constexpr float kSellTitleFontSize = 32.0f;
inline constexpr float kSellCloseX = 230.0f;
inline constexpr Place kSellAvatar{{0.0f, -160.0f}, {130.0f, 130.0f}};
inline constexpr Place kSellGrade{{0.0f, -70.0f}, {400.0f, 44.0f}, 30.0f};
inline constexpr Place kSellSkill{{-180.0f, 10.0f}, {72.0f, 72.0f}};
inline constexpr Place kSellDuration{{50.0f, -8.0f}, {340.0f, 34.0f}, 24.0f};
inline constexpr Place kSellEffect{{50.0f, 28.0f}, {340.0f, 34.0f}, 24.0f};
inline constexpr Place kSellPaid{{-90.0f, 110.0f}, {200.0f, 40.0f}, 26.0f};
inline constexpr Place kSellCashIcon{{35.0f, 110.0f}, {36.0f, 36.0f}};
inline constexpr Place kSellPrice{{130.0f, 110.0f}, {150.0f, 40.0f}, 28.0f};
inline constexpr Vector2 kSellButtonSize{240.0f, 84.0f};
inline constexpr float kSellButtonX = 130.0f;
inline constexpr float kSellButtonY = 230.0f;
inline constexpr float kSellButtonFontSize = 24.0f;
// The ad icon sits in the full sale's top left corner, this far in.
inline constexpr float kSellAdIconInset = 4.0f;
inline constexpr Vector2 kSellAdIconSize{36.0f, 36.0f};

}  // namespace game::layout::managerPanel
