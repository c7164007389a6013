#pragma once

#include "engine/core/Vector2.h"

// The geometry of the tip, built by UICommonTips. Positions are relative to the centre of the
// panel, the panel's to the centre of the screen.
namespace shell::layout::tips {

using engine::Vector2;

inline constexpr Vector2 kPanelPosition{0.0f, 0.0f};
inline constexpr Vector2 kPanelSize{600.0f, 380.0f};
inline constexpr Vector2 kTextPosition{0.0f, -50.0f};
inline constexpr Vector2 kTextSize{520.0f, 220.0f};
inline constexpr float kTextFontSize = 26.0f;
inline constexpr Vector2 kOkPosition{0.0f, 120.0f};
inline constexpr Vector2 kOkSize{220.0f, 76.0f};

}  // namespace shell::layout::tips
