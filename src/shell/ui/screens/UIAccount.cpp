/*
 * Runs the account screen: it builds the form, checks it, sends the log-in or sign-up to
 * PlayerDataModel and reports on the state line. Both requests end either in Failed, which shows
 * the reason and leaves the form open, or in LogAccountSuccess, which closes the screen and runs
 * the caller's log-in action. The busy flag goes up before a request is sent and holds off another
 * log-in, sign-up or log-out until the result arrives or the screen is shown anew. BuildView has
 * to come first, since it fills the pointers the handlers write through.
 */
#include "shell/ui/screens/UIAccount.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/model/AppFace.h"
#include "shell/model/GameModel.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/ui/LinkJumpHelper.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIAccountLayout.h"
#include "shell/ui/screens/UIDelAccount.h"
#include "shell/ui/screens/UIEarlierSaves.h"
#include "shell/ui/screens/UINewAccountChoice.h"

namespace shell {

namespace L = layout::account;

// The node names matter: ShowIdentity finds "delete", "logout" and "earlier" by them, so a renamed
// button would no longer follow the log-in state.
void UIAccount::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    ShellKit::Panel(view, "panel", {0, 0}, L::kPanelSize, ui::kSpritePanel);
    ShellKit::Label(view, "title", L::kTitlePosition, L::kTitleSize, ui::kAccount, L::kTitleFontSize,
                    ui::kWarm)
        .bold = true;
    ShellKit::Button(view, "close", L::kClosePosition, L::kCloseSize, ui::kSpriteClose, "",
                     [this] { Close(); });
    whoText = &ShellKit::Label(view, "who", L::kWhoPosition, L::kWhoSize, "", L::kWhoFontSize, ui::kInk);
    emailInput = &ShellKit::Input(view, "email", L::kEmailPosition, L::kInputSize, ui::kEmailHint, false);
    passwordInput =
        &ShellKit::Input(view, "password", L::kPasswordPosition, L::kInputSize, ui::kPasswordHint, true);
    // CheckForm reads these same two fields, and both must be true before a request goes out.
    ShellKit::Toggle(view, "agreeTerms", L::kAgreeTermsPosition, ui::kAgreeTerms, agreeTerms);
    ShellKit::Toggle(view, "agreePrivacy", L::kAgreePrivacyPosition, ui::kAgreePrivacy, agreePrivacy);
    ShellKit::Button(view, "login", L::kLogInPosition, L::kFormButtonSize, ui::kSpriteGreen, ui::kLogIn,
                     [this] { OnLogIn(); });
    ShellKit::Button(view, "signup", L::kSignUpPosition, L::kFormButtonSize, ui::kSpriteBlue, ui::kSignUp,
                     [this] { OnSignUp(); });
    stateText =
        &ShellKit::Label(view, "state", L::kStatePosition, L::kStateSize, "", L::kStateFontSize, ui::kWarm);
    ShellKit::Button(
        view, "terms", L::kTermsPosition, L::kLinkSize, ui::kSpriteGrey, ui::kTermsLink,
        [] { LinkJumpHelper::UserProtocolOnclick(); }, L::kSmallButtonFontSize);
    ShellKit::Button(
        view, "privacy", L::kPrivacyPosition, L::kLinkSize, ui::kSpriteGrey, ui::kPrivacyLink,
        [] { LinkJumpHelper::PrivacyPolicyOnclick(); }, L::kSmallButtonFontSize);
    ShellKit::Button(
        view, "earlier", L::kEarlierPosition, L::kEarlierSize, ui::kSpriteBlue, ui::kEarlierSaves,
        [] { UIMgr::instance().GetUI<UIEarlierSaves>().Open(); }, L::kSmallButtonFontSize);
    ShellKit::Button(
        view, "logout", L::kLogOutPosition, L::kLogOutSize, ui::kSpriteGrey, ui::kLogOut,
        [this] { OnLogOut(); }, L::kSmallButtonFontSize);
    ShellKit::Button(
        view, "delete", L::kDeletePosition, L::kDeleteSize, ui::kSpriteGrey, ui::kDeleteAccount,
        [] { UIMgr::instance().GetUI<UIDelAccount>().Open(); }, L::kSmallButtonFontSize);
    const PlayerDataModel& model = PlayerDataModel::GetInstance();
    ShellKit::Label(view, "company", L::kCompanyPosition, L::kCompanySize, model.EnterpriseCompany(),
                    L::kCompanyFontSize, ui::kInk);
    ShellKit::Label(view, "contact", L::kContactPosition, L::kContactSize,
                    model.EnterpriseEmail() + "  " + model.EnterpriseAddress(), L::kContactFontSize,
                    ui::kInk);
}

// Replaces both actions, even with empty ones, and does so before opening so that they are in
// place once the screen can be used.
void UIAccount::Open(std::function<void()> loginAction, std::function<void()> registerAction) {
    isLoginAction = std::move(loginAction);
    isRegisterAction = std::move(registerAction);
    UIBase::Open();
}

void UIAccount::OnShow() {
    busy = false;
    if (stateText != nullptr) {
        stateText->SetText("");
    }
    ShowIdentity();
    // Filled in only when empty, so an address the player has typed is not overwritten when the
    // screen is shown again.
    if (emailInput != nullptr && emailInput->text.empty()) {
        emailInput->text = PlayerDataModel::GetInstance().Email();
    }
}

