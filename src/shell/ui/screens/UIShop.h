#pragma once

#include <string>
#include <vector>

#include "shell/ui/BalanceStrip.h"
#include "shell/ui/UIBase_Size.h"
#include "shell/ui/screens/ShopItemType.h"

namespace engine::ui {
class Button;
class ScrollView;
class Text;
}  // namespace engine::ui
namespace wire {
struct shopdetail;
}  // namespace wire

namespace shell {

using wire::shopdetail;

// The server shop: a gem tab and a coin tab listing the entries of the server's list by type,
// each with its own picture, in a list that scrolls when it holds more than fit; the player's
// balance above. Buying an entry opens the pay screen. Pops up.
class UIShop : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Portico/UIShop"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Middle; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;
    // Keeps the balance current while the shop is open: a purchase may arrive meanwhile.
    void OnUpdate() override;

    void ShowTab(ShopItemType type);
    // The entries of one tab, in the server's order.
    static std::vector<shopdetail> EntriesOf(ShopItemType type);
    // The sprite of an entry: the picture its image name stands for (a leading "shop/" is the
    // server's folder, not part of the name), or the tab's own icon when the game has none.
    static std::string PictureOf(const shopdetail& entry);

    ShopItemType tab = ShopItemType::gem;
    engine::ui::ScrollView* scroll = nullptr;
    BalanceStrip balance;

  private:
    engine::Object* list_ = nullptr;
    engine::Object* content_ = nullptr;
    engine::ui::Button* tabs_[2] = {nullptr, nullptr};
    engine::Object* marks_[2] = {nullptr, nullptr};
};

}  // namespace shell
