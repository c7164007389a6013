/*
 * Shows one shop entry with its price and sends the player to a web page to pay for it. Open
 * stores the entry, OnShow fills the texts, picture and buttons that BuildView left blank or
 * generic, and a tap on a payment button reaches JumpToPayOnClick with the id PaymentOf gives for
 * that button. The same PaymentOf decides in OnShow which buttons are visible, so what is shown
 * and what is paid with follow one rule.
 */
#include "shell/ui/screens/UIPay.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/model/AppFace.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/net/PayLink.h"
#include "shell/ui/LinkJumpHelper.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/screens/UIPayLayout.h"
#include "shell/ui/screens/UIShop.h"
#include "wire/Money.h"
#include "wire/Wire.h"

namespace shell {

void UIPay::BuildView(engine::Object& view) {
    namespace layout = ui::pay;
    ShellKit::Shade(view);
    // Everything stands on the panel, the root that grows in as the screen opens.
    engine::Object& panel =
        ShellKit::Panel(view, "panel", {0, 0}, layout::kPanelSize, ui::kSpritePanel).object();
    ShellKit::Button(panel, "close", layout::kClosePosition, layout::kCloseSize, ui::kSpriteClose, "",
                     [this] { Close(); });
    picture = &ShellKit::Image(panel, "picture", layout::kPicturePosition, layout::kPictureSize,
                               ui::kSpriteDiamond);
    amountText = &ShellKit::Label(panel, "amount", layout::kAmountPosition, layout::kAmountSize, "",
                                  layout::kAmountFontSize, ui::kWarm);
    priceText = &ShellKit::Label(panel, "price", layout::kPricePosition, layout::kPriceSize, "",
                                 layout::kPriceFontSize, ui::kInk);
    balanceText = &ShellKit::Label(panel, "balance", layout::kBalancePosition, layout::kBalanceSize, "",
                                   layout::kBalanceFontSize, ui::kInk);
    ShellKit::Toggle(panel, "adult", layout::kAdultPosition, ui::kAdult, isAdult);
    ShellKit::Toggle(panel, "agree", layout::kAgreePosition, ui::kAgreePay, isAgree);
    const struct {
        const char* name;
        std::string_view sprite;
        std::string_view label;
    } buttons[] = {{"btnApple", ui::kSpriteGrey, ui::kPayApple},
                   {"btnGoogle", ui::kSpriteBlue, ui::kPayGoogle},
                   {"btnCashapp", ui::kSpriteGreen, ui::kPayCashapp}};
    // The three buttons stand at y 110, 200 and 290. Each handler keeps its index, not a payment
    // id, and looks the id up at the tap, so options that arrive after the view is built are still
    // honoured.
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        ShellKit::Button(panel, buttons[i].name,
                         {0.0f, layout::kFirstPayButtonY + layout::kPayButtonStep * static_cast<float>(i)},
                         layout::kPayButtonSize, buttons[i].sprite, buttons[i].label,
                         [this, i] { JumpToPayOnClick(PaymentOf(i)); });
    }
    ShellKit::Button(
        panel, "refund", layout::kRefundPosition, layout::kRefundSize, ui::kSpriteGrey, ui::kRefundLink,
        [] { LinkJumpHelper::RefundPolicyOnclick(); }, layout::kRefundFontSize);
    companyText = &ShellKit::Label(panel, "company", layout::kCompanyPosition, layout::kCompanySize, "",
                                   layout::kCompanyFontSize, ui::kInk);
}

// Maps a button's position to a payment id. With options keyed "a" and "b", button 0 gives "a",
// button 1 gives "b" and button 2 gives an empty text, which OnShow takes as the sign to hide it.
// Options beyond the third have no button.
std::string UIPay::PaymentOf(std::size_t button) const {
    const auto& options = PlayerDataModel::GetInstance().PaymentDic();
    if (options.empty()) {
        static constexpr std::string_view kFixed[] = {ui::kPaymentApple, ui::kPaymentGoogle,
                                                      ui::kPaymentCashapp};
        return button < std::size(kFixed) ? std::string(kFixed[button]) : std::string();
    }
    auto it = options.begin();
    // The walk stops at the end as well as at the index, so a button past the last option never
    // steps the iterator out of range.
    for (std::size_t i = 0; i < button && it != options.end(); ++i) {
        ++it;
    }
    return it != options.end() ? it->first : std::string();
}

// The entry is stored before the screen opens because OnShow reads shopDetail to fill the view.
void UIPay::Open(const shopdetail& entry) {
    shopDetail = entry;
    UIBase_Size::Open();
}

// The pointers checked here are null until BuildView has run.
void UIPay::OnShow() {
    if (amountText != nullptr) {
        // A pack is one of the game's packs, named by the game; the screen says what kind it is.
        amountText->SetText(
            shopDetail.type == wire::kShopTypePack
                ? std::string(ui::kPackEntry)
                : shopDetail.coin + " " +
                      std::string(shopDetail.type == wire::kShopTypeCoin ? ui::kCoinTab : ui::kGemTab));
    }
    if (priceText != nullptr) {
        priceText->SetText(wire::MoneyText(shopDetail.price));
    }
    if (picture != nullptr) {
        picture->sprite = UIShop::PictureOf(shopDetail);
    }
    if (balanceText != nullptr) {
        IAppFace* face = AppFace::Instance();
        const std::string cash = face != nullptr ? face->CashText() : std::string();
        // The line stays blank without a game face or without a cash text. The test for null comes
        // first, so the diamonds are read only from a face that exists.
        balanceText->SetText(face == nullptr || cash.empty()
                                 ? std::string()
                                 : std::string(ui::kBalanceLead) + cash + std::string(ui::kBalanceCash) +
                                       std::to_string(face->GetGem()) + std::string(ui::kBalanceDiamonds));
    }
    if (companyText != nullptr) {
        companyText->SetText(PlayerDataModel::GetInstance().EnterpriseCompany());
    }
    // Each button names the server's payment option it pays with; buttons without one hide.
    const auto& options = PlayerDataModel::GetInstance().PaymentDic();
    const char* names[] = {"btnApple", "btnGoogle", "btnCashapp"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        engine::Object* button = Find(std::string("panel/") + names[i]);
        if (button == nullptr) {
            continue;
        }
        const std::string id = PaymentOf(i);
        // With no options from the server the fixed ids are not empty, so all three buttons show.
        // The lookup below then finds nothing and the labels keep the text they have.
        button->SetActive(!id.empty());
        const auto option = options.find(id);
        if (option != options.end()) {
            if (engine::Object* label = button->Find("label")) {
                label->GetComponent<engine::ui::Text>()->SetText(option->second);
            }
        }
    }
}

// Both switches and a login are required together; if one is missing, the player gets the same tip
// whichever it was, and no address is built. The login is checked before UserID goes into the
// address.
std::string UIPay::JumpToPayOnClick(const std::string& paymentid) {
    const PlayerDataModel& model = PlayerDataModel::GetInstance();
    if (!isAdult || !isAgree || !model.IsLogin()) {
        if (IAppFace* face = AppFace::Instance()) {
            face->OpenUITip(std::string(ui::kPayNeedsToggles));
        }
        return {};
    }
    const std::string url =
        PayLink::Build(HttpDataManager::UrlHost, model.UserID(), shopDetail.goodsid, paymentid);
    engine::Log::Instance().Info("pay: opening " + url);
    engine::Platform::OpenUrl(url);
    return url;
}

}  // namespace shell
