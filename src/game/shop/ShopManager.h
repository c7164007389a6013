#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/data/MoneyOffer.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BoostManager;
class CoinItemPool;
class GameManager;

// The game's shop: cash and boost items paid with diamonds, and what the game server sells for
// money (one-time packs, diamonds and cash). It fills the cards' labels, asks before it spends
// diamonds and carries out each purchase paid with them. The diamond products are authored data,
// one card per product; the pack cards and the money cards show the shell's shop list, and buying
// one hands the player to the shell's payment: nothing is credited until that payment is
// complete, and a pack arrives as a top-up (PurchaseCredit::PayPacks).
class ShopManager : public engine::Behaviour {
  public:
    // One pack card: shown while the pack is not owned and the server's list sells it.
    struct PackProduct {
        std::string id;    // recorded in the saved list of bought packs
        MoneyOffer offer;  // the server's entry for the pack; goodsid 0 while there is none
        engine::ui::Text* priceLabel = nullptr;
        engine::Object* target = nullptr;  // the pack's card
    };
    struct CoinProduct {
        std::int32_t value = 0;  // instant-cash amounts given
        std::int32_t price = 0;  // diamonds
        engine::ui::Text* priceLabel = nullptr;
        engine::ui::Text* valueLabel = nullptr;
    };
    struct BoostProduct {
        std::int32_t time = 0;   // seconds of boost the item gives
        std::int32_t value = 0;  // strength of that boost
        std::int32_t price = 0;  // diamonds
        engine::ui::Text* priceLabel = nullptr;
        engine::ui::Text* valueLabel = nullptr;
    };
    // One card for what the game server sells for money; it shows the offer in its place of the
    // server's list, or hides when the list is shorter.
    struct DiamondProduct {
        MoneyOffer offer;
        engine::Object* target = nullptr;  // the card
        engine::ui::Text* valueLabel = nullptr;
        engine::ui::Text* priceLabel = nullptr;
        engine::ui::Picture* icon = nullptr;
    };

    std::vector<PackProduct> packProduct;
    std::vector<CoinProduct> coinProduct;
    std::vector<BoostProduct> boostProduct;
    std::vector<DiamondProduct> diamondProduct;
    engine::Object* shopRectransform = nullptr;    // the scrolling content of the cards
    engine::ui::ScrollView* shopScroll = nullptr;  // its viewport
    engine::Object* packHeader = nullptr;
    engine::Object* targetPopup = nullptr;
    GameManager* gameManager = nullptr;
    BoostManager* boostManager = nullptr;
    CoinItemPool* coinItemPool = nullptr;
    engine::Object* coinTargetLabel = nullptr;
    // Said in place of the money cards while the shell has no shop list.
    engine::Object* moneyNotice = nullptr;

    void Start() override;

    void LoadDefaultPackProductPrice();
    void LoadDefaultCoinProductPrice();
    void LoadDefaultBoostProductPrice();
    void LoadDefaultDiamondProductPrice();
    double GetInstantCash() const;

    void BuyPack(int index);
    void BuyCoin(int index);
    void BuyBoost(int index);
    void BuyDiamond(int index);
    void ShowPopup(bool value);
    // Scrolls the cards so that `section`, a child of the content, stands at the top.
    void MoveToBoth(const engine::Object& section);

    // Whether the saved game owns the pack of that id.
    bool Owned(const std::string& id) const;

    // The section tabs, in order: each tab's mark and the heading its section starts with. The
    // tab of the section at the top of the list shows its mark, whether a tab or a drag took the
    // list there.
    struct SectionTab {
        engine::Object* mark = nullptr;
        const engine::Object* section = nullptr;
    };
    std::vector<SectionTab> sectionTabs;
    // The tab whose mark shows; -1 when there is none (no tabs, or none of their sections shown).
    int SelectedTab() const;
    void Update() override;

  private:
    // Where the list's offset puts the top of `section`, a child of the content.
    float SectionTop(const engine::Object& section) const;
    int pressedTab_ = -1;         // the tab last pressed, while the list stays where it took it
    float pressedOffset_ = 0.0f;  // the offset it took the list to

    std::int32_t Diamonds() const;
    bool CanPay(std::int32_t price) const;
    void NotEnoughDiamonds() const;
    // Hides the pack heading once no pack card is shown and fits the scrolling list to its cards.
    void RefreshPacks();
    // Fits the scrolling list to the cards shown.
    void FitList();

    // Ends with the shop, so that a shop list arriving after the scene is gone finds nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
