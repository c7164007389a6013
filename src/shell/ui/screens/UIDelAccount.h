#pragma once

#include <string>

#include "shell/ui/UIBase_Size.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace shell {

// Deletes the account on the server after the player types the password; the saved game stays
// on this device.
class UIDelAccount : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Portico/UIDelAccount"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Top; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;
    void OnDelete();

    engine::ui::InputField* passwordInput = nullptr;
    engine::ui::Text* stateText = nullptr;
};

}  // namespace shell
