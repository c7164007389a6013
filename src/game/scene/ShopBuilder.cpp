/*
 * Builds the shop and inventory panels on the overlay and hooks them up to the top bar. The
 * inventory comes first, because the shop's boost cards look up their icons in the sprite table
 * filled while it is built. The section builders turn catalog entries into cards in one scrolling
 * column and append records to the shop manager's lists; a card's button hands its index in its
 * section back to the manager. Both popups end up hidden, and the button handlers show, hide and
 * switch between them. Managers and handlers keep plain pointers into the scene tree, so those
 * objects must outlive their use.
 */
#include "game/scene/ShopBuilder.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostsConstants.h"
#include "game/chain/GameManager.h"
#include "game/data/ShopCatalog.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/Sprites.h"
#include "game/scene/TopRowLayout.h"
#include "game/scene/UiKit.h"
#include "game/shop/Inventory.h"
#include "game/shop/InventoryItem.h"
#include "game/shop/ShopConstants.h"
#include "game/shop/ShopManager.h"

namespace game {

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::TextAlign;

constexpr Vector2 kScreen{layout::kScreenWidth, layout::kScreenHeight};
constexpr Vector2 kCloseSize{80.0f, 80.0f};

// The shop panel, from the top: title, balance, section tabs, the scrolling cards.
constexpr Vector2 kShopBodySize{660.0f, 1120.0f};
// Positions in a panel are offsets of centres from the panel's centre, with y growing downwards:
// the body is 1120 high, so its top edge is at -560 and the title's centre lies 50 below it.
constexpr float kShopTitleY = -510.0f;
constexpr float kShopCloseX = 280.0f;
constexpr float kBalanceY = -445.0f;
constexpr float kTabsY = -370.0f;
constexpr Vector2 kTabSize{148.0f, 70.0f};
// Eight more than a tab's width, which leaves a gap of 8 between neighbours. Four tabs then span 3
// * 156 + 148 = 616, inside the body's 660.
constexpr float kTabStep = 156.0f;
constexpr Vector2 kTabMarkSize{120.0f, 8.0f};
// The mark's centre: the tab's lower edge is at -370 + 35 = -335, and 6 more gives -329. With a
// height of 8 the mark runs from -333 to -325, clear of the tab by 2.
constexpr float kTabMarkY = kTabsY + kTabSize.y / 2.0f + 6.0f;
// With a height of 850 the list runs from 100 - 425 = -325 to 525, so it starts exactly where the
// tab marks end. Moving the tabs or changing the list's height means working this out again.
constexpr float kListY = 100.0f;
constexpr Vector2 kListSize{620.0f, 850.0f};
constexpr float kListPadding = 10.0f;
constexpr float kListSpacing = 12.0f;
constexpr Vector2 kHeadingSize{600.0f, 50.0f};
constexpr Vector2 kNoticeSize{580.0f, 90.0f};

// Cards: packs one to a line, the other sections three to a line.
constexpr Vector2 kWideCardSize{600.0f, 150.0f};
constexpr Vector2 kCardSize{190.0f, 230.0f};
// Three cards of 190 at this step reach from -300 to 300, the width of a wide card, with gaps of
// 15. A change to the card width or the number per row needs a new step.
constexpr float kCardStep = 205.0f;
constexpr int kCardsPerRow = 3;
constexpr Vector2 kCardButtonSize{170.0f, 64.0f};
// On a card 230 high, whose edges are at -115 and 115, the button takes 42 to 106, the value -10
// to 34 and an 84 high icon -100 to -16, so the three do not overlap.
constexpr float kCardButtonY = 74.0f;
constexpr float kCardIconY = -58.0f;
constexpr float kCardValueY = 12.0f;

// The inventory panel and its cards.
constexpr Vector2 kInventoryBodySize{640.0f, 960.0f};
constexpr float kInventoryTitleY = -425.0f;
constexpr float kInventoryCloseX = 270.0f;
constexpr float kInventoryHintY = -350.0f;
// The list runs from -320 to 440 in a body whose lower edge is at 480.
constexpr float kItemListY = 60.0f;
constexpr Vector2 kItemListSize{620.0f, 760.0f};

// A button of the top bar's second row: its icon, with its name under it.
void TopRowButton(Object& hud, std::string_view name, float x, std::string_view icon, std::string_view label,
                  std::function<void()> onClick) {
    using namespace layout::toprow;
    // The button gets an empty label of its own, since its name is a separate text placed below
    // the icon.
    Object& button =
        UiKit::Button(hud, std::string(name), {x, kIconY}, kIconSize, icon, "", std::move(onClick)).object();
    // The name is a child of the button, so its height in the bar has to be turned into an offset
    // from the icon's centre.
    UiKit::Rimmed(UiKit::Label(button, "name", {0.0f, kLabelY - kIconY}, kLabelSize, label, kLabelFontSize,
                               UiKit::kWhite));
}

// Fills a popup's root with a screen-wide shade and then the panel body, in that order so that the
// body lies over the shade. It returns the body for the contents; hiding the root hides both.
Object& ShadedBody(Object& root, Vector2 size) {
    UiKit::Panel(root, "shade", {}, kScreen, "", UiKit::kShade);
    return UiKit::Panel(root, "body", {}, size, sprites::kPanel).object();
}

// Makes the content stack its children downwards. That is why headings, packs and rows are created
// with an empty position, and why the order in which the builders add them is the order on screen.
engine::ui::LayoutGroup& Column(Object& content) {
    auto& column = content.AddComponent<engine::ui::LayoutGroup>();
    column.direction = engine::ui::LayoutGroup::Direction::Down;
    column.padding = kListPadding;
    column.spacing = kListSpacing;
    return column;
}

// Adds a section's title line to the column. The returned object also serves as the place a tab
// jumps to, so callers keep its address.
Object& Heading(Object& content, std::string name, std::string_view text) {
    Object& heading = UiKit::Node(content, std::move(name), {}, kHeadingSize);
    // The x is written as left edge plus half the width: the text starts at -290, which is 10 in
    // from the heading's own edge at -300.
    UiKit::Label(heading, "label", {-290.0f + 150.0f, 0.0f}, {300.0f, 44.0f}, text, 30.0f, UiKit::kInk,
                 TextAlign::Left)
        .bold = true;
    return heading;
}

// A buy button with a diamond before its price: returns the price text.
engine::ui::Text& DiamondButton(Object& card, Vector2 position, std::function<void()> onClick) {
    // The button's built-in label stays empty because the icon and the price are children of their
    // own.
    Object& button = UiKit::Button(card, std::string(buttons::kBuy), position, kCardButtonSize,
                                   sprites::kButtonGreen, "", std::move(onClick))
                         .object();
    // The icon spans -57 to -23 and the left-aligned price box starts at -23, so the number
    // follows the diamond directly whatever its length.
    UiKit::Image(button, "diamondIcon", {-40.0f, -2.0f}, {34.0f, 34.0f}, sprites::kIconDiamond);
    engine::ui::Text& price = UiKit::Rimmed(UiKit::Label(button, "price", {22.0f, -2.0f}, {90.0f, 40.0f}, "",
                                                         28.0f, UiKit::kWhite, TextAlign::Left));
    price.bold = true;
    return price;
}

// A buy button that shows a money price: returns the price text.
engine::ui::Text& MoneyButton(Object& card, Vector2 position, Vector2 size, std::function<void()> onClick) {
    Object& button = UiKit::Button(card, std::string(buttons::kBuy), position, size, sprites::kButtonBlue, "",
                                   std::move(onClick))
                         .object();
    // The price box is as large as the button and is moved up by 2, like the price on the diamond
    // button.
    engine::ui::Text& price =
        UiKit::Rimmed(UiKit::Label(button, "price", {0.0f, -2.0f}, size, "", 28.0f, UiKit::kWhite));
    price.bold = true;
    return price;
}

// A card of a grid section, in the row for its index (made when the index starts a row).
Object& GridCard(Object& content, std::string_view section, std::size_t index) {
    // Index 0, 3, 6 and so on open a row. Cards must therefore be made in rising order from 0: a
    // section that began at 1 would put its card into whatever the column held last.
    if (index % kCardsPerRow == 0) {
        UiKit::Node(content, std::string(section) + "Row" + std::to_string(index / kCardsPerRow), {},
                    {kWideCardSize.x, kCardSize.y});
    }
    // The current row is taken to be the column's last child, so nothing else may be added to the
    // content between two cards of one section.
    Object& row = content.Child(content.ChildCount() - 1);
    // Columns 0, 1 and 2 give x of -205, 0 and 205. Index 5, for example, goes to row 1, column 2,
    // at x = 205.
    const float x = (static_cast<float>(index % kCardsPerRow) - 1.0f) * kCardStep;
    Object& card = UiKit::Node(row, std::string(section) + std::to_string(index), {x, 0.0f}, kCardSize);
    UiKit::Image(card, "card", {}, kCardSize, sprites::kShopCard);
    return card;
}

// Adds the line between icon and button that says what the card gives. It starts empty and is 174
// wide, which leaves 8 free on either side of the card; the caller passes its address on to the
// shop.
engine::ui::Text& CardValue(Object& card, float fontSize) {
    engine::ui::Text& value =
        UiKit::Label(card, "value", {0.0f, kCardValueY}, {kCardSize.x - 16.0f, 44.0f}, "", fontSize);
    value.bold = true;
    return value;
}

// Holds views and no copies, so the strings behind them must outlive the card's construction.
struct PackTexts {
    std::string_view name;
    std::string_view text;
    std::string_view icon;
};
// Picks a pack's wording and icon by its id, since the code takes just the id from the catalog's
// pack entry.
PackTexts TextsOf(const std::string& id) {
    if (id == boosts::kBoostPackId) {
        return {strings::kShopIncomePackName, strings::kShopIncomePackText, sprites::kBoostButton};
    }
    if (id == boosts::kOfflinePackId) {
        return {strings::kShopOfflinePackName, strings::kShopOfflinePackText, sprites::kIconIdle};
    }
    // An id that matches neither pack gives three empty views. The card is still built, with a
    // blank name and text, so a new pack in the catalog needs a case here.
    return {};
}

void BuildPacks(Object& content, ShopManager& shop, const ShopCatalog& catalog) {
    // The heading is kept in the manager rather than returned as in the other sections; the tab
    // table reads it from there, so this has to run before the tabs are made.
    shop.packHeader = &Heading(content, "packHeader", strings::kShopPacks);
    for (std::size_t i = 0; i < catalog.packProduct.size(); ++i) {
        const ShopCatalog::PackProduct& authored = catalog.packProduct[i];
        const PackTexts texts = TextsOf(authored.id);
        Object& card = UiKit::Node(content, "pack" + std::to_string(i), {}, kWideCardSize);
        UiKit::Image(card, "card", {}, kWideCardSize, sprites::kShopCardWide);
        UiKit::Image(card, "icon", {-222.0f, -2.0f}, {96.0f, 96.0f}, texts.icon);
        UiKit::Label(card, "name", {-20.0f, -32.0f}, {270.0f, 40.0f}, texts.name, 28.0f, UiKit::kInk,
                     TextAlign::Left)
            .bold = true;
        UiKit::Label(card, "text", {-20.0f, 20.0f}, {270.0f, 60.0f}, texts.text, 22.0f, UiKit::kInk,
                     TextAlign::Left);
        // The handler copies the manager's address and the index. It must not hold a reference to
        // the record added below, because a growing list may move its records.
        ShopManager* target = &shop;
        const int index = static_cast<int>(i);
        engine::ui::Text& price =
            MoneyButton(card, {205.0f, 0.0f}, kCardButtonSize, [target, index] { target->BuyPack(index); });
        // The record is added in the same pass as its button, so its place in a list that starts
        // empty equals the index the button passes. Skipping an entry in this loop would shift the
        // two apart.
        shop.packProduct.push_back({authored.id, {}, &price, &card});
    }
}

Object& BuildCoins(Object& content, ShopManager& shop, const ShopCatalog& catalog) {
    Object& heading = Heading(content, "coinHeader", strings::kShopCoins);
    for (std::size_t i = 0; i < catalog.coinProduct.size(); ++i) {
        const ShopCatalog::CoinProduct& authored = catalog.coinProduct[i];
        Object& card = GridCard(content, "coin", i);
        UiKit::Image(card, "icon", {0.0f, kCardIconY}, {84.0f, 84.0f}, sprites::kIconCash);
        engine::ui::Text& value = CardValue(card, 30.0f);
        ShopManager* target = &shop;
        // The handler gets its own copy of the index, because the loop variable is gone by the
        // time the button is tapped.
        const int index = static_cast<int>(i);
        engine::ui::Text& price =
            DiamondButton(card, {0.0f, kCardButtonY}, [target, index] { target->BuyCoin(index); });
        // Value and price are copied from the catalog, while the two texts are handed over by
        // address and are still empty at this point.
        shop.coinProduct.push_back({authored.value, authored.price, &price, &value});
    }
    return heading;
}

Object& BuildBoosts(Object& content, ShopManager& shop, const ShopCatalog& catalog,
                    const Inventory& inventory) {
    Object& heading = Heading(content, "boostHeader", strings::kShopBoosts);
    for (std::size_t i = 0; i < catalog.boostProduct.size(); ++i) {
        const ShopCatalog::BoostProduct& authored = catalog.boostProduct[i];
        Object& card = GridCard(content, "boost", i);
        // The icon is found by the boost's value in the inventory's sprite table, which must
        // already be filled when this runs.
        UiKit::Image(card, "icon", {0.0f, kCardIconY}, {76.0f, 76.0f},
                     inventory.GetItemSprite(authored.value));
        engine::ui::Text& value = CardValue(card, 24.0f);
        ShopManager* target = &shop;
        const int index = static_cast<int>(i);
        engine::ui::Text& price =
            DiamondButton(card, {0.0f, kCardButtonY}, [target, index] { target->BuyBoost(index); });
        shop.boostProduct.push_back({authored.time, authored.value, authored.price, &price, &value});
    }
    return heading;
}

// The cards of what the game server sells for money: as many as the shop shows, each filled
// from the shell's list when the shop opens; a line stands in for them while there is no list.
Object& BuildDiamonds(Object& content, ShopManager& shop) {
    Object& heading = Heading(content, "diamondHeader", strings::kShopDiamonds);
    // The notice is added between the heading and the first row, so in the column it stands right
    // under the section's title.
    shop.moneyNotice = &UiKit::Node(content, "moneyNotice", {}, kNoticeSize);
    UiKit::Label(*shop.moneyNotice, "label", {}, kNoticeSize, strings::kShopNeedsServer, 24.0f);
    // The number of cards is fixed here and does not come from the catalog, unlike in the other
    // sections.
    for (std::size_t i = 0; i < shop::kMoneyCards; ++i) {
        Object& card = GridCard(content, "diamond", i);
        engine::ui::Picture& icon =
            UiKit::Image(card, "icon", {0.0f, kCardIconY}, {80.0f, 80.0f}, sprites::kIconDiamond);
        engine::ui::Text& value = CardValue(card, 30.0f);
        ShopManager* target = &shop;
        const int index = static_cast<int>(i);
        engine::ui::Text& price = MoneyButton(card, {0.0f, kCardButtonY}, kCardButtonSize,
                                              [target, index] { target->BuyDiamond(index); });
        // The product part of the record is left blank. The card and icon are stored as well as
        // the texts, so that the manager can reach the whole card.
        shop.diamondProduct.push_back({{}, &card, &value, &price, &icon});
    }
    return heading;
}

ShopManager& BuildShop(Object& overlay, const ShopCatalog& catalog, GameManager& gameManager,
                       BoostManager& boostManager, CoinItemPool& coinPool, const Inventory& inventory) {
    Object& holder = UiKit::Node(overlay, "shopPanel", {}, kScreen);
    // The manager sits on the holder and not on the popup inside it, so hiding the popup leaves
    // the manager's own object active.
    ShopManager& shop = holder.AddComponent<ShopManager>();
    shop.gameManager = &gameManager;
    shop.boostManager = &boostManager;
    shop.coinItemPool = &coinPool;
    ShopManager* target = &shop;

    Object& root = UiKit::Node(holder, "popup", {}, kScreen);
    Object& body = ShadedBody(root, kShopBodySize);
    UiKit::Label(body, "title", {0.0f, kShopTitleY}, {400.0f, 56.0f}, strings::kShopTitle, 34.0f).bold = true;
    UiKit::Button(body, std::string(buttons::kClose), {kShopCloseX, kShopTitleY}, kCloseSize,
                  sprites::kButtonClose, "", [target] { target->ShowPopup(false); });

    // The balance: bought cash flies to the shop's own cash figure.
    Object& balance = UiKit::Node(body, "balance", {0.0f, kBalanceY}, {600.0f, 56.0f});
    UiKit::Image(balance, "back", {}, {600.0f, 56.0f}, "", UiKit::kInk).cornerRadius = 18.0f;
    UiKit::Image(balance, "cashIcon", {-250.0f, 0.0f}, {40.0f, 40.0f}, sprites::kIconCash);
    // The figures in the shop are registered with the game manager, which therefore holds pointers
    // into this panel. The box starts at -230, where the cash icon ends.
    gameManager.shopScreenCash = &UiKit::Label(balance, "cash", {-130.0f, 0.0f}, {200.0f, 44.0f}, "", 30.0f,
                                               UiKit::kWhite, TextAlign::Left);
    gameManager.shopScreenCash->bold = true;
    UiKit::Image(balance, "diamondIcon", {60.0f, 0.0f}, {40.0f, 40.0f}, sprites::kIconDiamond);
    gameManager.shopScreenDiamond = &UiKit::Label(balance, "diamonds", {170.0f, 0.0f}, {180.0f, 44.0f}, "",
                                                  30.0f, UiKit::kWhite, TextAlign::Left);
    gameManager.shopScreenDiamond->bold = true;
    // Uses the label set just above, so the cash figure has to be made before this line.
    shop.coinTargetLabel = &gameManager.shopScreenCash->object();

    Object& viewport = UiKit::Node(body, "list", {0.0f, kListY}, kListSize);
    engine::ui::ScrollView& scroll = viewport.AddComponent<engine::ui::ScrollView>();
    // The content is a child of the viewport and starts at its size; the scroll view gets its
    // address below, as the part to move.
    Object& content = UiKit::Node(viewport, "content", {}, kListSize);
    Column(content);
    scroll.content = &content;
    shop.shopRectransform = &content;
    shop.shopScroll = &scroll;

    // These four calls fix the order of the sections down the column; the tab table below lists
    // them in the same order.
    BuildPacks(content, shop, catalog);
    Object& coins = BuildCoins(content, shop, catalog);
    Object& boosts = BuildBoosts(content, shop, catalog, inventory);
    Object& diamonds = BuildDiamonds(content, shop);

    // The tabs jump to their sections.
    const struct {
        std::string_view name;
        std::string_view label;
        Object* section;
    } tabs[] = {{buttons::kTabPacks, strings::kShopPacks, shop.packHeader},
                {buttons::kTabCoins, strings::kShopCoins, &coins},
                {buttons::kTabBoosts, strings::kShopBoosts, &boosts},
                {buttons::kTabDiamonds, strings::kShopDiamonds, &diamonds}};
    for (std::size_t i = 0; i < std::size(tabs); ++i) {
        // Centres the four tabs on the panel: i of 0 to 3 gives x of -234, -78, 78 and 234. The
        // 1.5 is half of the tab count less one, so a fifth tab would need 2.
        const float x = (static_cast<float>(i) - 1.5f) * kTabStep;
        // Copied out of the table because the table is local to this function, while the handler
        // lives on with the button.
        Object* section = tabs[i].section;
        UiKit::Button(
            body, std::string(tabs[i].name), {x, kTabsY}, kTabSize, sprites::kShopTab, tabs[i].label,
            [target, section] { target->MoveToBoth(*section); }, 24.0f);
        // The selected tab is underlined in gold.
        Object& mark = UiKit::Image(body, std::string(tabs[i].name) + "Mark", {x, kTabMarkY}, kTabMarkSize,
                                    "", UiKit::kGold)
                           .object();
        // Half the height, here 4, makes the ends of the bar fully round.
        UiKit::PictureOf(mark).cornerRadius = kTabMarkSize.y / 2.0f;
        // Marks start hidden, and each is stored with its section so that the manager can match
        // one to the other.
        mark.SetActive(false);
        shop.sectionTabs.push_back({&mark, section});
    }

    // The popup is hidden once it is complete, so the game starts with the shop closed. The
    // manager gets its address to show it later.
    root.SetActive(false);
    shop.targetPopup = &root;
    return shop;
}

// Fills an object that already exists, which is why the size is set here and not by the caller.
// The item's fields and the button's handler point into this very card, so a second card needs its
// own call: a plain copy would still act on the first.
void BuildItemCard(Object& card) {
    card.transform().size = kWideCardSize;
    InventoryItem& item = card.AddComponent<InventoryItem>();
    UiKit::Image(card, "card", {}, kWideCardSize, sprites::kShopCardWide);
    item.itemIcon = &UiKit::Image(card, "icon", {-222.0f, -2.0f}, {76.0f, 76.0f}, "");
    // Left-aligned like the pack texts: the box runs from -155 to 115, between the icon and the
    // button, whose left edge is at 125.
    item.itemValue = &UiKit::Label(card, "duration", {-20.0f, -24.0f}, {270.0f, 48.0f}, "", 34.0f,
                                   UiKit::kInk, TextAlign::Left);
    item.itemValue->bold = true;
    item.itemCount = &UiKit::Label(card, "count", {-20.0f, 28.0f}, {270.0f, 38.0f}, "", 26.0f, UiKit::kInk,
                                   TextAlign::Left);
    InventoryItem* target = &item;
    UiKit::Button(
        card, std::string(buttons::kUse), {205.0f, 0.0f}, {160.0f, 80.0f}, sprites::kButtonGreen,
        strings::kInventoryUse, [target] { target->Use(); }, 30.0f);
}

Inventory& BuildInventory(Object& overlay) {
    Object& holder = UiKit::Node(overlay, "inventoryPanel", {}, kScreen);
    Inventory& inventory = holder.AddComponent<Inventory>();
    // Copies the table of boost sprites into the inventory. The shop's boost cards depend on it,
    // so it has to be complete before the shop is built.
    for (const sprites::BoostItemSprite& s : sprites::kBoostItemSprites) {
        inventory.itemSprite.push_back({s.effective, std::string(s.sprite)});
    }
    Inventory* target = &inventory;

    Object& root = UiKit::Node(holder, "popup", {}, kScreen);
    Object& body = ShadedBody(root, kInventoryBodySize);
    UiKit::Label(body, "title", {0.0f, kInventoryTitleY}, {400.0f, 56.0f}, strings::kInventoryTitle, 34.0f)
        .bold = true;
    UiKit::Button(body, std::string(buttons::kClose), {kInventoryCloseX, kInventoryTitleY}, kCloseSize,
                  sprites::kButtonClose, "", [target] { target->Show(false); });
    UiKit::Label(body, "hint", {0.0f, kInventoryHintY}, {560.0f, 70.0f}, strings::kInventoryHint, 24.0f);

    Object& viewport = UiKit::Node(body, "list", {0.0f, kItemListY}, kItemListSize);
    engine::ui::ScrollView& scroll = viewport.AddComponent<engine::ui::ScrollView>();
    Object& content = UiKit::Node(viewport, "content", {}, kItemListSize);
    Column(content);
    scroll.content = &content;
    inventory.itemContent = &content;
    inventory.itemScroll = &scroll;
    // No item card is made here. The inventory receives a template holding the function that
    // builds one, along with the content and scroll view set above.
    inventory.itemSlot = engine::Template("inventoryItem", BuildItemCard);

    // A sibling of the list, not a part of the scrolling column, so it keeps its place on the
    // panel. The button that leads to the shop is added to it later, when the shop exists.
    Object& empty = UiKit::Node(body, "empty", {0.0f, -40.0f}, {560.0f, 200.0f});
    UiKit::Label(empty, "label", {0.0f, -50.0f}, {560.0f, 50.0f}, strings::kInventoryEmpty, 30.0f).bold =
        true;
    inventory.emptyHint = &empty;

    root.SetActive(false);
    inventory.popup = &root;
    return inventory;
}

}  // namespace

