#pragma once

#include <functional>
#include <string>

#include "shell/ui/UIBase.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace shell {

// Log-in and registration: e-mail and password, the agreement switches, and the links to the
// policies. A request is sent only for a well-formed e-mail, a password, and both switches on.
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
    void OnSignUp();
    void LogAccountSuccess();

    engine::ui::InputField* emailInput = nullptr;
    engine::ui::InputField* passwordInput = nullptr;
    engine::ui::Text* stateText = nullptr;
    bool agreeTerms = false;
    bool agreePrivacy = false;
    bool busy = false;
    std::function<void()> isLoginAction;
    std::function<void()> isRegisterAction;

  private:
    void Failed(const std::string& why);
};

}  // namespace shell
