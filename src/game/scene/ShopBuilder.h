#pragma once

namespace engine {
class Object;
}

namespace game {

class BoostManager;
class CoinItemPool;
class GameManager;
class Inventory;
class ShopManager;
struct ShopCatalog;

// Builds the shop panel (its balance, section tabs and one card per authored product), the
// inventory panel with its card template, and their two buttons in the top bar.
class ShopBuilder {
  public:
    struct Parts {
        ShopManager* shop = nullptr;
        Inventory* inventory = nullptr;
    };
    static Parts Build(engine::Object& hud, engine::Object& overlay, const ShopCatalog& catalog,
                       GameManager& gameManager, BoostManager& boostManager, CoinItemPool& coinPool);
};

}  // namespace game
