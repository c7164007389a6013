#pragma once

#include "engine/core/Vector2.h"

// The geometry of the account screen, top to bottom: title and close button, who is logged in,
// the form (e-mail, password, the two agreement switches, log-in and sign-up), the state line,
// the policy links, the saved games and log-out row, account deletion and the publisher's
// contact lines. Positions are relative to the screen's centre, y downwards.
namespace shell::layout::account {

using engine::Vector2;

inline constexpr Vector2 kPanelSize{640.0f, 1060.0f};
inline constexpr Vector2 kTitlePosition{0.0f, -470.0f};
inline constexpr Vector2 kTitleSize{560.0f, 60.0f};
inline constexpr float kTitleFontSize = 40.0f;
inline constexpr Vector2 kClosePosition{270.0f, -480.0f};
inline constexpr Vector2 kCloseSize{64.0f, 64.0f};
inline constexpr Vector2 kWhoPosition{0.0f, -412.0f};
inline constexpr Vector2 kWhoSize{560.0f, 36.0f};
inline constexpr float kWhoFontSize = 22.0f;

inline constexpr Vector2 kEmailPosition{0.0f, -340.0f};
inline constexpr Vector2 kPasswordPosition{0.0f, -250.0f};
inline constexpr Vector2 kInputSize{520.0f, 70.0f};
inline constexpr Vector2 kAgreeTermsPosition{0.0f, -165.0f};
inline constexpr Vector2 kAgreePrivacyPosition{0.0f, -100.0f};
inline constexpr Vector2 kLogInPosition{-135.0f, 0.0f};
inline constexpr Vector2 kSignUpPosition{135.0f, 0.0f};
inline constexpr Vector2 kFormButtonSize{240.0f, 84.0f};

inline constexpr Vector2 kStatePosition{0.0f, 90.0f};
inline constexpr Vector2 kStateSize{560.0f, 80.0f};
inline constexpr float kStateFontSize = 24.0f;

inline constexpr Vector2 kTermsPosition{-150.0f, 180.0f};
inline constexpr Vector2 kPrivacyPosition{150.0f, 180.0f};
inline constexpr Vector2 kLinkSize{250.0f, 56.0f};
inline constexpr float kSmallButtonFontSize = 22.0f;

inline constexpr Vector2 kEarlierPosition{-125.0f, 258.0f};
inline constexpr Vector2 kEarlierSize{300.0f, 60.0f};
inline constexpr Vector2 kEarlierGuestPosition{0.0f, 258.0f};  // a guest has no log-out beside it
inline constexpr Vector2 kLogOutPosition{165.0f, 258.0f};
inline constexpr Vector2 kLogOutSize{220.0f, 60.0f};
inline constexpr Vector2 kDeletePosition{0.0f, 336.0f};
inline constexpr Vector2 kDeleteSize{300.0f, 56.0f};

inline constexpr Vector2 kCompanyPosition{0.0f, 420.0f};
inline constexpr Vector2 kCompanySize{560.0f, 34.0f};
inline constexpr float kCompanyFontSize = 20.0f;
inline constexpr Vector2 kContactPosition{0.0f, 454.0f};
inline constexpr Vector2 kContactSize{560.0f, 34.0f};
inline constexpr float kContactFontSize = 18.0f;

}  // namespace shell::layout::account
