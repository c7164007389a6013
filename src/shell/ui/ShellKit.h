#pragma once

#include "engine/ui/WidgetKit.h"
#include "shell/ui/UiConstants.h"

namespace shell {

// The shell's look: the game's pictures and colours, button labels white and bold without a
// rim, white rounded input fields and the game's switch sprites.
inline constexpr engine::ui::KitLook kShellLook{
    .ink = ui::kInk,
    .paper = ui::kWhite,
    .buttonLabel = ui::kWhite,
    .buttonFontSize = 28.0f,
    .rimButtonLabels = false,
    .rim = ui::kInk,
    .shade = ui::kShade,
    .inputBack = ui::kWhite,
    .inputCornerRadius = 12.0f,
    .inputMaxLength = 120,
    .switchOn = ui::kSpriteSwitchOn,
    .switchOff = ui::kSpriteSwitchOff,
    .switchFontSize = 24.0f,
    .wall = ui::kSpriteBack,
    // One column of bricks, as tall as the wall: the wall repeats only from left to right.
    .wallTile = {72.0f, 0.0f},
};

// The widget shapes of the shell's screens (see engine::ui::WidgetKit), in the shell's look.
class ShellKit : public engine::ui::WidgetKit<kShellLook> {};

}  // namespace shell
