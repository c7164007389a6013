#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Fixed numbers and names of the shop and the inventory.
namespace game::shop {

// A coin product pays this many instant-cash amounts per unit of its value.
inline constexpr double kInstantCashMultiplier = 1.0;

// The shop has this many cards for what the game server sells for money; more entries than
// that are left to the shell's own shop.
inline constexpr std::size_t kMoneyCards = 6;
// The pictures of the money cards, by what they sell.
inline constexpr std::string_view kDiamondSprite = "icon_diamond";
inline constexpr std::string_view kCashSprite = "icon_cash";

// A bought boost product is one item.
inline constexpr std::int32_t kItemsPerPurchase = 1;

// Jumping to a section leaves this much of the list above its heading.
inline constexpr float kSectionOffset = 10.0f;
// How far short of a section's top a list scrolled by hand may stop and still select its tab.
inline constexpr float kTabGive = 20.0f;

// Analytics texts.
inline constexpr std::string_view kTrackInventory = "inventory";
inline constexpr std::string_view kTrackUse = "use_item";
inline constexpr std::string_view kTrackClose = "close";

}  // namespace game::shop
