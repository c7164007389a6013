/*
 * Runs the inventory inside the real scene that ShopScene builds. A test hands Start the saved
 * items, presses the scene's buttons or calls Add, and then compares three views of the same
 * state: the cards on screen, the saved entries in the database and the boosts running in the
 * boost manager. Start has to come first, since the helpers reach through the scene it loads.
 */
#include "game/shop/Inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/data/Boost.h"
#include "game/data/BoostData.h"
#include "game/data/Item.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/Sprites.h"
#include "game/shop/InventoryItem.h"
#include "game/shop/ShopFixture.h"

namespace game {
namespace {

class InventoryTest : public test::ShopScene {
  protected:
    // The cards shown, in order.
    std::vector<InventoryItem*> Cards() {
        // A snapshot in child order: ask again after an item is added or used up.
        std::vector<InventoryItem*> cards;
        const engine::Object& content = *inventory().itemContent;
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            if (content.Child(i).activeSelf()) {
                cards.push_back(content.Child(i).GetComponent<InventoryItem>());
            }
        }
        return cards;
    }
    static std::string Count(const InventoryItem* card) { return card->itemCount->text(); }
    bool Use(InventoryItem* card) { return Press(card->object(), buttons::kUse); }
    const RecordList<Boost>& Running() { return scene.boostManager->boostData->boosts; }
};

TEST_F(InventoryTest, ASavedListBuildsOneCardPerEntryInSavedOrder) {
    // An entry reads seconds, strength, copies owned: {600, 2, 3} is three ten-minute x2 items.
    Start(0, {}, {{600, 2, 3}, {3600, 5, 1}, {600, 7, 2}});
    ASSERT_TRUE(OpenInventory());
    EXPECT_TRUE(inventory().popup->activeInHierarchy());
    const std::vector<InventoryItem*> cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(Count(cards[0]), "Owned: 3");
    EXPECT_EQ(cards[1]->itemValue->text(), GameUtilities::DateTime::Convert(3600));
    EXPECT_EQ(cards[1]->itemIcon->sprite, sprites::kBoostItemX5);
    EXPECT_EQ(cards[2]->itemIcon->sprite, "");  // no picture for that strength: an empty icon
    EXPECT_FALSE(inventory().emptyHint->activeSelf());
}

TEST_F(InventoryTest, AddMergesAKindAndAppendsANewOne) {
    Start(0, {}, {{600, 2, 1}});
    // Duration and strength both match the saved entry, so 1 + 2 copies share one card.
    inventory().Add({600, 2, 2});
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(Count(Cards()[0]), "Owned: 3");
    // The same strength for another time is another kind.
    inventory().Add({1200, 2, 1});
    ASSERT_EQ(Cards().size(), 2u);
    // Compares addresses: the card refers to the saved entry itself, not to a copy.
    EXPECT_EQ(Cards()[1]->item, &database().item[1]);
    EXPECT_EQ(database().item[1], (Item{1200, 2, 1}));
}

TEST_F(InventoryTest, UsingAnItemStartsItsBoostAndTheLastCopyTakesItsCardAndEntry) {
    Start(0, {}, {{600, 3, 2}, {900, 2, 1}});
    ASSERT_TRUE(OpenInventory());
    InventoryItem* first = Cards()[0];
    ASSERT_TRUE(Use(first));
    EXPECT_EQ(Count(first), "Owned: 1");
    ASSERT_EQ(Running().size(), 1u);
    // A new boost has its whole 600 seconds remaining.
    EXPECT_EQ(Running()[0], (Boost{600, 3, 600}));
    EXPECT_EQ(scene.boostManager->totalEffective, 3);

    ASSERT_TRUE(Use(first));
    EXPECT_EQ(Running()[0].remaining, 1200);  // the running boost of that strength lengthens
    ASSERT_EQ(database().item.size(), 1u);
    EXPECT_EQ(database().item[0], (Item{900, 2, 1}));
    app.Step();
    ASSERT_EQ(Cards().size(), 1u);
    // ChildCount includes inactive children, which Cards() skips, so this shows the used-up card
    // has left the list and is not merely hidden.
    EXPECT_EQ(inventory().itemContent->ChildCount(), 1u);

    // The x2 item has moved up to index 0; its strength joins the running x3, giving 3 + 2 = 5
    // rather than 6.
    ASSERT_TRUE(Use(Cards()[0]));
    EXPECT_EQ(scene.boostManager->totalEffective, 5);  // item factors add up
    EXPECT_TRUE(database().item.empty());
    EXPECT_TRUE(inventory().emptyHint->activeSelf());
}

TEST_F(InventoryTest, ADamagedCountOfNoneIsUsedOnceAndNeverGoesBelow) {
    Start(0, {}, {{600, 2, 0}});
    ASSERT_TRUE(OpenInventory());
    // A count of 0 is treated like a last copy: one boost starts and the entry goes.
    ASSERT_TRUE(Use(Cards().at(0)));
    EXPECT_TRUE(database().item.empty());
    EXPECT_EQ(Running().size(), 1u);
}

TEST_F(InventoryTest, AnEmptyInventoryLeadsToTheShop) {
    Start(0);
    ASSERT_TRUE(OpenInventory());
    ASSERT_TRUE(inventory().emptyHint->activeInHierarchy());
    ASSERT_TRUE(Press(*inventory().popup, buttons::kToShop));
    EXPECT_FALSE(inventory().popup->activeInHierarchy());
    EXPECT_TRUE(shop().targetPopup->activeInHierarchy());
}

}  // namespace
}  // namespace game
