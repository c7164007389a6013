/*
 * Builds a strip with a cash and a diamond figure and keeps both current. Build creates the labels
 * empty and keeps pointers to them; Show fills them from AppFace, and Tick calls Show at
 * intervals. Until one of those has run, the figures are blank.
 */
#include "shell/ui/BalanceStrip.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/model/AppFace.h"
#include "shell/ui/ShellKit.h"

namespace shell {

void BalanceStrip::Build(engine::Object& parent, const BalanceLayout& l) {
    engine::Object& strip = ShellKit::Node(parent, "balance", l.position, l.size);
    ShellKit::Image(strip, "back", {}, l.size, "", ui::kInk).cornerRadius = l.radius;
    ShellKit::Image(strip, "cashIcon", l.cashIcon, l.iconSize, ui::kSpriteCash);
    cashText = &ShellKit::Label(strip, "cash", l.cashText, l.textSize, "", l.fontSize, ui::kWhite,
                                engine::ui::TextAlign::Left);
    cashText->bold = true;
    ShellKit::Image(strip, "diamondIcon", l.diamondIcon, l.iconSize, ui::kSpriteDiamond);
    diamondText = &ShellKit::Label(strip, "diamonds", l.diamondText, l.textSize, "", l.fontSize, ui::kWhite,
                                   engine::ui::TextAlign::Left);
    diamondText->bold = true;
    since_ = 0.0;
}

void BalanceStrip::Show() {
    IAppFace* face = AppFace::Instance();
    if (cashText != nullptr) {
        // Without an AppFace the label is blanked rather than left with an old figure.
        cashText->SetText(face != nullptr ? face->CashText() : std::string());
    }
    if (diamondText != nullptr) {
        diamondText->SetText(face != nullptr ? std::to_string(face->GetGem()) : std::string());
    }
}

void BalanceStrip::Tick(double seconds) {
    since_ += seconds;
    if (since_ >= kRefreshSeconds) {
        // Restarts from zero and drops the excess, so one long frame causes a single refresh, not
        // several.
        since_ = 0.0;
        Show();
    }
}

}  // namespace shell
