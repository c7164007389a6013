/*
 * Shows one message in a panel that stretches open and is dismissed by its button; Open stores the
 * text and OnShow writes it into the label.
 */
#include "shell/ui/screens/UICommonTips.h"

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/screens/UICommonTipsLayout.h"

namespace shell {

void UICommonTips::BuildView(engine::Object& view) {
    namespace L = layout::tips;
    ShellKit::Shade(view);
    // UIBase_Size takes the child named "panel" as its root, so the text and button inside it grow
    // along.
    engine::Object& panel =
        ShellKit::Panel(view, "panel", L::kPanelPosition, L::kPanelSize, ui::kSpritePanelWide).object();
    text = &ShellKit::Label(panel, "text", L::kTextPosition, L::kTextSize, "", L::kTextFontSize, ui::kInk);
    ShellKit::Button(panel, "ok", L::kOkPosition, L::kOkSize, ui::kSpriteGreen, ui::kOk, [this] { Close(); });
    vertical = true;
    ease = EaseType::OutQuad;  // a stretch without a bounce
}

void UICommonTips::Open(const std::string& msg) {
    message = msg;
    UIBase_Size::Open();
}

void UICommonTips::OnShow() {
    if (text != nullptr) {
        text->SetText(message);
    }
}

}  // namespace shell
