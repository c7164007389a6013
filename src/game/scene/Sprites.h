#pragma once

#include <string_view>

// Names of the game's pictures. Each is drawn from assets/art/<name>.svg; each subsystem keeps
// its own section.
namespace game::sprites {

// --- Shared -----------------------------------------------------------------------------------
inline constexpr std::string_view kButtonGreen = "button_green";  // an affordable purchase
inline constexpr std::string_view kButtonGrey = "button_grey";    // one that is not
inline constexpr std::string_view kButtonBlue = "button_blue";    // neutral actions
inline constexpr std::string_view kButtonClose = "button_close";
inline constexpr std::string_view kPanel = "panel";  // the body of a panel
inline constexpr std::string_view kIconCash = "icon_cash";
inline constexpr std::string_view kIconDiamond = "icon_diamond";
inline constexpr std::string_view kArrowHint = "hint_arrow";  // a tutorial hint

// --- Production chain -------------------------------------------------------------------------
inline constexpr std::string_view kIconIdle = "icon_idle";      // an hourglass over a coin
inline constexpr std::string_view kFloorBg = "floor_bg";        // one kitchen row: tiles and stove
inline constexpr std::string_view kStove = "stove";             // where the cooks cook
inline constexpr std::string_view kDropTable = "drop_table";    // where the cooks leave their loads
inline constexpr std::string_view kShaft = "shaft";             // one floor's piece of the shaft
inline constexpr std::string_view kCabin = "cabin";             // the elevator cabin
inline constexpr std::string_view kCabinFill = "cabin_fill";    // the cargo bar in the cabin
inline constexpr std::string_view kProgressBg = "progress_bg";  // behind a progress fill
inline constexpr std::string_view kProgressFill = "progress_fill";
inline constexpr std::string_view kProductFx = "product_fx";  // sparkle while waiters load
inline constexpr std::string_view kRestaurantBg = "restaurant_bg";
inline constexpr std::string_view kCounter = "counter";           // where the waiters sell
inline constexpr std::string_view kLevelBadge = "level_badge";    // the level button
inline constexpr std::string_view kLevelUpArrow = "level_up";     // an upgrade indicator
inline constexpr std::string_view kNewFloorBg = "new_floor_bg";   // the slot that sells a floor
inline constexpr std::string_view kBarrierBg = "barrier_bg";      // road works before more floors
inline constexpr std::string_view kBarrierOpen = "barrier_open";  // the works cleared away
// Animated figures (their clips are "<figure>/<clip>").
inline constexpr std::string_view kCook = "cook";
inline constexpr std::string_view kWaiter = "waiter";
inline constexpr std::string_view kChef = "chef";

// --- Managers ---------------------------------------------------------------------------------
inline constexpr std::string_view kManagerDesk = "manager_desk";        // a station's manager spot
inline constexpr std::string_view kManagerEmpty = "manager_empty";      // a grey silhouette: hire one
inline constexpr std::string_view kManagerGlow = "manager_boost_glow";  // behind a boosting manager
inline constexpr std::string_view kManagerCard = "manager_card";        // one entry of the panel
inline constexpr std::string_view kManagerArea = "manager_area";        // the panel's two areas
inline constexpr std::string_view kManagerAd = "icon_ad";               // a watch-an-ad button
// The seated manager, an animated figure; its skins "junior", "senior" and "expert" dress the
// lower grades, its own look is the Master.
inline constexpr std::string_view kManagerFigure = "manager";

// --- Boosts -----------------------------------------------------------------------------------
inline constexpr std::string_view kBoostButton = "boost_button";  // the top bar's rocket
inline constexpr std::string_view kBoostBorder = "boost_border";  // its ring while the ad boost runs
inline constexpr std::string_view kBoostVfx = "boost_vfx";        // sparks around it meanwhile
inline constexpr std::string_view kBoostBadge = "boost_badge";    // the "x4" flag
inline constexpr std::string_view kBoostBarBack = "boost_bar_back";
inline constexpr std::string_view kBoostBarNext = "boost_bar_next";        // what one more ad adds
inline constexpr std::string_view kBoostBarCurrent = "boost_bar_current";  // the ad boost left
inline constexpr std::string_view kBoostSlot = "boost_slot";               // an item boost's frame
inline constexpr std::string_view kBoostItemX2 = "boost_item_x2";
inline constexpr std::string_view kBoostItemX3 = "boost_item_x3";
inline constexpr std::string_view kBoostItemX5 = "boost_item_x5";
inline constexpr std::string_view kBoostItemX10 = "boost_item_x10";

// --- Upgrade panels ---------------------------------------------------------------------------
inline constexpr std::string_view kMilestoneBar = "milestone_bar";         // the empty bar
inline constexpr std::string_view kMilestoneNow = "milestone_fill_now";    // progress now
inline constexpr std::string_view kMilestoneNext = "milestone_fill_next";  // after the purchase
inline constexpr std::string_view kStepButton = "step_button";             // a purchase size choice
inline constexpr std::string_view kStepMarker = "step_marker";             // frame on the chosen one

// --- Shop and items ---------------------------------------------------------------------------
inline constexpr std::string_view kIconShop = "icon_shop";           // the top bar's shop button
inline constexpr std::string_view kIconItems = "icon_items";         // the top bar's items button
inline constexpr std::string_view kShopCard = "shop_card";           // a card of a grid section
inline constexpr std::string_view kShopCardWide = "shop_card_wide";  // a pack, an owned item
inline constexpr std::string_view kShopTab = "shop_tab";             // a section tab
// The boost items' pictures, by strength.
struct BoostItemSprite {
    int effective;
    std::string_view sprite;
};
inline constexpr BoostItemSprite kBoostItemSprites[] = {
    {2, kBoostItemX2}, {3, kBoostItemX3}, {5, kBoostItemX5}, {10, kBoostItemX10}};

// --- Overview ---------------------------------------------------------------------------------
inline constexpr std::string_view kIconOverview = "icon_overview";  // the top bar's overview button

// --- Presentation -----------------------------------------------------------------------------
inline constexpr std::string_view kCoin = "coin";                   // a flying coin
inline constexpr std::string_view kToast = "toast";                 // the warning strip
inline constexpr std::string_view kIconSettings = "icon_settings";  // the top bar's gear
inline constexpr std::string_view kIconMusicOn = "icon_music_on";
inline constexpr std::string_view kIconMusicOff = "icon_music_off";
inline constexpr std::string_view kIconSoundOn = "icon_sound_on";
inline constexpr std::string_view kIconSoundOff = "icon_sound_off";
inline constexpr std::string_view kIconNumbers = "icon_numbers";  // the number notation switch
inline constexpr std::string_view kIconConfirm = "icon_confirm";  // the diamond question switch
inline constexpr std::string_view kIconMotion = "icon_motion";    // the reduced motion switch
inline constexpr std::string_view kSwitchOn = "switch_on";        // a switch button, on
inline constexpr std::string_view kSwitchOff = "switch_off";      // and off
inline constexpr std::string_view kRateStars = "rate_stars";      // five stars on the rating prompt

// --- Scene dressing ---------------------------------------------------------------------------
inline constexpr std::string_view kHudBar = "hud_bar";        // the top bar's wooden board
inline constexpr std::string_view kWorldBack = "world_back";  // a column of the brick wall behind the world
inline constexpr std::string_view kPanelWide = "panel_wide";  // the body of a short, wide panel

}  // namespace game::sprites
