#include "shell/ui/screens/UIShop.h"

#include <wire/Wire.h>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Picture.h"
#include "shell/model/AppFace.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/ui/ShellKit.h"

namespace shell {

namespace {
constexpr std::string_view kImagePrefix = "shop/";
}

void UIShop::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    ShellKit::Panel(view, "panel", {0, 0}, {660, 1000}, ui::kSpritePanel);
    ShellKit::Label(view, "title", {0, -440}, {560, 60}, ui::kShop, 40.0f, ui::kWarm).bold = true;
    ShellKit::Button(view, "close", {280, -450}, {64, 64}, ui::kSpriteClose, "", [this] { Close(); });
    ShellKit::Button(view, "tabGem", {-130, -360}, {240, 70}, ui::kSpriteBlue, ui::kGemTab,
                     [this] { ShowTab(ShopItemType::gem); });
    ShellKit::Button(view, "tabCoin", {130, -360}, {240, 70}, ui::kSpriteBlue, ui::kCoinTab,
                     [this] { ShowTab(ShopItemType::coin); });
    list_ = &ShellKit::Node(view, "list", {0, 60}, {600, 760});
}

void UIShop::OnShow() {
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    ShowTab(tab);
    model.GetShopList([this] {
        if (isShow) {
            ShowTab(tab);
        }
    });
}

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

std::string UIShop::PriceText(std::int64_t price) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%.2f", std::string(ui::kCurrencySign).c_str(),
                  static_cast<double>(price) / ui::kPriceDivisor);
    return text;
}

std::string UIShop::PictureOf(const shopdetail& entry) {
    std::string name = entry.image;
    if (name.starts_with(kImagePrefix)) {
        name.erase(0, kImagePrefix.size());
    }
    return name;
}

void UIShop::ShowTab(ShopItemType type) {
    tab = type;
    if (list_ == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < list_->ChildCount(); ++i) {
        engine::Destroy(list_->Child(i));
    }
    const std::vector<shopdetail> entries = EntriesOf(type);
    if (entries.empty()) {
        ShellKit::Label(*list_, "empty", {0, -300}, {560, 80}, ui::kShopEmpty, 26.0f, ui::kInk);
        return;
    }
    const std::string_view icon = type == ShopItemType::gem ? ui::kSpriteDiamond : ui::kSpriteCash;
    float y = -320.0f;
    for (const shopdetail& entry : entries) {
        engine::Object& row =
            ShellKit::Node(*list_, "item" + std::to_string(entry.goodsid), {0, y}, {580, 110});
        ShellKit::Image(row, "back", {}, {580, 110}, ui::kSpritePanelWide);
        ShellKit::Image(row, "icon", {-230, 0}, {70, 70}, icon);
        ShellKit::Label(
            row, "title", {-60, 0}, {260, 60},
            entry.coin + " " + std::string(type == ShopItemType::gem ? ui::kGemTab : ui::kCoinTab), 30.0f,
            ui::kInk, engine::ui::TextAlign::Left);
        const shopdetail copy = entry;
        ShellKit::Button(row, "buy", {190, 0}, {180, 70}, ui::kSpriteGreen, PriceText(entry.price), [copy] {
            if (IAppFace* face = AppFace::Instance()) {
                face->OpenUIPay(copy);
            }
        });
        y += 125.0f;
        if (y > 340.0f) {
            break;
        }
    }
}

}  // namespace shell