// Run on each show and again after a log-out, so the buttons and the identity line follow the
// model.
void UIAccount::ShowIdentity() {
    const PlayerDataModel& model = PlayerDataModel::GetInstance();
    const bool logged = model.IsLogin();
    for (const char* name : {"delete", "logout"}) {
        if (engine::Object* button = Find(name)) {
            button->SetActive(logged);
        }
    }
    // Alone on its row for a guest, the saved games button stands in the middle.
    if (engine::Object* earlier = Find("earlier")) {
        earlier->transform().localPosition = logged ? L::kEarlierPosition : L::kEarlierGuestPosition;
    }
    if (whoText != nullptr) {
        whoText->SetText(logged ? std::string(ui::kLoggedInAs) + model.Email() : std::string(ui::kGuest));
    }
}

// Does nothing for a guest or while a request is under way.
void UIAccount::OnLogOut() {
    if (busy || !PlayerDataModel::GetInstance().IsLogin()) {
        return;
    }
    PlayerDataModel::GetInstance().LogOut();
    if (passwordInput != nullptr) {
        passwordInput->text.clear();
    }
    ShowIdentity();
    stateText->SetText(ui::kLoggedOut);
}

bool UIAccount::IsEmail(const std::string& text) {
    // One '@' between a non-empty name and a domain with an inner dot; no spaces or controls.
    const std::size_t at = text.find('@');
    // The second find starts just after the first '@', so a second one anywhere later is refused.
    if (at == 0 || at == std::string::npos || text.find('@', at + 1) != std::string::npos) {
        return false;
    }
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 letters, from counting as negative where
        // char is signed; without it they would be refused as controls.
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') {
            return false;
        }
    }
    const std::string domain = text.substr(at + 1);
    const std::size_t dot = domain.find('.');
    // "b.c" passes with its dot at 1; ".c" fails with the dot at 0, "b." on its last character and
    // "b..c" on the double dot. An empty domain has no dot, so the test stops before back(), which
    // must not be called on an empty string.
    return dot != std::string::npos && dot > 0 && domain.back() != '.' &&
           domain.find("..") == std::string::npos;
}

// Stops at the first fault and leaves `why` untouched when the form is complete.
bool UIAccount::CheckForm(std::string& why) const {
    if (emailInput == nullptr || !IsEmail(emailInput->text)) {
        why = ui::kBadEmail;
    } else if (passwordInput == nullptr || passwordInput->text.empty()) {
        why = ui::kNoPassword;
    } else if (!agreeTerms || !agreePrivacy) {
        why = ui::kMustAgree;
    } else {
        return true;
    }
    return false;
}

void UIAccount::Failed(const std::string& why) {
    busy = false;
    if (stateText != nullptr) {
        stateText->SetText(why);
    }
}

void UIAccount::OnLogIn() {
    std::string why;
    if (busy) {
        return;
    }
    if (!CheckForm(why)) {
        Failed(why);
        return;
    }
    busy = true;
    stateText->SetText(ui::kLoggingIn);
    // The number passed on failure is dropped; the player sees only the message.
    PlayerDataModel::GetInstance().UserLogin(
        emailInput->text, passwordInput->text, [this] { LogAccountSuccess(); },
        [this](int, const std::string& msg) { Failed(msg); });
}

void UIAccount::OnSignUp() {
    std::string why;
    if (busy) {
        return;
    }
    if (!CheckForm(why)) {
        Failed(why);
        return;
    }
    if (PlayerDataModel::GetInstance().GameBelongsToAnAccount()) {
        // The game here is an account's (with what was bought for it): the player says whether
        // the new account plays it or starts anew.
        UIMgr::instance().GetUI<UINewAccountChoice>().Open(
            [this](PlayerDataModel::NewAccountGame game) { SignUp(game); });
        return;
    }
    SignUp(PlayerDataModel::NewAccountGame::Move);
}

void UIAccount::SignUp(PlayerDataModel::NewAccountGame game) {
    std::string why;
    // Checked again because the form may have changed, or a request begun, while the choice was
    // open.
    if (busy || !CheckForm(why)) {
        return;
    }
    busy = true;
    stateText->SetText(ui::kLoggingIn);
    PlayerDataModel::GetInstance().UserRegister(
        emailInput->text, passwordInput->text,
        [this] {
            if (isRegisterAction) {
                // Moved out and emptied before the call, so it runs once and may itself set a new
                // action without losing it. The explicit reset is needed because a moved-from
                // std::function has no specified content. This action runs before the log-in
                // action, while the screen is still open.
                auto action = std::move(isRegisterAction);
                isRegisterAction = {};
                action();
            }
            LogAccountSuccess();
        },
        [this](const std::string& msg) { Failed(msg); }, game);
}

void UIAccount::LogAccountSuccess() {
    busy = false;
    if (passwordInput != nullptr) {
        passwordInput->text.clear();  // the password does not stay on the screen
    }
    // Closing comes first: were the action to open this screen again, a later Close would take it
    // away.
    Close();
    if (isLoginAction) {
        auto action = std::move(isLoginAction);
        isLoginAction = {};
        action();
    }
}

}  // namespace shell
