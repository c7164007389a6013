#pragma once

#include "engine/core/Vector2.h"

// The geometry of "Earlier saved games": a title, a page of rows (where the game is kept and
// when, its figures, and the button that brings it back), the page buttons and the state line.
// Positions are relative to the panel's centre, y downwards; a row's parts to the row's centre.
namespace shell::layout::earlier {

using engine::Vector2;

inline constexpr Vector2 kPanelSize{680.0f, 1060.0f};
inline constexpr Vector2 kTitlePosition{0.0f, -470.0f};
inline constexpr Vector2 kTitleSize{520.0f, 60.0f};
inline constexpr float kTitleFontSize = 36.0f;
inline constexpr Vector2 kClosePosition{285.0f, -475.0f};
inline constexpr Vector2 kCloseSize{64.0f, 64.0f};

inline constexpr int kRowsPerPage = 4;
inline constexpr float kFirstRowY = -310.0f;
inline constexpr float kRowStep = 170.0f;
inline constexpr Vector2 kRowSize{620.0f, 156.0f};
inline constexpr Vector2 kWherePosition{-80.0f, -48.0f};
inline constexpr Vector2 kWhereSize{440.0f, 40.0f};
inline constexpr float kWhereFontSize = 20.0f;
inline constexpr Vector2 kWhyPosition{-80.0f, -8.0f};
inline constexpr Vector2 kWhySize{440.0f, 34.0f};
inline constexpr float kWhyFontSize = 17.0f;
inline constexpr Vector2 kFiguresPosition{0.0f, 44.0f};
inline constexpr Vector2 kFiguresSize{590.0f, 52.0f};
inline constexpr float kFiguresFontSize = 17.0f;
inline constexpr Vector2 kBringBackPosition{222.0f, -30.0f};
inline constexpr Vector2 kBringBackSize{160.0f, 64.0f};
inline constexpr float kBringBackFontSize = 20.0f;

inline constexpr Vector2 kNewerPosition{-150.0f, 385.0f};
inline constexpr Vector2 kOlderPosition{150.0f, 385.0f};
inline constexpr Vector2 kPageButtonSize{220.0f, 64.0f};
inline constexpr float kPageFontSize = 22.0f;
inline constexpr Vector2 kStatePosition{0.0f, 460.0f};
inline constexpr Vector2 kStateSize{600.0f, 80.0f};
inline constexpr float kStateFontSize = 20.0f;

}  // namespace shell::layout::earlier