// Builds both panels, then the buttons that need both. The returned parts are plain pointers to
// components owned by their objects on the overlay.
ShopBuilder::Parts ShopBuilder::Build(engine::Object& hud, engine::Object& overlay,
                                      const ShopCatalog& catalog, GameManager& gameManager,
                                      BoostManager& boostManager, CoinItemPool& coinPool) {
    Parts parts;
    parts.inventory = &BuildInventory(overlay);
    // The order matters: the shop's builder takes the finished inventory by reference and reads
    // sprites from it.
    parts.shop = &BuildShop(overlay, catalog, gameManager, boostManager, coinPool, *parts.inventory);

    // From an empty inventory straight to the shop.
    ShopManager* shop = parts.shop;
    Inventory* inventory = parts.inventory;
    // Being a child of the empty hint, the button is shown and hidden together with it. It sits at
    // 40, below the hint's text at -50.
    UiKit::Button(
        *inventory->emptyHint, std::string(buttons::kToShop), {0.0f, 40.0f}, {280.0f, 84.0f},
        sprites::kButtonBlue, strings::kInventoryToShop,
        [shop, inventory] {
            // The inventory is closed before the shop opens, so the two popups are not left open
            // over each other.
            inventory->Show(false);
            shop->ShowPopup(true);
        },
        28.0f);

    // The handlers copy the local pointers and not the parts structure, which is gone once the
    // caller drops it.
    TopRowButton(hud, buttons::kShop, layout::toprow::kShopX, sprites::kIconShop, strings::kTopShop,
                 [shop] { shop->ShowPopup(true); });
    TopRowButton(hud, buttons::kInventory, layout::toprow::kItemsX, sprites::kIconItems, strings::kTopItems,
                 [inventory] { inventory->Show(true); });
    return parts;
}

}  // namespace game
