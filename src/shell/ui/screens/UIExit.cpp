/*
 * Builds a question with two answers: confirming asks the application to quit after a set delay,
 * cancelling just closes the panel.
 */
#include "shell/ui/screens/UIExit.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIExitLayout.h"

namespace shell {

void UIExit::BuildView(engine::Object& view) {
    namespace L = layout::exitscreen;
    ShellKit::Shade(view);
    engine::Object& panel =
        ShellKit::Panel(view, "panel", L::kPanelPosition, L::kPanelSize, ui::kSpritePanelWide).object();
    ShellKit::Label(panel, "text", L::kTextPosition, L::kTextSize, ui::kExitQuestion, L::kTextFontSize,
                    ui::kInk);
    ShellKit::Button(panel, "confirm", L::kConfirmPosition, L::kAnswerSize, ui::kSpriteGreen, ui::kExit,
                     [this] { OnConfirm(); });
    ShellKit::Button(panel, "cancel", L::kCancelPosition, L::kAnswerSize, ui::kSpriteGrey, ui::kCancel,
                     [this] { Close(); });
}

void UIExit::OnConfirm() {
    // The quit request goes through Wait, so it comes kExitDelaySeconds after the press. The
    // callback captures nothing from this screen and reaches the application through UIMgr.
    Wait(ui::kExitDelaySeconds, [] { UIMgr::instance().app().RequestQuit(); });
}

}  // namespace shell
