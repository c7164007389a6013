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
#include "shell/ui/screens/UIDelAccount.h"

namespace shell {

void UIAccount::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    ShellKit::Panel(view, "panel", {0, 0}, {640, 940}, ui::kSpritePanel);
    ShellKit::Label(view, "title", {0, -400}, {560, 60}, ui::kAccount, 40.0f, ui::kWarm).bold = true;
    ShellKit::Button(view, "close", {270, -410}, {64, 64}, ui::kSpriteClose, "", [this] { Close(); });
    emailInput = &ShellKit::Input(view, "email", {0, -300}, {520, 70}, ui::kEmailHint, false);
    passwordInput = &ShellKit::Input(view, "password", {0, -210}, {520, 70}, ui::kPasswordHint, true);
    ShellKit::Toggle(view, "agreeTerms", {0, -120}, ui::kAgreeTerms, agreeTerms);
    ShellKit::Toggle(view, "agreePrivacy", {0, -55}, ui::kAgreePrivacy, agreePrivacy);
    ShellKit::Button(view, "login", {-135, 50}, {240, 84}, ui::kSpriteGreen, ui::kLogIn,
                     [this] { OnLogIn(); });
    ShellKit::Button(view, "signup", {135, 50}, {240, 84}, ui::kSpriteBlue, ui::kSignUp,
                     [this] { OnSignUp(); });
    stateText = &ShellKit::Label(view, "state", {0, 140}, {560, 80}, "", 24.0f, ui::kWarm);
    ShellKit::Button(
        view, "terms", {-150, 240}, {250, 56}, ui::kSpriteGrey, ui::kTermsLink,
        [] { LinkJumpHelper::UserProtocolOnclick(); }, 22.0f);
    ShellKit::Button(
        view, "privacy", {150, 240}, {250, 56}, ui::kSpriteGrey, ui::kPrivacyLink,
        [] { LinkJumpHelper::PrivacyPolicyOnclick(); }, 22.0f);
    ShellKit::Button(
        view, "delete", {0, 330}, {300, 56}, ui::kSpriteGrey, ui::kDeleteAccount,
        [] { UIMgr::instance().GetUI<UIDelAccount>().Open(); }, 22.0f);
    const PlayerDataModel& model = PlayerDataModel::GetInstance();
    ShellKit::Label(view, "company", {0, 400}, {560, 34}, model.EnterpriseCompany(), 20.0f, ui::kInk);
    ShellKit::Label(view, "contact", {0, 432}, {560, 34},
                    model.EnterpriseEmail() + "  " + model.EnterpriseAddress(), 18.0f, ui::kInk);
}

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
    if (engine::Object* del = Find("delete")) {
        del->SetActive(PlayerDataModel::GetInstance().IsLogin());
    }
    if (emailInput != nullptr && emailInput->text.empty()) {
        emailInput->text = PlayerDataModel::GetInstance().Email();
    }
}

bool UIAccount::IsEmail(const std::string& text) {
    // One '@' between a non-empty name and a domain with an inner dot; no spaces or controls.
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string::npos || text.find('@', at + 1) != std::string::npos) {
        return false;
    }
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') {
            return false;
        }
    }
    const std::string domain = text.substr(at + 1);
    const std::size_t dot = domain.find('.');
    return dot != std::string::npos && dot > 0 && domain.back() != '.' &&
           domain.find("..") == std::string::npos;
}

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
    busy = true;
    stateText->SetText(ui::kLoggingIn);
    PlayerDataModel::GetInstance().UserRegister(
        emailInput->text, passwordInput->text,
        [this] {
            if (isRegisterAction) {
                auto action = std::move(isRegisterAction);
                isRegisterAction = {};
                action();
            }
            LogAccountSuccess();
        },
        [this](const std::string& msg) { Failed(msg); });
}

void UIAccount::LogAccountSuccess() {
    busy = false;
    if (passwordInput != nullptr) {
        passwordInput->text.clear();  // the password does not stay on the screen
    }
    Close();
    if (isLoginAction) {
        auto action = std::move(isLoginAction);
        isLoginAction = {};
        action();
    }
}

}  // namespace shell
