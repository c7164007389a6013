#pragma once

#include "engine/core/Vector2.h"

// The geometry of the keep-which question: the question on top, the two games' figures side by
// side under it, a button under each, and the note that the other game is kept. Positions are
// relative to the panel's centre, y downwards.
namespace shell::layout::keep {

using engine::Vector2;

inline constexpr Vector2 kPanelSize{660.0f, 820.0f};
inline constexpr Vector2 kQuestionPosition{0.0f, -320.0f};
inline constexpr Vector2 kQuestionSize{580.0f, 120.0f};
inline constexpr float kQuestionFontSize = 26.0f;

// Each side's column: its heading, then its figures one a line.
inline constexpr float kColumnX = 160.0f;  // left column at -kColumnX, right at +kColumnX
inline constexpr float kColumnWidth = 290.0f;
inline constexpr float kHeadingY = -215.0f;
inline constexpr Vector2 kHeadingSize{290.0f, 50.0f};
inline constexpr float kHeadingFontSize = 30.0f;
inline constexpr float kFiguresTop = -150.0f;
inline constexpr float kLineHeight = 48.0f;
inline constexpr float kFiguresFontSize = 22.0f;

inline constexpr float kButtonY = 200.0f;
inline constexpr Vector2 kButtonSize{270.0f, 80.0f};
inline constexpr Vector2 kNotePosition{0.0f, 310.0f};
inline constexpr Vector2 kNoteSize{580.0f, 90.0f};
inline constexpr float kNoteFontSize = 20.0f;

}  // namespace shell::layout::keep
