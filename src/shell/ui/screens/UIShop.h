#pragma once

#include <string>
#include <vector>

#include "shell/ui/UIBase.h"
#include "shell/ui/screens/ShopItemType.h"

namespace wire {
struct shopdetail;
}  // namespace wire

namespace shell {

using wire::shopdetail;

// The server shop: a gem tab and a coin tab listing the entries of the server's list by type;
// buying an entry opens the pay screen.
class UIShop : public UIBase {
  public:
    std::string UIPath() const override { return "Portico/UIShop"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Middle; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;

    void ShowTab(ShopItemType type);
    // The entries of one tab, in the server's order.
    static std::vector<shopdetail> EntriesOf(ShopItemType type);
    // "$1.99" for a price of 199.
    static std::string PriceText(std::int64_t price);
    // The picture of an entry: its image name without the fixed prefix the server adds.
    static std::string PictureOf(const shopdetail& entry);

    ShopItemType tab = ShopItemType::gem;

  private:
    engine::Object* list_ = nullptr;
};

}  // namespace shell
