/*
 * Asks for a password and passes it to the model to delete the account. BuildView stores the input
 * and the state line, OnShow empties both at each opening, and OnDelete reads one and reports on
 * the other. The model answers through one of two callbacks, so the panel stays open until a
 * success closes it.
 */
#include "shell/ui/screens/UIDelAccount.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIAccount.h"

namespace shell {

void UIDelAccount::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    engine::Object& panel = ShellKit::Panel(view, "panel", {0, 0}, {620, 520}, ui::kSpritePanel).object();
    ShellKit::Label(panel, "text", {0, -150}, {540, 120}, ui::kDeleteQuestion, 26.0f, ui::kInk);
    passwordInput = &ShellKit::Input(panel, "password", {0, -40}, {500, 70}, ui::kPasswordHint, true);
    stateText = &ShellKit::Label(panel, "state", {0, 40}, {540, 60}, "", 22.0f, ui::kError);
    ShellKit::Button(
        panel, "delete", {-130, 160}, {230, 76}, ui::kSpriteGrey, ui::kDeleteAccount, [this] { OnDelete(); },
        22.0f);
    ShellKit::Button(panel, "cancel", {130, 160}, {230, 76}, ui::kSpriteGreen, ui::kCancel,
                     [this] { Close(); });
}

void UIDelAccount::OnShow() {
    if (passwordInput != nullptr) {
        passwordInput->text.clear();
    }
    if (stateText != nullptr) {
        stateText->SetText("");
    }
}

void UIDelAccount::OnDelete() {
    // An empty password stops here with a message, and no request reaches the model.
    if (passwordInput == nullptr || passwordInput->text.empty()) {
        stateText->SetText(ui::kNoPassword);
        return;
    }
    // The first callback runs on success, the second on failure. A failure shows its message and
    // leaves the panel and the typed password in place for another try.
    PlayerDataModel::GetInstance().DeleteAccount(
        passwordInput->text,
        [this] {
            PlayerDataModel::GetInstance().LogOutUserData();
            passwordInput->text.clear();
            Close();
            // One success ends both screens, this one and the account screen.
            UIMgr::instance().GetUI<UIAccount>().Close();
        },
        [this](const std::string& msg) { stateText->SetText(msg); });
}

}  // namespace shell
