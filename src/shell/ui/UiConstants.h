/*
 * Gives the shell's screens one shared set of sizes, colours, picture names and wording, so a
 * change here reaches the screens that use the constant. Everything is inline constexpr: the files
 * that include the header share one definition of each value, and nothing has to be set up at run
 * time. The texts are string_views over literals, which last as long as the program, so a view of
 * one never dangles. Code that joins texts, as UIAccount does for its identity line, first makes a
 * std::string.
 */
#pragma once

#include <string_view>

#include "engine/ui/Color.h"

// Layout, look and fixed texts of the shell's screens, in virtual pixels of the portrait screen
// the game uses, with the game's own pictures and colours.
namespace shell::ui {

// UIMgr centres the canvas at half of both sizes, (360, 640), and gives each layer and loaded view
// the full 720 by 1280. Layouts that count from the centre therefore have x from -360 to 360 and y
// from -640 to 640: the account panel, 1060 high, leaves 110 free above and below.
inline constexpr float kScreenWidth = 720.0f;
inline constexpr float kScreenHeight = 1280.0f;

// Channels run from 0 to 1 with the alpha last, so the 0.16 that begins kInk is about 41 on a
// scale of 0 to 255.
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kInk{0.16f, 0.12f, 0.10f, 1.0f};
inline constexpr engine::Color kCream{1.0f, 0.97f, 0.9f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
// Black at alpha 0.55: with ordinary blending 45 percent of what lies beneath still shows, so a
// white of 1.0 comes out as 0.45.
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kWarm{0.55f, 0.27f, 0.13f, 1.0f};
inline constexpr engine::Color kError{0.75f, 0.15f, 0.1f, 1.0f};

// A picture's name. The node name "panel" that UIBase_Size looks up is a separate literal in
// BuildView, so changing one does not change the other.
inline constexpr std::string_view kSpritePanel = "panel";
inline constexpr std::string_view kSpritePanelWide = "panel_wide";
inline constexpr std::string_view kSpriteBack = "world_back";  // a column of the brick wall
inline constexpr std::string_view kSpriteGreen = "button_green";
inline constexpr std::string_view kSpriteBlue = "button_blue";
inline constexpr std::string_view kSpriteGrey = "button_grey";
inline constexpr std::string_view kSpriteClose = "button_close";
inline constexpr std::string_view kSpriteSwitchOn = "switch_on";
inline constexpr std::string_view kSpriteSwitchOff = "switch_off";
inline constexpr std::string_view kSpriteProgressBack = "progress_bg";
inline constexpr std::string_view kSpriteProgressFill = "progress_fill";
inline constexpr std::string_view kSpriteDiamond = "icon_diamond";
inline constexpr std::string_view kSpriteCash = "icon_cash";
inline constexpr std::string_view kSpriteStars = "rate_stars";
inline constexpr std::string_view kSpriteChef = "chef_wave_0";

// The loading screen fills its bar in kDefaultLoadTime seconds, from kProgressStart.
inline constexpr float kDefaultLoadTime = 2.0f;
inline constexpr float kFastLoadSpeed = 4.0f;
// A share of the full bar: the 0.95 that is left, spread evenly over 2 seconds, makes 0.475 a
// second.
inline constexpr float kProgressStart = 0.05f;
inline constexpr std::string_view kPercentSign = "%";

inline constexpr std::string_view kTitle = "Stockpot";
// Ends in a space so that the value can be joined on directly.
inline constexpr std::string_view kUserIdPrefix = "Player ID: ";
// UIAccount shows this on its identity line when nobody is logged in, in place of kLoggedInAs and
// the e-mail.
inline constexpr std::string_view kGuest = "Playing as a guest";
inline constexpr std::string_view kPlay = "Play";
inline constexpr std::string_view kAccount = "Account";
inline constexpr std::string_view kShop = "Shop";
inline constexpr std::string_view kExit = "Exit";
inline constexpr std::string_view kLoading = "Loading";
inline constexpr std::string_view kEmailHint = "E-mail";
inline constexpr std::string_view kPasswordHint = "Password";
inline constexpr std::string_view kSignUp = "Sign up";
inline constexpr std::string_view kLogIn = "Log in";
// UIAccount shows this while a request runs, for a sign-up as well as for a log-in.
inline constexpr std::string_view kLoggingIn = "Logging in...";
inline constexpr std::string_view kAgreeTerms = "I accept the terms of use";
inline constexpr std::string_view kAgreePrivacy = "I accept the privacy policy";
inline constexpr std::string_view kTermsLink = "Terms of use";
inline constexpr std::string_view kPrivacyLink = "Privacy policy";
inline constexpr std::string_view kRefundLink = "Refund policy";
// This and the next two are the refusals of UIAccount::CheckForm, in the order it tests. Only the
// first that applies is shown, so an empty form asks for the e-mail before anything else.
inline constexpr std::string_view kBadEmail = "Please enter a valid e-mail address.";
inline constexpr std::string_view kNoPassword = "Please enter a password.";
inline constexpr std::string_view kMustAgree = "Please accept the terms of use and the privacy policy.";
inline constexpr std::string_view kOffline =
    "No game server is set up: the account and the shop are offline.";
inline constexpr std::string_view kGemTab = "Gems";
inline constexpr std::string_view kCoinTab = "Coins";
// What the pay screen says it sells when the entry is one of the game's one-time packs.
inline constexpr std::string_view kPackEntry = "A lasting pack";
inline constexpr std::string_view kBuy = "Buy";
inline constexpr std::string_view kShopEmpty = "The shop has nothing on offer right now.";
// The pay screen's balance line: "You own 12.5K cash and 454 diamonds".
inline constexpr std::string_view kBalanceLead = "You own ";
// Needs its space at both ends, because an amount stands directly before it and another directly
// after.
inline constexpr std::string_view kBalanceCash = " cash and ";
inline constexpr std::string_view kBalanceDiamonds = " diamonds";
inline constexpr std::string_view kAdult = "I am 18 or older";
inline constexpr std::string_view kAgreePay = "I accept the refund policy";
inline constexpr std::string_view kPayNeedsToggles = "Please confirm both boxes, and log in, before paying.";
inline constexpr std::string_view kPayApple = "Apple Pay";
inline constexpr std::string_view kPayGoogle = "Google Pay";
inline constexpr std::string_view kPayCashapp = "Cash App";
inline constexpr std::string_view kPaymentApple = "apple";
inline constexpr std::string_view kPaymentGoogle = "google";
inline constexpr std::string_view kPaymentCashapp = "cashapp";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kExitQuestion = "Leave the kitchen for now?";
inline constexpr std::string_view kDeleteAccount = "Delete account";
inline constexpr std::string_view kDeleteQuestion =
    "Enter your password to delete your account and its data on the server.";
inline constexpr std::string_view kRateQuestion = "Enjoying Stockpot? Rate it!";
inline constexpr std::string_view kRate = "Rate";
// The rate button without a store page, and the tip of a page that did not open.
inline constexpr std::string_view kRateNoStore = "No store page";
inline constexpr std::string_view kRateNotOpened = "The store page could not be opened.";
inline constexpr std::string_view kLater = "Later";
inline constexpr std::string_view kKeepQuestion =
    "The saved game on this device and the one on the server differ. Which one do you keep?";
inline constexpr std::string_view kKeepLocal = "This device";
inline constexpr std::string_view kKeepServer = "Server";
inline constexpr std::string_view kKeepThis = "Keep this";
// Spells out the way to the list by the wording of kAccount and kEarlierSaves; if either is
// reworded, this sentence has to follow.
inline constexpr std::string_view kKeepNote =
    "The other one is kept too: bring it back any time from Account, Earlier saved games.";
// The save labels that take a value end in a space, so "Cash " and "12.5K" join to "Cash 12.5K".
inline constexpr std::string_view kSaveCash = "Cash ";
inline constexpr std::string_view kSaveDiamonds = "Diamonds ";
inline constexpr std::string_view kSaveFloors = "Floors ";
inline constexpr std::string_view kSaveTopLevel = "Top kitchen level ";
// Ten characters against the 18 of kSaveTopLevel, which leaves more of a line to the number.
inline constexpr std::string_view kSaveTopLevelShort = "Top level ";
inline constexpr std::string_view kSaveManagers = "Managers ";
inline constexpr std::string_view kSaveLastPlayed = "Played ";
inline constexpr std::string_view kSaveBroken = "This saved game cannot be read.";
inline constexpr std::string_view kSaveNoGame = "No game played yet.";
inline constexpr std::string_view kEarlierSaves = "Earlier saved games";
inline constexpr std::string_view kEarlierLoading = "Looking for earlier saved games...";
inline constexpr std::string_view kEarlierNone = "No earlier saved games yet.";
inline constexpr std::string_view kEarlierOffline =
    "The server did not answer: only this device's games are listed.";
// Ends in a comma and a space: it opens a line that goes on with more text.
inline constexpr std::string_view kOnServer = "On the server, ";
inline constexpr std::string_view kOnDevice = "On this device, ";
// Starts with a space because it is added to the end of a line.
inline constexpr std::string_view kCurrentSave = " (the account's current game)";
inline constexpr std::string_view kBringBack = "Bring back";
inline constexpr std::string_view kPlayingSave = "The game you are playing";
inline constexpr std::string_view kBroughtBack = "That game is back; the one it replaced is kept here too.";
inline constexpr std::string_view kNewer = "Newer";
inline constexpr std::string_view kOlder = "Older";
inline constexpr std::string_view kLogOut = "Log out";
// UIAccount puts this on the state line after a log-out, while the identity line changes to
// kGuest.
inline constexpr std::string_view kLoggedOut = "Logged out: you play on as a guest on this device.";
inline constexpr std::string_view kLoggedInAs = "Logged in as ";
// UIAccount opens the choice only when the game here belongs to an account. Otherwise it signs up
// with Move and asks nothing.
inline constexpr std::string_view kNewAccountQuestion =
    "The game on this device belongs to an account. What should the new account play?";
inline constexpr std::string_view kNewAccountFresh = "A new game";
inline constexpr std::string_view kNewAccountMove = "Move this game";
inline constexpr std::string_view kNewAccountNote =
    "A new game keeps this one on this device and with its own account.";

// The exit screen quits after this many seconds, so its button press is seen.
inline constexpr double kExitDelaySeconds = 0.2;

}  // namespace shell::ui
