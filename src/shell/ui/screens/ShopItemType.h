#pragma once

namespace shell {

enum class ShopItemType : int { gem = 0, coin = 1 };

}  // namespace shell
