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
#include "shell/ui/screens/UIShop.h"

namespace shell {

void UIPay::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    ShellKit::Panel(view, "panel", {0, 0}, {640, 940}, ui::kSpritePanel);
    ShellKit::Button(view, "close", {270, -410}, {64, 64}, ui::kSpriteClose, "", [this] { Close(); });
    ShellKit::Image(view, "picture", {0, -300}, {140, 140}, ui::kSpriteDiamond);
    amountText = &ShellKit::Label(view, "amount", {0, -190}, {560, 60}, "", 40.0f, ui::kWarm);
    priceText = &ShellKit::Label(view, "price", {0, -130}, {560, 50}, "", 34.0f, ui::kInk);
    ShellKit::Toggle(view, "adult", {0, -50}, ui::kAdult, isAdult);
    ShellKit::Toggle(view, "agree", {0, 15}, ui::kAgreePay, isAgree);
    ShellKit::Button(view, "btnApple", {0, 110}, {420, 76}, ui::kSpriteGrey, ui::kPayApple,
                     [this] { JumpToPayOnClick(PaymentOf(0)); });
    ShellKit::Button(view, "btnGoogle", {0, 200}, {420, 76}, ui::kSpriteBlue, ui::kPayGoogle,
                     [this] { JumpToPayOnClick(PaymentOf(1)); });
    ShellKit::Button(view, "btnCashapp", {0, 290}, {420, 76}, ui::kSpriteGreen, ui::kPayCashapp,
                     [this] { JumpToPayOnClick(PaymentOf(2)); });
    ShellKit::Button(
        view, "refund", {0, 370}, {260, 50}, ui::kSpriteGrey, ui::kRefundLink,
        [] { LinkJumpHelper::RefundPolicyOnclick(); }, 20.0f);
    companyText = &ShellKit::Label(view, "company", {0, 425}, {560, 34}, "", 20.0f, ui::kInk);
}

std::string UIPay::PaymentOf(std::size_t button) const {
    const auto& options = PlayerDataModel::GetInstance().PaymentDic();
    if (options.empty()) {
        static constexpr std::string_view kFixed[] = {ui::kPaymentApple, ui::kPaymentGoogle,
                                                      ui::kPaymentCashapp};
        return button < std::size(kFixed) ? std::string(kFixed[button]) : std::string();
    }
    auto it = options.begin();
    for (std::size_t i = 0; i < button && it != options.end(); ++i) {
        ++it;
    }
    return it != options.end() ? it->first : std::string();
}

void UIPay::Open(const shopdetail& entry) {
    shopDetail = entry;
    UIBase::Open();
}

void UIPay::OnShow() {
    if (amountText != nullptr) {
        amountText->SetText(shopDetail.coin + " " +
                            std::string(shopDetail.type == "coin" ? ui::kCoinTab : ui::kGemTab));
    }
    if (priceText != nullptr) {
        priceText->SetText(UIShop::PriceText(shopDetail.price));
    }
    if (companyText != nullptr) {
        companyText->SetText(PlayerDataModel::GetInstance().EnterpriseCompany());
    }
    // Each button names the server's payment option it pays with; buttons without one hide.
    const auto& options = PlayerDataModel::GetInstance().PaymentDic();
    const char* names[] = {"btnApple", "btnGoogle", "btnCashapp"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        engine::Object* button = Find(names[i]);
        if (button == nullptr) {
            continue;
        }
        const std::string id = PaymentOf(i);
        button->SetActive(!id.empty());
        const auto option = options.find(id);
        if (option != options.end()) {
            if (engine::Object* label = button->Find("label")) {
                label->GetComponent<engine::ui::Text>()->SetText(option->second);
            }
        }
    }
}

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
