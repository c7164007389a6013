/*
 * Puts the rating question and carries out the answer. OnShow dresses the rate button according to
 * whether storeUrl is set, and OnAnswer applies the same test, so a grey button does nothing when
 * tapped.
 */
#include "shell/ui/screens/UIRateUs.h"

#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/model/GameModel.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UICommonTips.h"
#include "shell/ui/screens/UIRateUsLayout.h"

namespace shell {

void UIRateUs::BuildView(engine::Object& view) {
    using namespace layout::rateus;
    ShellKit::Shade(view);
    engine::Object& panel = ShellKit::Panel(view, "panel", {0, 0}, kPanelSize, ui::kSpritePanel).object();
    ShellKit::Image(panel, "stars", kStars, kStarsSize, ui::kSpriteStars);
    ShellKit::Label(panel, "text", kQuestion, kQuestionSize, ui::kRateQuestion, kQuestionFontSize, ui::kInk);
    engine::ui::Button& rate = ShellKit::Button(panel, "rate", kRateButton, kButtonSize, ui::kSpriteGreen,
                                                ui::kRate, [this] { OnAnswer(true); });
    // The button's picture and label are kept so that OnShow can restyle them; storeUrl is read at
    // each show, not at build time.
    rateFace_ = rate.object().GetComponent<engine::ui::Picture>();
    rateLabel_ = rate.object().Find("label")->GetComponent<engine::ui::Text>();
    ShellKit::Button(panel, "later", kLaterButton, kButtonSize, ui::kSpriteGrey, ui::kLater,
                     [this] { OnAnswer(false); });
}

void UIRateUs::OnShow() {
    const bool page = !storeUrl.empty();
    if (rateLabel_ != nullptr) {
        rateLabel_->SetText(page ? ui::kRate : ui::kRateNoStore);
    }
    if (rateFace_ != nullptr) {
        rateFace_->sprite = std::string(page ? ui::kSpriteGreen : ui::kSpriteGrey);
    }
}

// Returning early leaves the question unanswered, so it may be asked again. Otherwise the answer
// is recorded before the page is opened: "later" counts as an answer, and so does a rating whose
// page fails to open.
void UIRateUs::OnAnswer(bool rate) {
    if (rate && storeUrl.empty()) {
        return;  // the button says there is no store page; the question stays open
    }
    GameModel::Instance().SetRateUs(true);
    Close();
    // A page that did not open is told, not passed over as if the rating went through.
    if (rate && !engine::Platform::OpenUrl(storeUrl)) {
        UIMgr::instance().GetUI<UICommonTips>().Open(std::string(ui::kRateNotOpened));
    }
}

}  // namespace shell
