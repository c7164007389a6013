#pragma once

#include "engine/core/Vector2.h"
#include "shell/ui/BalanceStrip.h"

// The geometry of the shell's shop screen (UIShop), in virtual pixels of the portrait screen,
// relative to the screen's centre, y downwards; the rows' parts relative to the row's centre.
namespace shell::ui::shop {

using engine::Vector2;

// The panel, its title and its close button.
inline constexpr Vector2 kPanelSize{660.0f, 1040.0f};
inline constexpr Vector2 kTitlePosition{0.0f, -460.0f};
inline constexpr Vector2 kTitleSize{480.0f, 60.0f};
inline constexpr float kTitleFontSize = 40.0f;
inline constexpr Vector2 kClosePosition{280.0f, -470.0f};
inline constexpr Vector2 kCloseSize{64.0f, 64.0f};

// The balance under the title: the cash and the diamonds the player owns.
inline constexpr BalanceLayout kBalance{
    .position = {0.0f, -392.0f},
    .size = {580.0f, 56.0f},
    .radius = 18.0f,
    .iconSize = {40.0f, 40.0f},
    .cashIcon = {-250.0f, 0.0f},
    .cashText = {-120.0f, 0.0f},
    .diamondIcon = {50.0f, 0.0f},
    .diamondText = {170.0f, 0.0f},
    .textSize = {200.0f, 44.0f},
    .fontSize = 28.0f,
};

// The two tabs; the selected one stands on a bar under it.
inline constexpr Vector2 kGemTabPosition{-140.0f, -316.0f};
inline constexpr Vector2 kCoinTabPosition{140.0f, -316.0f};
inline constexpr Vector2 kTabSize{250.0f, 70.0f};
inline constexpr float kTabFontSize = 28.0f;
inline constexpr Vector2 kTabMarkSize{230.0f, 8.0f};
inline constexpr float kTabMarkY = 42.0f;  // below the tab's centre

// The scrolling list of entries, under the tabs.
inline constexpr Vector2 kListPosition{0.0f, 90.0f};
inline constexpr Vector2 kListSize{600.0f, 700.0f};
inline constexpr float kListPadding = 10.0f;
inline constexpr Vector2 kRowSize{580.0f, 120.0f};
inline constexpr float kRowStep = 132.0f;
inline constexpr Vector2 kEmptySize{560.0f, 120.0f};
inline constexpr float kEmptyFontSize = 26.0f;

// One entry's row: its picture, its title and its buy button with the price.
inline constexpr Vector2 kPicturePosition{-225.0f, 0.0f};
inline constexpr Vector2 kPictureSize{96.0f, 96.0f};
inline constexpr Vector2 kRowTitlePosition{-50.0f, 0.0f};
inline constexpr Vector2 kRowTitleSize{240.0f, 60.0f};
inline constexpr float kRowTitleFontSize = 30.0f;
inline constexpr Vector2 kBuyPosition{185.0f, 0.0f};
inline constexpr Vector2 kBuySize{190.0f, 72.0f};

}  // namespace shell::ui::shop
