#pragma once

#include "engine/core/Vector2.h"

// The geometry of a station's manager slot, built by ManagerSlotBuilder: the manager's desk on
// the left (the manager button), the skill column on the right. Positions are relative to the
// slot's centre unless a line says otherwise.
namespace game::layout::managerSlot {

using engine::Vector2;

inline constexpr Vector2 kSlotSize{230.0f, 150.0f};
inline constexpr Vector2 kDeskPosition{-55.0f, 0.0f};
inline constexpr Vector2 kDeskSize{116.0f, 146.0f};
inline constexpr Vector2 kFigureSize{100.0f, 130.0f};
inline constexpr Vector2 kGlowSize{136.0f, 150.0f};

// An empty desk: a caption over a silhouette, from the desk's centre. The caption stands in the
// desk's upper part, over the lane where the station's figures walk, left of the picture on the
// desk's wall (its left edge 6 px right of the centre).
inline constexpr Vector2 kSilhouettePosition{0.0f, 24.0f};
inline constexpr Vector2 kSilhouetteSize{80.0f, 86.0f};
inline constexpr float kEmptyLabelX = -22.0f;
inline constexpr float kEmptyLabelY = -44.0f;
inline constexpr Vector2 kEmptyLabelSize{52.0f, 52.0f};
inline constexpr float kEmptyLabelFontSize = 20.0f;

// The skill column: the time left or the activate button above, over the figures' lane, where
// no walking figure covers them; the skill's picture below.
inline constexpr float kSkillX = 62.0f;
inline constexpr Vector2 kSkillIconSize{64.0f, 64.0f};
inline constexpr float kSkillIconY = 38.0f;
inline constexpr float kSkillLowerY = -42.0f;
inline constexpr Vector2 kActivateSize{100.0f, 54.0f};
inline constexpr float kTimeFontSize = 24.0f;
inline constexpr float kActivateFontSize = 24.0f;
inline constexpr float kHintFontSize = 22.0f;

}  // namespace game::layout::managerSlot
