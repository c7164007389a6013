#pragma once

#include "engine/core/Vector2.h"

// The geometry of the exit question, built by UIExit. Positions are relative to the centre of
// the panel, the panel's to the centre of the screen.
namespace shell::layout::exitscreen {

using engine::Vector2;

inline constexpr Vector2 kPanelPosition{0.0f, 0.0f};
inline constexpr Vector2 kPanelSize{600.0f, 360.0f};
inline constexpr Vector2 kTextPosition{0.0f, -60.0f};
inline constexpr Vector2 kTextSize{520.0f, 120.0f};
inline constexpr float kTextFontSize = 30.0f;
// The two answers side by side under the question.
inline constexpr Vector2 kConfirmPosition{-130.0f, 90.0f};
inline constexpr Vector2 kCancelPosition{130.0f, 90.0f};
inline constexpr Vector2 kAnswerSize{220.0f, 76.0f};

}  // namespace shell::layout::exitscreen
