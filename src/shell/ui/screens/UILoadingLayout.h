#pragma once

#include "engine/core/Vector2.h"

// The geometry of the loading screen, built by UILoading. Positions are relative to the centre
// of the screen, those of the bar's parts to the centre of the load panel.
namespace shell::layout::loading {

using engine::Vector2;

inline constexpr Vector2 kTitlePosition{0.0f, -300.0f};
inline constexpr Vector2 kTitleSize{640.0f, 120.0f};
inline constexpr float kTitleFontSize = 84.0f;
inline constexpr Vector2 kChefPosition{0.0f, -40.0f};
inline constexpr Vector2 kChefSize{260.0f, 260.0f};

// --- The load panel: "Loading" over the bar, the percentage under it ---------------------

inline constexpr Vector2 kPanelPosition{0.0f, 300.0f};
inline constexpr Vector2 kPanelSize{560.0f, 120.0f};
inline constexpr Vector2 kBarSize{520.0f, 44.0f};
inline constexpr Vector2 kFillSize{512.0f, 36.0f};  // inside the bar's rim
inline constexpr Vector2 kPercentPosition{0.0f, 56.0f};
inline constexpr Vector2 kLoadingPosition{0.0f, -56.0f};
inline constexpr Vector2 kCaptionSize{300.0f, 40.0f};
inline constexpr float kPercentFontSize = 28.0f;
inline constexpr float kLoadingFontSize = 26.0f;

}  // namespace shell::layout::loading
