#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/WidgetKit.h"
#include "game/scene/Sprites.h"

namespace game {

// The game's look: dark ink on cream panels, button labels white and bold in a dark rim, so
// that they read on any coloured button (the letters meet the rim with a contrast well over
// 4.5:1 whatever the colour under it).
inline constexpr engine::ui::KitLook kGameLook{
    .ink = {0.16f, 0.12f, 0.10f, 1.0f},
    .paper = {1.0f, 1.0f, 1.0f, 1.0f},
    .buttonLabel = {1.0f, 1.0f, 1.0f, 1.0f},
    .buttonFontSize = 26.0f,
    .rimButtonLabels = true,
    .rim = {0.16f, 0.12f, 0.10f, 1.0f},
    .shade = {0.0f, 0.0f, 0.0f, 0.55f},
    .inputBack = {1.0f, 1.0f, 1.0f, 1.0f},
    .inputCornerRadius = 12.0f,
    .inputMaxLength = 120,
    .switchOn = "switch_on",
    .switchOff = "switch_off",
    .switchFontSize = 24.0f,
    .wall = sprites::kWorldBack,
    // One column of bricks, as tall as the wall: the wall repeats only from left to right.
    .wallTile = {72.0f, 0.0f},
};

// The widget shapes every part of the game scene is built from (see engine::ui::WidgetKit),
// in the game's look.
class UiKit : public engine::ui::WidgetKit<kGameLook> {
  public:
    static constexpr engine::Color kWhite = kGameLook.paper;
    static constexpr engine::Color kInk = kGameLook.ink;
    static constexpr engine::Color kCream{1.0f, 0.97f, 0.9f, 1.0f};
    static constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
    static constexpr engine::Color kShade = kGameLook.shade;
};

}  // namespace game
