#include "shell/ui/screens/UIExit.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UIMgr.h"

namespace shell {

void UIExit::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    engine::Object& panel = ShellKit::Panel(view, "panel", {0, 0}, {600, 360}, ui::kSpritePanelWide).object();
    ShellKit::Label(panel, "text", {0, -60}, {520, 120}, ui::kExitQuestion, 30.0f, ui::kInk);
    ShellKit::Button(panel, "confirm", {-130, 90}, {220, 76}, ui::kSpriteGreen, ui::kExit,
                     [this] { OnConfirm(); });
    ShellKit::Button(panel, "cancel", {130, 90}, {220, 76}, ui::kSpriteGrey, ui::kCancel,
                     [this] { Close(); });
}

void UIExit::OnConfirm() {
    Wait(ui::kExitDelaySeconds, [] { UIMgr::instance().app().RequestQuit(); });
}

}  // namespace shell
