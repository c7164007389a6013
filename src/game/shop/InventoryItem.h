#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Picture;
class Text;
}  // namespace engine::ui

namespace game {

struct Item;

// One card of the inventory: an owned kind of boost item with its picture, duration and count,
// and the button that uses one.
class InventoryItem : public engine::Behaviour {
  public:
    Item* item = nullptr;  // the owned entry shown; null after its last copy is used
    engine::ui::Text* itemCount = nullptr;
    engine::ui::Text* itemValue = nullptr;
    engine::ui::Picture* itemIcon = nullptr;

    void Init(Item& owned);
    // Uses one item: starts (or lengthens) its income boost; the last copy takes the card with it.
    void Use();
    // The count text; Inventory calls it on every subscribed card when Add changes a count.
    void UpdateItemCount();
    void Display();

    void OnDestroy() override;
};

}  // namespace game
