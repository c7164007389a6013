#pragma once

#include "engine/core/Vector2.h"

// The geometry of the rate-us screen, relative to its panel's centre, in virtual pixels.
namespace shell::layout::rateus {

using engine::Vector2;

inline constexpr Vector2 kPanelSize{600.0f, 460.0f};
inline constexpr Vector2 kStars{0.0f, -120.0f};
inline constexpr Vector2 kStarsSize{360.0f, 80.0f};
inline constexpr Vector2 kQuestion{0.0f, -20.0f};
inline constexpr Vector2 kQuestionSize{520.0f, 80.0f};
inline constexpr float kQuestionFontSize = 30.0f;
// The two answers side by side at the foot of the panel.
inline constexpr Vector2 kRateButton{-130.0f, 120.0f};
inline constexpr Vector2 kLaterButton{130.0f, 120.0f};
inline constexpr Vector2 kButtonSize{220.0f, 76.0f};

}  // namespace shell::layout::rateus
