#pragma once

#include "engine/core/Vector2.h"
#include "game/scene/Place.h"

// The geometry of the income boost, built by BoostBuilder: its group in the top bar and its
// panel. Positions are relative to the centre of the part named in each group's heading.
namespace game::layout::boost {

using engine::Vector2;

// --- The top bar's boost group: the button with its ring and sparks, the "x4" badge on its
// corner and the time left under it (the group's centre) --------------------------------------

inline constexpr Vector2 kGroupPosition{170.0f, 0.0f};  // in the top bar
inline constexpr Vector2 kGroupSize{130.0f, 136.0f};
inline constexpr Vector2 kButtonSize{84.0f, 84.0f};
inline constexpr float kButtonY = -14.0f;
inline constexpr Vector2 kSparksSize{124.0f, 124.0f};
inline constexpr Vector2 kRingSize{100.0f, 100.0f};
// Beside the button's upper right, clear of the button and of the settings gear.
inline constexpr Vector2 kBadgePosition{70.0f, -50.0f};
inline constexpr Vector2 kBadgeSize{64.0f, 36.0f};
inline constexpr float kBadgeFontSize = 24.0f;
inline constexpr float kRemainingY = 48.0f;
inline constexpr float kRemainingHeight = 34.0f;
inline constexpr float kRemainingFontSize = 22.0f;

// --- The panel (the body's centre) -----------------------------------------------------------

inline constexpr Vector2 kBodySize{620.0f, 880.0f};
inline constexpr float kTitleY = -390.0f;
inline constexpr Vector2 kTitleSize{400.0f, 56.0f};
inline constexpr float kTitleFontSize = 34.0f;
inline constexpr float kCloseX = 260.0f;
inline constexpr Vector2 kCloseSize{80.0f, 80.0f};
// The ad boost's time bar, and the description under it.
inline constexpr Vector2 kBarSize{520.0f, 44.0f};
inline constexpr float kBarY = -290.0f;
inline constexpr float kBarFontSize = 18.0f;
inline constexpr float kDescriptionY = -215.0f;
inline constexpr Vector2 kDescriptionSize{540.0f, 80.0f};
inline constexpr float kDescriptionFontSize = 26.0f;

// The two states: a boost runs, or none does (from the state's centre).
inline constexpr float kStateY = 0.0f;
inline constexpr Vector2 kStateSize{560.0f, 300.0f};
inline constexpr Place kRunningHeading{{0.0f, -120.0f}, {500.0f, 44.0f}, 30.0f};
inline constexpr Place kEffective{{0.0f, -70.0f}, {300.0f, 50.0f}, 40.0f};
inline constexpr Place kRemaining{{0.0f, -22.0f}, {500.0f, 40.0f}, 28.0f};  // "First boost ends in 59m59s"
inline constexpr Place kItemsHeading{{0.0f, 30.0f}, {400.0f, 36.0f}, 24.0f};
// The item boosts' slots, in a row centred under their heading.
inline constexpr Vector2 kSlotSize{96.0f, 96.0f};
inline constexpr Vector2 kIconSize{76.0f, 76.0f};
inline constexpr float kSlotStep = 112.0f;
inline constexpr float kSlotY = 100.0f;
inline constexpr int kSlotCount = 4;
inline constexpr Place kIdleHeading{{0.0f, -60.0f}, {500.0f, 44.0f}, 30.0f};
inline constexpr Place kIdleHint{{0.0f, 0.0f}, {500.0f, 40.0f}, 26.0f};

// The watch-an-ad button, its icon near its left end.
inline constexpr float kWatchAdY = 330.0f;
inline constexpr Vector2 kWatchAdSize{320.0f, 96.0f};
inline constexpr float kWatchAdFontSize = 30.0f;
inline constexpr float kAdIconInset = 40.0f;
inline constexpr Vector2 kAdIconSize{44.0f, 44.0f};

}  // namespace game::layout::boost
