#pragma once

#include <array>
#include <string_view>

// The game's texts, English first: every text a player sees comes from here, so that none is
// scattered through the code and a translation has one place to start. Each subsystem keeps
// its own section.
namespace game::strings {

// --- Production chain -------------------------------------------------------------------------

// A station's level, written after this prefix ("Lv. 12").
inline constexpr std::string_view kLevelPrefix = "Lv. ";
// After the loading screen's progress figure.
inline constexpr std::string_view kLoadingSuffix = "%";
// The cabin's cargo text while the cabin is empty.
inline constexpr std::string_view kCabinEmpty = "0";
// Over the elevator's two figures: what waits at the top for the waiters, what the cabin carries.
inline constexpr std::string_view kElevatorStockCaption = "Waiting";
inline constexpr std::string_view kCabinCaption = "Carried";
// Before the time one speed-up takes off the barrier ("-1m").
inline constexpr std::string_view kReduceTimePrefix = "-";
// "Open the next floor for 12 diamonds?"
inline constexpr std::string_view kUnlockFloorConfirm1 = "Open the next floor for ";
inline constexpr std::string_view kUnlockConfirm2 = " diamonds?";
// "Finish the works now for 12 diamonds?"
inline constexpr std::string_view kFinishBarrierConfirm = "Finish the works now for ";
inline constexpr std::string_view kNotEnoughDiamonds = "Not enough diamonds!";

// Labels of the chain's screens.
inline constexpr std::string_view kNewFloorTitle = "New kitchen floor";
inline constexpr std::string_view kBarrierTitle = "Road works";
inline constexpr std::string_view kBarrierLockedHint = "Clear the way to build on";
inline constexpr std::string_view kBarrierProcessHint = "Works in progress";
inline constexpr std::string_view kBarrierUnlockedHint = "The way is clear!";
inline constexpr std::string_view kDismissLabel = "Build on";
inline constexpr std::string_view kRestaurantTitle = "Restaurant";

// The names under the top bar's buttons.
inline constexpr std::string_view kTopShop = "Shop";
inline constexpr std::string_view kTopItems = "Items";
inline constexpr std::string_view kTopOverview = "Overview";

// Tutorial hints.
inline constexpr std::string_view kHintUnlockFloor = "Open your first kitchen!";
inline constexpr std::string_view kHintTapKitchen = "Tap to cook";
inline constexpr std::string_view kHintTapElevator = "Tap to collect";
inline constexpr std::string_view kHintTapRestaurant = "Tap to serve";
inline constexpr std::string_view kHintManager = "Hire a manager";
// While the first hire is not yet affordable: "$410 more to hire".
inline constexpr std::string_view kHintEarn1 = "";
inline constexpr std::string_view kHintEarn2 = " more to hire";
// Before a cash amount in a sentence ("$410"); the figures beside a cash icon go without it.
inline constexpr std::string_view kCashSign = "$";

// --- Managers ---------------------------------------------------------------------------------
// An empty manager slot, and the slot's activate button.
inline constexpr std::string_view kSlotEmpty = "Hire";
inline constexpr std::string_view kSlotActivate = "Boost!";
// The manager panel.
// Whose the panel is: "Floor 3 managers", "Elevator managers", "Restaurant managers".
inline constexpr std::string_view kManagerTitleFloor1 = "Floor ";
inline constexpr std::string_view kManagerTitleFloor2 = " managers";
inline constexpr std::string_view kManagerTitleElevator = "Elevator managers";
inline constexpr std::string_view kManagerTitleRestaurant = "Restaurant managers";
inline constexpr std::string_view kManagerAssignedHeader = "Working here";
inline constexpr std::string_view kManagerRosterHeader = "Waiting for work";
inline constexpr std::string_view kManagerHire = "Hire";
inline constexpr std::string_view kManagerHireSpecial = "Free hire";
inline constexpr std::string_view kManagerHireSpecialNote = "Senior or better";
// Short enough for one line over the hire button.
inline constexpr std::string_view kManagerHintHire = "Hire a manager!";
// An entry's buttons.
inline constexpr std::string_view kManagerAssign = "Assign";
inline constexpr std::string_view kManagerUnassign = "Remove";
inline constexpr std::string_view kManagerSell = "Sell";
inline constexpr std::string_view kManagerActivate = "Boost!";
// The grades' names, by Experience: Junior, Senior, Expert, Master.
inline constexpr std::array<std::string_view, 4> kManagerGrades = {"Junior", "Senior", "Expert", "Master"};
// An entry's skill lines: "Lasts 1m30s", "-20% upgrade cost", "x2 cooking speed".
inline constexpr std::string_view kManagerDurationPrefix = "Lasts ";
struct SkillText {
    std::string_view prefix;  // one character
    std::string_view suffix;
};
// By ManagerSkill: UpgradeCost, WalkingSpeed, CookingSpeed, LoadingSpeed, MovementSpeed,
// LoadExpansion.
inline constexpr std::array<SkillText, 6> kManagerSkillTexts = {{
    {"-", "% upgrade cost"},
    {"x", " walking speed"},
    {"x", " cooking speed"},
    {"x", " loading speed"},
    {"x", " ride speed"},
    {"x", " load size"},
}};
// The sale panel and its notice: "Manager sold for 1.25K!".
inline constexpr std::string_view kSellTitle = "Sell manager";
inline constexpr std::string_view kSellPaid = "Hired for";
// The sale buttons, before the cash each pays: "Sell for $250", "Ad: $500".
inline constexpr std::string_view kSellHalf = "Sell for ";
inline constexpr std::string_view kSellFull = "Ad: ";
inline constexpr std::string_view kSoldPrefix = "Manager sold for ";
inline constexpr std::string_view kSoldSuffix = "!";

// --- Overview ---------------------------------------------------------------------------------
// A row's title, "Kitchen Lv. 12": the station's name, this separator and the level.
inline constexpr std::string_view kOverviewSeparator = " Lv. ";
// By Location: Kitchen, Elevator, Restaurant.
inline constexpr std::array<std::string_view, 3> kOverviewStations = {"Kitchen", "Elevator", "Restaurant"};
inline constexpr std::string_view kOverviewTitle = "Overview";
// The two figures over the rows: "Kitchens cook 101/s", "The restaurant sells 68/s".
inline constexpr std::string_view kOverviewTotal = "Kitchens cook";
inline constexpr std::string_view kOverviewSales = "The restaurant sells";
// After it while a boost runs: "The restaurant sells at x4".
inline constexpr std::string_view kOverviewSalesBoost = " at x";
inline constexpr std::string_view kOverviewNoManager = "No manager";
inline constexpr std::string_view kOverviewActivate = "Boost!";
inline constexpr std::string_view kOverviewActivateAll = "Boost all";

// --- Boosts -----------------------------------------------------------------------------------
// The multiplier, "x4", and the remaining-time texts when no timed boost runs.
inline constexpr std::string_view kBoostMultiplierPrefix = "x";
inline constexpr std::string_view kBoostNone = "Boost";
// The panel's figures with what they are: "x4 income", "First boost ends in 29m41s".
inline constexpr std::string_view kBoostMultiplierSuffix = " income";
inline constexpr std::string_view kBoostFirstEnd = "First boost ends in ";
inline constexpr std::string_view kBoostPermanent = "Forever";
// The panel's description: "Watch an ad to earn x2 income for 2h".
inline constexpr std::string_view kBoostDescription1 = "Watch an ad to earn x";
inline constexpr std::string_view kBoostDescription2 = " income for ";
inline constexpr std::string_view kBoostTitle = "Income boost";
inline constexpr std::string_view kBoostRunning = "Boost running";
inline constexpr std::string_view kBoostIdle = "No boost running";
inline constexpr std::string_view kBoostIdleHint = "Boost your income!";
inline constexpr std::string_view kBoostWatchAd = "Watch ad";
inline constexpr std::string_view kBoostItems = "Item boosts";
// On the boost panel's time bar: "Ad boost: 1h30m left, +2h with the next ad", or with none
// left, only what the next ad adds ("Ad boost: +2h with the next ad").
inline constexpr std::string_view kBoostBarAd = "Ad boost: ";
inline constexpr std::string_view kBoostBarLeft = " left, ";
inline constexpr std::string_view kBoostBarNext1 = "+";
inline constexpr std::string_view kBoostBarNext2 = " with the next ad";

// The notice of diamonds paid, "You got 10 diamonds!" (also for diamonds bought), and the
// main screen's diamond reward buttons.
inline constexpr std::string_view kDiamondsPaid1 = "You got ";
inline constexpr std::string_view kDiamondsPaid2 = " diamonds!";
// "Free: 10 diamonds", "+10" (beside a diamond), and over the cooldown's time, "More in".
inline constexpr std::string_view kFreeDiamondsPrefix = "Free ";
inline constexpr std::string_view kFreeDiamondsSuffix = "";
inline constexpr std::string_view kAdDiamondsPrefix = "+";
inline constexpr std::string_view kAdDiamondsLater = "More in";

// The offline earnings panel: "You were away for 6h30m.", and when the time was cut,
// "You were away for 2d. The kitchen earns for 4h at most while you are away."
inline constexpr std::string_view kOfflineTitle = "While you were away";
inline constexpr std::string_view kOfflineEarned = "Your restaurant earned";
inline constexpr std::string_view kOfflineAwayPrefix = "You were away for ";
inline constexpr std::string_view kOfflineAwaySuffix = ".";
inline constexpr std::string_view kOfflineCappedPrefix = " The kitchen earns for ";
inline constexpr std::string_view kOfflineCappedSuffix = " at most while you are away.";
inline constexpr std::string_view kOfflineCollect = "Collect";
inline constexpr std::string_view kOfflineDouble = "Watch ad: x2";

// --- Upgrade panels ---------------------------------------------------------------------------
// Headings and prefixes: "Kitchen level 12", "Lv. 12", "Lv. 25", "x10".
inline constexpr std::string_view kPanelKitchenTitle = "Kitchen level ";
inline constexpr std::string_view kPanelElevatorTitle = "Elevator level ";
inline constexpr std::string_view kPanelRestaurantTitle = "Restaurant level ";
inline constexpr std::string_view kPanelLevelPrefix = "Lv. ";
inline constexpr std::string_view kPanelNoMilestone = "All bonuses";
inline constexpr std::string_view kPanelLevelCountPrefix = "x";
// An increase ("+12") and the diamond bonus ("+5"); a rate's unit is the figures' own ("350/s").
inline constexpr std::string_view kPanelIncreaseMark = "+";
inline constexpr std::string_view kPanelDiamondPrefix = "+";
// At the maximum level: every increase and the level count, and the price.
inline constexpr std::string_view kPanelMaxText = "MAX";
inline constexpr std::string_view kPanelMaxPrice = "-";
// Row names.
inline constexpr std::string_view kPanelRowTotalOutput = "Output";
inline constexpr std::string_view kPanelRowTotalTransport = "Transport";
inline constexpr std::string_view kPanelRowCooks = "Cooks";
inline constexpr std::string_view kPanelRowLoadPerCook = "Load per cook";
inline constexpr std::string_view kPanelRowCookingSpeed = "Cooking speed";
inline constexpr std::string_view kPanelRowWalkingSpeed = "Walking speed";
inline constexpr std::string_view kPanelRowLoad = "Load";
inline constexpr std::string_view kPanelRowLoadingSpeed = "Loading speed";
inline constexpr std::string_view kPanelRowRideSpeed = "Ride speed";
inline constexpr std::string_view kPanelRowWaiters = "Waiters";
inline constexpr std::string_view kPanelRowLoadPerWaiter = "Load per waiter";
inline constexpr std::string_view kPanelRowServingSpeed = "Serving speed";
// Buttons and captions.
inline constexpr std::string_view kPanelUpgrade = "Upgrade";
inline constexpr std::string_view kPanelStep1 = "x1";
inline constexpr std::string_view kPanelStep10 = "x10";
inline constexpr std::string_view kPanelStep50 = "x50";
inline constexpr std::string_view kPanelStepMax = "MAX";
inline constexpr std::string_view kPanelNextBonus = "Next bonus";

// --- Shop and items ---------------------------------------------------------------------------
// The shop's titles, section headings and tabs.
inline constexpr std::string_view kShopTitle = "Shop";
inline constexpr std::string_view kShopPacks = "Packs";
inline constexpr std::string_view kShopCoins = "Cash";
inline constexpr std::string_view kShopBoosts = "Boosts";
inline constexpr std::string_view kShopDiamonds = "Diamonds";
// Before a boost item's duration ("Lasts 30m").
inline constexpr std::string_view kShopBoostPrefix = "Lasts ";
// Before the amount of a product sold for money, "+100".
inline constexpr std::string_view kShopDiamondPrefix = "+";
// In place of the products sold for money while the shell has no shop list from the server.
inline constexpr std::string_view kShopNeedsServer =
    "Diamonds and cash are sold through the game server, which cannot be reached right now.";
// The packs' names and what they do, by pack: the income pack, the offline pack.
inline constexpr std::string_view kShopIncomePackName = "Income x2";
inline constexpr std::string_view kShopIncomePackText = "Every sale earns double, for good.";
inline constexpr std::string_view kShopOfflinePackName = "Offline x2";
inline constexpr std::string_view kShopOfflinePackText = "Double pay while you are away, for good.";
// Every question names what it buys, with its amount: "Buy $12.5K cash for 10 diamonds?",
// "Buy a boost item, x2 income for 30m, for 20 diamonds?"
inline constexpr std::string_view kShopConfirm1 = "Buy ";
inline constexpr std::string_view kShopCoinWhat = " cash";
inline constexpr std::string_view kShopBoostWhat1 = "a boost item, x";
inline constexpr std::string_view kShopBoostWhat2 = " income for ";
inline constexpr std::string_view kShopBoostWhat3 = ",";
inline constexpr std::string_view kShopConfirmFor = " for ";
inline constexpr std::string_view kShopConfirm2 = " diamonds?";
// A purchase paid for and credited: "+300 diamonds", "+5K cash", "+300 diamonds and +5K cash".
inline constexpr std::string_view kCreditPlus = "+";
inline constexpr std::string_view kCreditDiamonds = " diamonds";
inline constexpr std::string_view kCreditCash = " cash";
inline constexpr std::string_view kCreditAnd = " and ";
// "Pack bought: Income x2", "Pack bought: Income x2 and Offline x2"
inline constexpr std::string_view kCreditPacks = "Pack bought: ";
inline constexpr std::string_view kShopBoostNotice = "Boost item added to your items";
// The inventory: "Owned: 3".
inline constexpr std::string_view kInventoryTitle = "Boost items";
inline constexpr std::string_view kInventoryCountPrefix = "Owned: ";
inline constexpr std::string_view kInventoryUse = "Use";
inline constexpr std::string_view kInventoryEmpty = "No boost items yet.";
inline constexpr std::string_view kInventoryToShop = "To the shop";
inline constexpr std::string_view kInventoryHint = "Using an item boosts your income for its time.";

// --- Presentation -----------------------------------------------------------------------------
// The confirmation box and the toast.
inline constexpr std::string_view kNoticeYes = "Yes";
inline constexpr std::string_view kNoticeNo = "No";
inline constexpr std::string_view kNoticeTitle = "Are you sure?";
// The settings panel: "Music: On", "Sound: Off", "Numbers: Scientific", "Reduced motion: On".
inline constexpr std::string_view kSettingsTitle = "Settings";
inline constexpr std::string_view kSettingsMusic = "Music: ";
inline constexpr std::string_view kSettingsSound = "Sound: ";
inline constexpr std::string_view kSettingsOn = "On";
inline constexpr std::string_view kSettingsOff = "Off";
inline constexpr std::string_view kSettingsNumbers = "Numbers: ";
inline constexpr std::string_view kSettingsShort = "Short";
inline constexpr std::string_view kSettingsScientific = "Scientific";
inline constexpr std::string_view kSettingsConfirmDiamonds = "Confirm diamonds: ";
inline constexpr std::string_view kSettingsReducedMotion = "Reduced motion: ";
inline constexpr std::string_view kSettingsLogOut = "Log out";
inline constexpr std::string_view kSettingsLoggedOut = "Logged out: you play on as a guest.";
// The rating prompt.
inline constexpr std::string_view kRateTitle = "Enjoying Stockpot?";
inline constexpr std::string_view kRateMessage = "A quick rating helps a lot!";
inline constexpr std::string_view kRateYes = "Rate";
// The rate button when no store page is set, and the notice of a page that did not open.
inline constexpr std::string_view kRateNoStore = "No store page";
inline constexpr std::string_view kRateNotOpened = "The store page could not be opened.";
inline constexpr std::string_view kRateLater = "Later";

// The stand-in advert: "Your reward in 4", "Reward earned!", and the status line of every
// reward button: "3 of 10 left today", "Ready in 4m30s", "Back tomorrow".
inline constexpr std::string_view kAdvertTitle = "Advert";
inline constexpr std::string_view kAdvertBody = "A word from our sponsors";
inline constexpr std::string_view kAdvertCountdown = "Your reward in ";
inline constexpr std::string_view kAdvertDone = "Reward earned!";
inline constexpr std::string_view kAdvertSkip = "Skip";
inline constexpr std::string_view kAdvertClose = "Close";
inline constexpr std::string_view kAdLeftOf = " of ";
inline constexpr std::string_view kAdLeftToday = " left today";
inline constexpr std::string_view kAdReadyIn = "Ready in ";
inline constexpr std::string_view kAdNoneLeft = "Back tomorrow";
// The notices of an advert that is not due.
inline constexpr std::string_view kAdNotYet = "Next advert in ";
inline constexpr std::string_view kAdNoMoreToday = "No more adverts for this today";

// --- Saving -----------------------------------------------------------------------------------
// Told once at start when the saved game was damaged.
inline constexpr std::string_view kSaveRepaired =
    "Your save was damaged and has been repaired. All else is kept.";
inline constexpr std::string_view kSavedDataSetAside =
    "Your save could not be read. It is kept aside; a new game starts.";
// Told when a save does not reach the disk ("Not saved: the disk is full. Retrying..."), and
// when saving works again.
inline constexpr std::string_view kSaveFailedPrefix = "Not saved: ";
inline constexpr std::string_view kSaveFailedSuffix = ". Retrying...";
inline constexpr std::string_view kSaveWorksAgain = "Your game is saved again.";
// The strip that stays while saving fails: "Not saved: the disk is full. Last saved at 14:02.
// Retrying." (the time of the last save that reached the disk, with its date when not today).
inline constexpr std::string_view kSaveStripLastSaved = ". Last saved at ";
inline constexpr std::string_view kSaveStripNeverSaved = ". Nothing was saved since the game started";
inline constexpr std::string_view kSaveStripRetrying = ". Retrying.";

}  // namespace game::strings
