#pragma once

#include <string>

#include "shell/ui/UIBase_Size.h"

namespace engine::ui {
class Text;
}

namespace shell {

// A short message over everything, with a button that dismisses it. Its panel grows in
// vertically when shown.
class UICommonTips : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Portico/UICommonTips"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Guide; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;

    void Open(const std::string& msg);
    using UIBase_Size::Open;

    std::string message;
    engine::ui::Text* text = nullptr;
};

}  // namespace shell
