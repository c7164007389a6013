#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/boosts/BoostsConstants.h"
#include "game/chain/ChainFixture.h"
#include "game/data/Item.h"
#include "game/data/MoneyOffer.h"
#include "game/data/ShopCatalog.h"
#include "game/presentation/Notification.h"
#include "game/scene/ButtonNames.h"
#include "game/shop/Inventory.h"
#include "game/shop/ShopManager.h"

namespace game::test {

// The shell as the shop sees it: the server's list it would hand out, and the purchases it was
// asked to take the player to.
struct ShopShellLink : CountingShellLink {
    std::vector<MoneyOffer> offers;
    std::vector<std::int64_t> bought;
    std::vector<std::function<void()>> refreshes;  // the callbacks of the lists asked for
    std::vector<MoneyOffer> MoneyOffers() const override { return offers; }
    void RefreshShop(std::function<void()> changed) override { refreshes.push_back(std::move(changed)); }
    void BuyWithMoney(std::int64_t goodsid) override { bought.push_back(goodsid); }
};

// The real scene with one floor and a small catalogue of its own: two packs, two cash products
// and two boost items for diamonds, and a server list of one diamond entry, one cash entry and
// the two packs. A
// test sets diamonds, bought packs and owned items before it starts the scene, then presses the
// real buttons.
class ShopScene : public ChainScene {
  public:
    static constexpr std::int32_t kPackPrice = 90;
    static constexpr std::int32_t kCoinPrice = 10;
    static constexpr std::int32_t kBoostPrice = 15;

  protected:
    ShopScene() {
        config.shop.packProduct = {{std::string(boosts::kBoostPackId), kPackPrice},
                                   {std::string(boosts::kOfflinePackId), 45}};
        config.shop.coinProduct = {{2, kCoinPrice}, {10, 40}};
        config.shop.boostProduct = {{600, 2, kBoostPrice}, {3600, 3, 40}};
        money.offers = {{11, MoneyOffer::Kind::Diamonds, 100, "$0.99", ""},
                        {2, MoneyOffer::Kind::Cash, 5000, "$4.99", ""},
                        {21, MoneyOffer::Kind::Pack, 1, "$9.99", std::string(boosts::kBoostPackId)},
                        {22, MoneyOffer::Kind::Pack, 1, "$4.99", std::string(boosts::kOfflinePackId)}};
        ShellLink::Install(&money);
    }

    void Start(std::int32_t diamonds, std::vector<std::string> packs = {}, std::vector<Item> items = {}) {
        Database d = WithFloors(1);
        d.diamond = diamonds;
        d.played().idleCash = 10.0;
        d.nonConsume = std::move(packs);
        for (const Item& item : items) {
            d.item.push_back(item);
        }
        Save(d);
        ChainScene::Start();
    }

    ShopManager& shop() { return *scene.shopManager; }
    Inventory& inventory() { return *scene.inventory; }
    engine::Object& shopPanel() { return *shop().targetPopup; }
    engine::Object& confirmBox() { return *scene.notification->confirmPopup; }
    bool OpenShop() { return Press(*scene.hud, buttons::kShop); }
    bool OpenInventory() { return Press(*scene.hud, buttons::kInventory); }
    // Presses the buy button of a card, e.g. Buy("coin", 0).
    bool Buy(std::string_view section, int index) {
        engine::Object* card = shopPanel().FindDescendant(std::string(section) + std::to_string(index));
        if (card == nullptr) {
            ADD_FAILURE() << "no card " << section << index;
            return false;
        }
        return Press(*card, buttons::kBuy);
    }
    bool Yes() { return Press(confirmBox(), buttons::kYes); }
    bool No() { return Press(confirmBox(), buttons::kNo); }
    const std::string& Toast() { return scene.notification->warning->text(); }

    ShopShellLink money;
};

}  // namespace game::test
