#pragma once

#include <string_view>

// Names of the objects that carry the scene's buttons, so that tests and the balance bot press
// the real buttons (engine::Object::FindDescendant) rather than calling the code behind them.
namespace game::buttons {

// On a kitchen floor, the elevator and the restaurant.
inline constexpr std::string_view kTap = "tap";
inline constexpr std::string_view kLevel = "levelButton";
inline constexpr std::string_view kManager = "managerButton";
// On a manager slot (the slot's activeButton object).
inline constexpr std::string_view kActivate = "activateButton";

// The barrier panel and the new-floor slot.
inline constexpr std::string_view kUnlockCash = "unlockCash";
inline constexpr std::string_view kUnlockDiamond = "unlockDiamond";
inline constexpr std::string_view kStartProcess = "startProcess";
inline constexpr std::string_view kReduceProcess = "reduceProcess";
inline constexpr std::string_view kFinishDiamond = "finishDiamond";
inline constexpr std::string_view kDismiss = "dismiss";

// Upgrade panels.
inline constexpr std::string_view kUpgrade = "upgrade";
inline constexpr std::string_view kStepMax = "stepMax";
inline constexpr std::string_view kStep1 = "step1";
inline constexpr std::string_view kStep10 = "step10";
inline constexpr std::string_view kStep50 = "step50";

// The manager panel, its entries and the sale panel.
inline constexpr std::string_view kHire = "hire";
inline constexpr std::string_view kHireSpecial = "hireSpecial";
inline constexpr std::string_view kAssign = "assign";
inline constexpr std::string_view kUnassign = "unassign";
inline constexpr std::string_view kSell = "sell";
inline constexpr std::string_view kSellHalf = "sellHalf";
inline constexpr std::string_view kSellFull = "sellFull";

// Shared by every panel and box.
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kYes = "yes";
inline constexpr std::string_view kNo = "no";

// The top bar, the settings panel and the boost panel.
inline constexpr std::string_view kSettings = "settingsButton";
inline constexpr std::string_view kLogOut = "logOutButton";
inline constexpr std::string_view kMusic = "musicButton";
inline constexpr std::string_view kSound = "soundButton";
inline constexpr std::string_view kNotation = "notationButton";
inline constexpr std::string_view kConfirmDiamonds = "confirmDiamondsButton";
inline constexpr std::string_view kReducedMotion = "reducedMotionButton";
inline constexpr std::string_view kBoost = "boostButton";
inline constexpr std::string_view kWatchAd = "watchAdButton";

// The shop, its section tabs and cards (each card's button is kBuy), and the inventory's cards.
inline constexpr std::string_view kShop = "shopButton";
inline constexpr std::string_view kInventory = "inventoryButton";
inline constexpr std::string_view kTabPacks = "tabPacks";
inline constexpr std::string_view kTabCoins = "tabCoins";
inline constexpr std::string_view kTabBoosts = "tabBoosts";
inline constexpr std::string_view kTabDiamonds = "tabDiamonds";
inline constexpr std::string_view kBuy = "buy";
inline constexpr std::string_view kUse = "use";
inline constexpr std::string_view kToShop = "toShop";

// The overview and its rows.
inline constexpr std::string_view kOverview = "overviewButton";
inline constexpr std::string_view kActivateAll = "activateAll";
// The advert, the offline earnings panel and the diamond reward buttons.
inline constexpr std::string_view kAdvertClose = "advertClose";
inline constexpr std::string_view kOfflineDouble = "offlineDouble";
inline constexpr std::string_view kOfflineCollect = "offlineCollect";
inline constexpr std::string_view kFreeDiamonds = "freeDiamonds";
inline constexpr std::string_view kAdDiamonds = "adDiamonds";

}  // namespace game::buttons
