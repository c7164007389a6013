#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "game/scene/Place.h"

// The geometry of the three upgrade panels, built by PanelBuilder: one body over a shade, the
// title and close button, the milestone bar, the value rows, the step buttons and the upgrade
// button. Positions are relative to the body's centre unless a group says otherwise.
namespace game::layout::panel {

using engine::Vector2;

// The body holds the most value rows a panel has; a panel with fewer is shorter by their room.
inline constexpr Vector2 kBodySize{660.0f, 990.0f};
inline constexpr int kMostRows = 5;

// Heading.
inline constexpr Place kTitle{{0.0f, -435.0f}, {520.0f, 50.0f}, 34.0f};
inline constexpr Place kCloseButton{{280.0f, -435.0f}, {80.0f, 80.0f}};

// The milestone bar: the level now at its left, the next milestone at its right, the purchase's
// progress under the present progress. The diamonds the purchase earns stand over the next
// milestone, in the caption's line, so the panel has no band that is empty while the purchase
// earns none.
inline constexpr Place kMilestoneCaption{{0.0f, -370.0f}, {300.0f, 36.0f}, 24.0f};
inline constexpr Place kCurrentLevel{{-255.0f, -325.0f}, {110.0f, 36.0f}, 24.0f};
inline constexpr Place kNextLevel{{255.0f, -325.0f}, {110.0f, 36.0f}, 22.0f};
inline constexpr Place kMilestoneBar{{0.0f, -325.0f}, {380.0f, 32.0f}};
inline constexpr Place kBonusDiamond{{265.0f, -370.0f}, {100.0f, 36.0f}, 24.0f};
inline constexpr Place kBonusDiamondIcon{{-48.0f, 0.0f}, {30.0f, 30.0f}};  // in the diamond label

// Value rows, top first, one under the other; inside a row, from its centre.
inline constexpr float kFirstRowY = -235.0f;
inline constexpr float kRowSpacing = 90.0f;
inline constexpr Vector2 kRowSize{600.0f, 80.0f};
inline constexpr Vector2 kRowBandSize{600.0f, 76.0f};
inline constexpr float kRowBandCornerRadius = 16.0f;
inline constexpr engine::Color kRowColor{0.95f, 0.88f, 0.75f, 1.0f};  // a shade under the panel
inline constexpr Place kRowName{{-150.0f, 0.0f}, {280.0f, 40.0f}, 26.0f};
// The value now and its increase stand apart even for the longest rates ("371.7ab/s",
// "+149.1ab/s"): the increase a little smaller, to the row's right edge.
inline constexpr Place kRowCurrent{{70.0f, 0.0f}, {150.0f, 40.0f}, 26.0f};
inline constexpr Place kRowNext{{222.0f, 0.0f}, {146.0f, 40.0f}, 24.0f};
inline constexpr engine::Color kIncreaseColor{0.1f, 0.42f, 0.1f, 1.0f};  // over 4.5:1 on the row

// The purchase sizes: one button each, left to right in the order of the marker positions; the
// marker frame lies over the chosen one.
inline constexpr float kStepX[] = {-225.0f, -75.0f, 75.0f, 225.0f};
inline constexpr float kStepY = 255.0f;
inline constexpr Vector2 kStepButtonSize{130.0f, 80.0f};
inline constexpr float kStepTextSize = 28.0f;
inline constexpr Vector2 kStepMarkerSize{144.0f, 94.0f};

// The purchase: how many levels, and the button with its caption, cash icon and price (these
// three from the button's centre).
inline constexpr Place kLevelNumber{{-170.0f, 375.0f}, {200.0f, 60.0f}, 34.0f};
inline constexpr Place kUpgradeButton{{110.0f, 375.0f}, {320.0f, 120.0f}};
inline constexpr Place kUpgradeCaption{{0.0f, -24.0f}, {300.0f, 44.0f}, 30.0f};
inline constexpr Place kUpgradeIcon{{-70.0f, 24.0f}, {36.0f, 36.0f}};
inline constexpr Place kUpgradePrice{{20.0f, 24.0f}, {160.0f, 40.0f}, 28.0f};

}  // namespace game::layout::panel
