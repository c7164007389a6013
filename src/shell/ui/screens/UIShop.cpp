/*
 * Lists what the server sells, one tab per kind, and passes a chosen entry on to the pay screen.
 * BuildView makes the fixed frame and an empty list, and ShowTab fills that list from the model
 * each time a tab is chosen, the screen is shown or a new list arrives. EntriesOf picks the
 * entries and PictureOf their sprites, which UIPay uses too. The chosen tab is held in a member,
 * so a refresh rebuilds the one the player is on.
 */
#include "shell/ui/screens/UIShop.h"

#include <wire/Money.h>
#include <wire/Wire.h>

#include <algorithm>
#include <array>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "shell/model/AppFace.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/screens/UIShopLayout.h"

namespace shell {

namespace {

namespace layout = ui::shop;

constexpr std::string_view kImagePrefix = "shop/";
// The shop pictures the game has, by image name; each is the sprite "shop_" + name.
constexpr std::array<std::string_view, 6> kPictures = {"gem_small",  "gem_medium",  "gem_large",
                                                       "coin_small", "coin_medium", "coin_large"};
constexpr std::string_view kPictureSprite = "shop_";

// Gives the slot of a tab in both tabs_ and marks_, so a button and its mark share an index.
std::size_t TabIndex(ShopItemType type) {
    return type == ShopItemType::gem ? 0 : 1;
}

}  // namespace

void UIShop::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    // Everything stands on the panel, the root that grows in as the screen opens.
    engine::Object& panel =
        ShellKit::Panel(view, "panel", {0, 0}, layout::kPanelSize, ui::kSpritePanel).object();
    ShellKit::Label(panel, "title", layout::kTitlePosition, layout::kTitleSize, ui::kShop,
                    layout::kTitleFontSize, ui::kWarm)
        .bold = true;
    ShellKit::Button(panel, "close", layout::kClosePosition, layout::kCloseSize, ui::kSpriteClose, "",
                     [this] { Close(); });

    balance.Build(panel, layout::kBalance);

    const struct {
        const char* name;
        engine::Vector2 position;
        std::string_view label;
        ShopItemType type;
    } tabs[] = {{"tabGem", layout::kGemTabPosition, ui::kGemTab, ShopItemType::gem},
                {"tabCoin", layout::kCoinTabPosition, ui::kCoinTab, ShopItemType::coin}};
    for (const auto& t : tabs) {
        // The handler needs its own copy of the type, as the table it comes from is gone when
        // BuildView returns.
        const ShopItemType type = t.type;
        engine::ui::Button& button = ShellKit::Button(
            panel, t.name, t.position, layout::kTabSize, ui::kSpriteGrey, t.label,
            [this, type] { ShowTab(type); }, layout::kTabFontSize);
        tabs_[TabIndex(type)] = &button;
        marks_[TabIndex(type)] = &ShellKit::Image(button.object(), "selected", {0.0f, layout::kTabMarkY},
                                                  layout::kTabMarkSize, "", ui::kGold)
                                      .object();
    }

    list_ = &ShellKit::Node(panel, "list", layout::kListPosition, layout::kListSize);
    scroll = &list_->AddComponent<engine::ui::ScrollView>();
}

// The list already in the model is shown at once, then a new one is requested. The answer may come
// after the screen has closed, hence the isShow test, and it reads the tab anew in case the player
// has switched meanwhile.
void UIShop::OnShow() {
    isUpdate = true;
    ShowTab(tab);
    balance.Show();
    // Built again only when a fresh list came: without an answer the list shown stays as it is.
    PlayerDataModel::GetInstance().GetShopList([this] {
        if (isShow && PlayerDataModel::GetInstance().ShopListFailure() == NetFailure::None) {
            ShowTab(tab);
            balance.Show();
        }
    });
}

void UIShop::OnUpdate() {
    balance.Tick(engine::App::Current().time().deltaTime);
}

// The type must match exactly, so an entry that is neither gem nor coin appears in neither tab.
std::vector<shopdetail> UIShop::EntriesOf(ShopItemType type) {
    const std::string_view wanted = type == ShopItemType::gem ? wire::kShopTypeGem : wire::kShopTypeCoin;
    std::vector<shopdetail> out;
    for (const shopdetail& entry : PlayerDataModel::GetInstance().ShopList()) {
        if (entry.type == wanted) {
            out.push_back(entry);
        }
    }
    return out;
}

