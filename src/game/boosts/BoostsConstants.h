#pragma once

#include <cstdint>
#include <string_view>

#include "game/data/ShopCatalog.h"

// Fixed numbers and names of the income boosts and the stations' boost factors.
namespace game::boosts {

// A boost source that adds nothing multiplies the income by one, so the product of the item,
// ad and pack factors is the plain income when no boost runs.
inline constexpr std::int32_t kNeutralFactor = 1;

// A station's speed and load factors at rest: one leaves every speed and load as it is.
inline constexpr float kBaseFactor = 1.0f;

// No upgrade discount: the price rules take off this percentage.
inline constexpr std::int32_t kNoCostReduction = 0;

// The shop's one-time pack that doubles income for good; owning it is an entry of this id in
// the saved list of bought packs. The shop's pack list must use the same id.
inline constexpr std::string_view kBoostPackId = ShopCatalog::kIncomePackId;
// The shop's one-time pack that raises offline earnings for good, owned the same way.
inline constexpr std::string_view kOfflinePackId = ShopCatalog::kOfflinePackId;

// The item slot's icon is this child of the slot.
inline constexpr std::string_view kSlotIconName = "icon";

// Analytics texts of the ad boost.
inline constexpr std::string_view kAdsType = "rewarded";
inline constexpr std::string_view kAdsPosition = "income_boost";

// --- Offline earnings -------------------------------------------------------------------------

// A restaurant without idle income has earned nothing while away: no panel.
inline constexpr double kNoIdleCash = 0.0;

// The panel's advert doubles the amount; the plain collect button pays it as it is. The
// amount offered beside the advert button is the doubled one.
inline constexpr std::int32_t kOfflineCollectFactor = 1;
inline constexpr std::int32_t kOfflineDoubleFactor = 2;
inline constexpr double kOfflineRewardFactor = 2.0;

// Nothing pending once the amount is paid.
inline constexpr double kNoOfflineCash = 0.0;

// The shell writes the store out this long after a payout, once the coins have landed.
inline constexpr double kOfflineSaveDelay = 1.5;

// Analytics texts of the offline panel's advert.
inline constexpr std::string_view kOfflineAdsPosition = "offline_double";

// --- Free diamonds -----------------------------------------------------------------------------

// The free claim comes back one day after it was taken.
inline constexpr std::int32_t kFreeCashRenewSeconds = 24 * 60 * 60;
// Analytics position of the reward adverts.
inline constexpr std::string_view kFreeCashAdsPosition = "free_diamonds";

}  // namespace game::boosts
