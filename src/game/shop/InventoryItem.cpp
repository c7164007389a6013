#include "game/shop/InventoryItem.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/data/Boost.h"
#include "game/data/Item.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameUtilities.h"
#include "game/shop/Inventory.h"
#include "game/shop/ShopConstants.h"

namespace game {

void InventoryItem::Init(Item& owned) {
    item = &owned;
    Inventory::Instance().Subscribe(*this);
    Display();
}

void InventoryItem::Display() {
    if (item == nullptr) {
        return;
    }
    GameUtilities::DateTime::ToText(itemValue, item->duration);
    if (itemIcon != nullptr) {
        itemIcon->sprite = Inventory::Instance().GetItemSprite(item->effective);
        itemIcon->SetNativeSize();
    }
    UpdateItemCount();
}

void InventoryItem::UpdateItemCount() {
    if (item == nullptr) {
        return;
    }
    GameUtilities::String::ToText(
        itemCount, std::string(strings::kInventoryCountPrefix) + std::to_string(item->itemCount));
}

void InventoryItem::Use() {
    // Without a running boost manager the item would be spent on nothing: it stays owned.
    BoostManager* boosts = BoostManager::instance;
    if (item == nullptr || boosts == nullptr || boosts->boostData == nullptr) {
        return;
    }
    boosts->AddBoostItem(Boost{item->duration, item->effective, item->duration});
    Inventory& inventory = Inventory::Instance();
    // A count below one can only come from a damaged record; it is the last copy all the same,
    // so the one use it gave is the last.
    if (item->itemCount <= 1) {
        inventory.Unsubscribe(*this);
        inventory.Remove(*item);
        item = nullptr;
        object().SetActive(false);
        engine::Destroy(object());
        inventory.Refresh();
    } else {
        item->itemCount -= 1;
    }
    UpdateItemCount();
    Tracking::UI_Interaction(shop::kTrackInventory, shop::kTrackUse);
}

void InventoryItem::OnDestroy() {
    // A card taken down with the scene stops following the counts too.
    if (Inventory::Exists()) {
        Inventory::Instance().Unsubscribe(*this);
    }
}

}  // namespace game