// "shop/gem_small" loses its prefix, is found among the known names and becomes "shop_gem_small".
// A name not in the table gives the cash icon for a coin entry and the diamond for every other
// type.
std::string UIShop::PictureOf(const shopdetail& entry) {
    std::string_view name = entry.image;
    if (name.starts_with(kImagePrefix)) {
        name.remove_prefix(kImagePrefix.size());
    }
    if (std::find(kPictures.begin(), kPictures.end(), name) != kPictures.end()) {
        return std::string(kPictureSprite) + std::string(name);
    }
    return std::string(entry.type == wire::kShopTypeCoin ? ui::kSpriteCash : ui::kSpriteDiamond);
}

// The choice is remembered even when the view is not built yet, so the next OnShow opens on it.
void UIShop::ShowTab(ShopItemType type) {
    tab = type;
    if (list_ == nullptr || scroll == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < std::size(tabs_); ++i) {
        const bool selected = i == TabIndex(type);
        if (tabs_[i] != nullptr) {
            if (auto* back = tabs_[i]->object().GetComponent<engine::ui::Picture>()) {
                back->sprite = std::string(selected ? ui::kSpriteBlue : ui::kSpriteGrey);
            }
        }
        engine::SetShown(marks_[i], selected);
    }
    // The rows are made anew in a fresh content object, at the top of the list.
    scroll->ScrollTo(0.0f);
    // The old content takes its rows with it. Both content_ and the scroll view's pointer are set
    // to the new object straight after, so neither goes on naming the destroyed one.
    if (content_ != nullptr) {
        engine::Destroy(*content_);
    }
    content_ = &ShellKit::Node(*list_, "content", {}, layout::kListSize);
    scroll->content = content_;
    scroll->contentHeight = 0.0f;

    const std::vector<shopdetail> entries = EntriesOf(type);
    // Returning here also protects the height sum at the end, where size() - 1 would wrap round to
    // a huge number for an empty list. The label sits at y -290, its top edge level with the
    // list's.
    if (entries.empty()) {
        ShellKit::Label(*content_, "empty", {0.0f, (layout::kEmptySize.y - layout::kListSize.y) * 0.5f},
                        layout::kEmptySize, ui::kShopEmpty, layout::kEmptyFontSize, ui::kInk);
        return;
    }
    const std::string_view kind = type == ShopItemType::gem ? ui::kGemTab : ui::kCoinTab;
    // Rows are placed from the list's centre: 10 + 60 - 350 puts the first at -280, and the next
    // follows 132 lower at -148.
    float y = layout::kListPadding + layout::kRowSize.y * 0.5f - layout::kListSize.y * 0.5f;
    for (const shopdetail& entry : entries) {
        engine::Object& row =
            ShellKit::Node(*content_, "item" + std::to_string(entry.goodsid), {0.0f, y}, layout::kRowSize);
        ShellKit::Image(row, "back", {}, layout::kRowSize, ui::kSpritePanelWide);
        ShellKit::Image(row, "icon", layout::kPicturePosition, layout::kPictureSize, PictureOf(entry));
        ShellKit::Label(row, "title", layout::kRowTitlePosition, layout::kRowTitleSize,
                        entry.coin + " " + std::string(kind), layout::kRowTitleFontSize, ui::kInk,
                        engine::ui::TextAlign::Left);
        // The button outlives the local vector, so its handler holds the entry by value.
        const shopdetail copy = entry;
        ShellKit::Button(row, "buy", layout::kBuyPosition, layout::kBuySize, ui::kSpriteGreen,
                         wire::MoneyText(entry.price), [copy] {
                             if (IAppFace* face = AppFace::Instance()) {
                                 face->OpenUIPay(copy);
                             }
                         });
        y += layout::kRowStep;
    }
    // Padding at both ends, one full row and a step for each further row: five rows need 668 and
    // fit in the 700 of the list, six need 800 and scroll.
    scroll->contentHeight = layout::kListPadding * 2.0f + layout::kRowSize.y +
                            layout::kRowStep * static_cast<float>(entries.size() - 1);
}

}  // namespace shell
