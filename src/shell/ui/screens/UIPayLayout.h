#pragma once

#include "engine/core/Vector2.h"

// The geometry of the shell's pay screen (UIPay), in virtual pixels of the portrait screen,
// relative to the screen's centre, y downwards.
namespace shell::ui::pay {

using engine::Vector2;

inline constexpr Vector2 kPanelSize{640.0f, 1000.0f};
inline constexpr Vector2 kClosePosition{270.0f, -440.0f};
inline constexpr Vector2 kCloseSize{64.0f, 64.0f};

// The entry: its picture, what it brings and its price.
inline constexpr Vector2 kPicturePosition{0.0f, -340.0f};
inline constexpr Vector2 kPictureSize{140.0f, 140.0f};
inline constexpr Vector2 kAmountPosition{0.0f, -230.0f};
inline constexpr Vector2 kAmountSize{560.0f, 60.0f};
inline constexpr float kAmountFontSize = 40.0f;
inline constexpr Vector2 kPricePosition{0.0f, -172.0f};
inline constexpr Vector2 kPriceSize{560.0f, 50.0f};
inline constexpr float kPriceFontSize = 34.0f;

// What the player owns now, under the price.
inline constexpr Vector2 kBalancePosition{0.0f, -118.0f};
inline constexpr Vector2 kBalanceSize{560.0f, 40.0f};
inline constexpr float kBalanceFontSize = 22.0f;

// The two switches, the three payment buttons and the refund link.
inline constexpr Vector2 kAdultPosition{0.0f, -50.0f};
inline constexpr Vector2 kAgreePosition{0.0f, 15.0f};
inline constexpr Vector2 kPayButtonSize{420.0f, 76.0f};
inline constexpr float kFirstPayButtonY = 110.0f;
inline constexpr float kPayButtonStep = 90.0f;
inline constexpr Vector2 kRefundPosition{0.0f, 380.0f};
inline constexpr Vector2 kRefundSize{260.0f, 50.0f};
inline constexpr float kRefundFontSize = 20.0f;
inline constexpr Vector2 kCompanyPosition{0.0f, 440.0f};
inline constexpr Vector2 kCompanySize{560.0f, 34.0f};
inline constexpr float kCompanyFontSize = 20.0f;

}  // namespace shell::ui::pay
