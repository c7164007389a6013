#pragma once

#include "engine/core/Vector2.h"

// The geometry of the question a sign-up asks when the game here is an account's: the question,
// the two answers (a new game first, the default) and the note under them. Positions are
// relative to the panel's centre, y downwards.
namespace shell::layout::newaccount {

using engine::Vector2;

inline constexpr Vector2 kPanelSize{620.0f, 520.0f};
inline constexpr Vector2 kQuestionPosition{0.0f, -140.0f};
inline constexpr Vector2 kQuestionSize{540.0f, 150.0f};
inline constexpr float kQuestionFontSize = 26.0f;
inline constexpr Vector2 kFreshPosition{-140.0f, 40.0f};
inline constexpr Vector2 kMovePosition{140.0f, 40.0f};
inline constexpr Vector2 kButtonSize{250.0f, 80.0f};
inline constexpr float kButtonFontSize = 24.0f;
inline constexpr Vector2 kNotePosition{0.0f, 150.0f};
inline constexpr Vector2 kNoteSize{540.0f, 80.0f};
inline constexpr float kNoteFontSize = 20.0f;
inline constexpr Vector2 kCancelPosition{0.0f, 215.0f};
inline constexpr Vector2 kCancelSize{200.0f, 56.0f};

}  // namespace shell::layout::newaccount
