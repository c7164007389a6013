#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "game/data/RecordList.h"

namespace engine {
class Object;
namespace ui {
class ScrollView;
}
}  // namespace engine

namespace game {

class InventoryItem;
struct Item;

// The boost items the player owns, and their panel: one card per kind, each with a button that
// uses one item and starts its income boost. The owned items are the saved list itself, so every
// change is part of the next save.
class Inventory : public engine::Singleton<Inventory> {
  public:
    // The picture that stands for items of one strength.
    struct ItemSprite {
        std::int32_t effective = 0;
        std::string sprite;
    };

    // The saved list of owned items; bound at start-up.
    RecordList<Item>* items = nullptr;
    // The cards that follow the owned counts: Add raises each one's count refresh.
    std::vector<InventoryItem*> onChange;
    engine::Object* popup = nullptr;
    engine::Template itemSlot;  // one card; carries an InventoryItem
    engine::Object* itemContent = nullptr;
    engine::ui::ScrollView* itemScroll = nullptr;  // the viewport onto itemContent
    engine::Object* emptyHint = nullptr;           // shown while no item is owned
    std::vector<ItemSprite> itemSprite;

    void Start() override;

    // The picture for items of that strength; empty when none is authored.
    std::string GetItemSprite(std::int32_t effective) const;
    // Adds items: merged into the owned entry of the same kind (same strength and duration),
    // else appended as a new kind with a card of its own.
    void Add(const Item& item);
    // Removes that entry (the same record) from the owned list.
    void Remove(const Item& item);
    void Show(bool value);
    void CreateInventoryItem(Item& item);

    void Subscribe(InventoryItem& card);
    void Unsubscribe(const InventoryItem& card);
    // Fits the scrolling list to its cards and shows the hint when there are none.
    void Refresh();

  private:
    // Takes the saved list from the data manager and builds its cards, once.
    void Bind();
    bool bound_ = false;
};

}  // namespace game
