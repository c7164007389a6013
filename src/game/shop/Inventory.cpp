/*
 * Keeps a working pointer to the saved item list and mirrors its entries as cards. Start, Add and
 * Show all pass through Bind, so whichever runs first builds the cards. Each card holds a pointer
 * to its entry and subscribes itself during Init; Add then changes a count in the list and has the
 * subscribed cards reread theirs.
 */
#include "game/shop/Inventory.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "game/data/DataManager.h"
#include "game/data/Item.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Tracking.h"
#include "game/shop/InventoryItem.h"
#include "game/shop/ShopConstants.h"

namespace game {

void Inventory::Start() {
    Bind();
}

void Inventory::Bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    items = &DataManager::Instance().database.item;
    // By reference, since each card keeps the address of the entry it is given.
    for (Item& entry : *items) {
        CreateInventoryItem(entry);
    }
    Refresh();
}

std::string Inventory::GetItemSprite(std::int32_t effective) const {
    const auto match = std::find_if(itemSprite.begin(), itemSprite.end(),
                                    [effective](const ItemSprite& s) { return s.effective == effective; });
    return match != itemSprite.end() ? match->sprite : std::string();
}

void Inventory::Add(const Item& item) {
    Bind();
    for (Item& owned : *items) {
        if (owned.effective == item.effective && owned.duration == item.duration) {
            owned.itemCount += item.itemCount;
            // An entry has no link to its card, so every subscriber rereads its own count; no card
            // is added, hence no Refresh.
            for (InventoryItem* card : onChange) {
                card->UpdateItemCount();
            }
            return;
        }
    }
    // The card gets the stored element that push_back returns, not `item`, which may be a
    // temporary of the caller.
    CreateInventoryItem(items->push_back(item));
    Refresh();
}

void Inventory::Remove(const Item& item) {
    if (items != nullptr) {
        items->Remove(item);
    }
}

void Inventory::Show(bool value) {
    Bind();
    if (value) {
        SoundManager::Instance().Play(sounds::kPanelOpen);
        // Refresh sets the content height first, then the list goes back to its top.
        Refresh();
        if (itemScroll != nullptr) {
            itemScroll->ScrollTo(0.0f);
        }
        engine::SetShown(popup, true);
    } else {
        engine::SetShown(popup, false);
        Tracking::UI_Interaction(shop::kTrackInventory, shop::kTrackClose);
    }
}

void Inventory::CreateInventoryItem(Item& item) {
    if (itemContent == nullptr || itemSlot.Empty()) {
        return;
    }
    if (auto* card = itemSlot.Instantiate(*itemContent).GetComponent<InventoryItem>()) {
        card->Init(item);
    }
}

void Inventory::Subscribe(InventoryItem& card) {
    if (std::find(onChange.begin(), onChange.end(), &card) == onChange.end()) {
        onChange.push_back(&card);
    }
}

void Inventory::Unsubscribe(const InventoryItem& card) {
    // Removing an absent card does nothing, so InventoryItem::Use and the later OnDestroy may both
    // call this.
    std::erase(onChange, &card);
}

void Inventory::Refresh() {
    engine::SetShown(emptyHint, items == nullptr || items->empty());
    if (itemContent == nullptr || itemScroll == nullptr) {
        return;
    }
    if (auto* column = itemContent->GetComponent<engine::ui::LayoutGroup>()) {
        column->Arrange();
        itemScroll->contentHeight = column->ContentLength();
        itemScroll->ScrollTo(itemScroll->offset());
    }
}

}  // namespace game
