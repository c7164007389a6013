#pragma once

#include <string>

#include "shell/ui/UIBase.h"

namespace engine::ui {
class Text;
}

namespace shell {

// A short message over everything, with a button that dismisses it. Its panel grows in
// vertically when shown.
class UICommonTips : public UIBase {
  public:
    std::string UIPath() const override { return "Portico/UICommonTips"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Guide; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;
    void OnUpdate() override;

    void Open(const std::string& msg);
    using UIBase::Open;

    std::string message;
    engine::ui::Text* text = nullptr;

  private:
    engine::Object* panel_ = nullptr;
    float grow_ = 0.0f;
};

}  // namespace shell
