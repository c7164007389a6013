#pragma once

#include <string>

#include "shell/net/ServerRecords.h"
#include "shell/ui/UIBase_Size.h"

namespace engine::ui {
class Picture;
class Text;
}  // namespace engine::ui

namespace shell {

// The pay screen of one shop entry: the adult and agreement switches, then one of three payment
// buttons opens the server's pay page in the browser. Pops up.
class UIPay : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Portico/UIPay"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Top; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;

    void Open(const shopdetail& entry);
    using UIBase::Open;
    // Opens the pay page for `paymentid` when both switches are on and an account exists;
    // returns the address opened, or empty after showing why not.
    std::string JumpToPayOnClick(const std::string& paymentid);

    // The payment ids of the three buttons: the keys of the server's payment options in order,
    // or fixed ids when the server named none.
    std::string PaymentOf(std::size_t button) const;

    shopdetail shopDetail;
    bool isAdult = false;
    bool isAgree = false;
    engine::ui::Text* amountText = nullptr;
    engine::ui::Text* priceText = nullptr;
    engine::ui::Text* companyText = nullptr;
    engine::ui::Text* balanceText = nullptr;
    engine::ui::Picture* picture = nullptr;
};

}  // namespace shell
