#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "game/scene/GameLayout.h"
#include "game/scene/Place.h"

// The geometry of the notices, the settings panel, the rating prompt, the flying coins and the
// floating cash amounts, built by PresentationBuilder. Positions are relative to the centre of
// each panel's body unless a line says otherwise.
namespace game::layout::presentation {

using engine::Vector2;

// Two buttons side by side at the foot of a box (yes/no, rate/later).
inline constexpr float kPairButtonX = 135.0f;
inline constexpr Vector2 kPairButtonSize{220.0f, 90.0f};
inline constexpr float kPairButtonFontSize = 30.0f;

// --- The confirmation box and the toast -------------------------------------------------------

inline constexpr Vector2 kConfirmBodySize{600.0f, 420.0f};
inline constexpr Place kConfirmTitle{{0.0f, -150.0f}, {540.0f, 50.0f}, 32.0f};
inline constexpr Place kConfirmQuestion{{0.0f, -30.0f}, {540.0f, 160.0f}, 28.0f};
inline constexpr float kConfirmButtonY = 130.0f;
// The toast lies low on the screen (from the screen's centre); its text from the toast's centre.
inline constexpr Place kToast{{0.0f, 380.0f}, {640.0f, 110.0f}};
inline constexpr Place kToastText{{}, {600.0f, 90.0f}, 28.0f};
inline constexpr engine::Color kToastColor{1.0f, 1.0f, 1.0f, 0.95f};  // the strip's art is dark itself

// --- The settings panel -----------------------------------------------------------------------

// Five switch rows under the title: music, sound, then how the game shows itself; under them
// the log-out button of a player with an account, or the line that says they logged out.
inline constexpr Vector2 kSettingsBodySize{640.0f, 840.0f};
inline constexpr Place kSettingsTitle{{0.0f, -310.0f}, {400.0f, 50.0f}, 34.0f};
inline constexpr Place kSettingsClose{{260.0f, -310.0f}, {80.0f, 80.0f}};
inline constexpr float kMusicRowY = -200.0f;
inline constexpr float kSoundRowY = -85.0f;
inline constexpr float kNotationRowY = 30.0f;
inline constexpr float kConfirmRowY = 145.0f;
inline constexpr float kMotionRowY = 260.0f;
inline constexpr Place kSettingsLogOut{{0.0f, 350.0f}, {280.0f, 64.0f}, 26.0f};
inline constexpr Place kSettingsLoggedOut{{0.0f, 350.0f}, {560.0f, 50.0f}, 24.0f};
// One switch row, from the row's centre: icon, label, switch button. The label
// holds the longest one, "Confirm diamonds: Off", on one line.
inline constexpr Vector2 kSwitchRowSize{580.0f, 100.0f};
inline constexpr Place kSwitchIcon{{-250.0f, 0.0f}, {64.0f, 64.0f}};
inline constexpr Place kSwitchLabel{{-30.0f, 0.0f}, {350.0f, 44.0f}, 26.0f};
inline constexpr Place kSwitchButton{{218.0f, 0.0f}, {130.0f, 66.0f}};
// The label's letters: dark green while on, dark red while off, each over 4.5:1
// against the cream panel.
inline constexpr engine::Color kOutlineOn{0.1f, 0.42f, 0.1f, 1.0f};
inline constexpr engine::Color kOutlineOff{0.55f, 0.12f, 0.12f, 1.0f};
// The gear at the right end of the top bar (from the bar's centre).
inline constexpr Place kSettingsButton{{kScreenWidth / 2 - 55.0f, 0.0f}, {80.0f, 80.0f}};

// --- The rating prompt ------------------------------------------------------------------------

inline constexpr Vector2 kRatingBodySize{600.0f, 460.0f};
inline constexpr Place kRatingTitle{{0.0f, -160.0f}, {520.0f, 50.0f}, 34.0f};
inline constexpr Place kRatingStars{{0.0f, -70.0f}, {360.0f, 72.0f}};
inline constexpr Place kRatingMessage{{0.0f, 20.0f}, {520.0f, 60.0f}, 28.0f};
inline constexpr float kRatingButtonY = 140.0f;

// --- Flying coins and floating cash amounts ---------------------------------------------------

inline constexpr Vector2 kCoinSize{48.0f, 48.0f};
inline constexpr Vector2 kJumpCashSize{220.0f, 50.0f};
inline constexpr float kJumpCashFontSize = 30.0f;

}  // namespace game::layout::presentation
