#pragma once

#include <functional>
#include <string>

#include "shell/model/PlayerDataModel.h"
#include "shell/ui/UIBase.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace shell {

// Log-in and registration: e-mail and password, the agreement switches, and the links to the
// policies; for a logged-in player also log-out and account deletion, and for everyone the
// earlier saved games. A request is sent only for a well-formed e-mail, a password, and both
// switches on.
class UIAccount : public UIBase {
  public:
    std::string UIPath() const override { return "Portico/UIAccount"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Middle; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;

    void Open(std::function<void()> loginAction, std::function<void()> registerAction);
    using UIBase::Open;

    // Whether the form may be sent; otherwise `why` says what is missing.
    bool CheckForm(std::string& why) const;
    static bool IsEmail(const std::string& text);
    void OnLogIn();
    // Signs up; when the game here is an account's, asks first what the new account plays.
    void OnSignUp();
    void SignUp(PlayerDataModel::NewAccountGame game);
    void OnLogOut();
    void LogAccountSuccess();

    engine::ui::InputField* emailInput = nullptr;
    engine::ui::InputField* passwordInput = nullptr;
    engine::ui::Text* stateText = nullptr;
    engine::ui::Text* whoText = nullptr;
    bool agreeTerms = false;
    bool agreePrivacy = false;
    bool busy = false;
    std::function<void()> isLoginAction;
    std::function<void()> isRegisterAction;

  private:
    void Failed(const std::string& why);
    // Who is logged in, and the buttons only an account has.
    void ShowIdentity();
};

}  // namespace shell
