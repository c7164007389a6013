#include "shell/ui/screens/UICommonTips.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UIMgr.h"

namespace shell {

namespace {
constexpr float kGrowSeconds = 0.2f;
}

void UICommonTips::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    panel_ = &ShellKit::Panel(view, "panel", {0, 0}, {600, 380}, ui::kSpritePanelWide).object();
    text = &ShellKit::Label(*panel_, "text", {0, -50}, {520, 220}, "", 26.0f, ui::kInk);
    ShellKit::Button(*panel_, "ok", {0, 120}, {220, 76}, ui::kSpriteGreen, ui::kOk, [this] { Close(); });
    isUpdate = true;
}

void UICommonTips::Open(const std::string& msg) {
    message = msg;
    UIBase::Open();
}

void UICommonTips::OnShow() {
    if (text != nullptr) {
        text->SetText(message);
    }
    grow_ = 0.0f;
    OnUpdate();
}

void UICommonTips::OnUpdate() {
    if (panel_ == nullptr || grow_ >= 1.0f) {
        return;
    }
    grow_ = std::min(1.0f, grow_ + UIMgr::instance().time().deltaTime / kGrowSeconds);
    const float eased = 1.0f - (1.0f - grow_) * (1.0f - grow_);
    panel_->transform().localScale = {1.0f, std::max(0.05f, eased)};
}

}  // namespace shell
