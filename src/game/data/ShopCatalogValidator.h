#pragma once

#include "game/data/RuleChecker.h"
#include "game/data/ShopCatalog.h"

namespace game {

// The rules of the shop's products: every pack is one the game knows and is on sale once,
// every price and amount is positive, and a boost item strengthens income.
class ShopCatalogValidator {
  public:
    // Adds the broken rules of `catalog`, found at `path` in its file, to `check`.
    static void Check(const ShopCatalog& catalog, const std::string& path, RuleChecker& check);
};

}  // namespace game
