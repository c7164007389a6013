#pragma once

#include <string>

#include "shell/ui/UIBase_Size.h"

namespace shell {

// Asks whether to leave; confirming quits the game (which saves as it quits). Pops up.
class UIExit : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Portico/UIExit"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Top; }
    void BuildView(engine::Object& view) override;
    void OnConfirm();
};

}  // namespace shell
