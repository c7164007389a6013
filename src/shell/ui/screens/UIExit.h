#pragma once

#include <string>

#include "shell/ui/UIBase.h"

namespace shell {

// Asks whether to leave; confirming quits the game (which saves as it quits).
class UIExit : public UIBase {
  public:
    std::string UIPath() const override { return "Portico/UIExit"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Top; }
    void BuildView(engine::Object& view) override;
    void OnConfirm();
};

}  // namespace shell
