#pragma once

#include <string>

#include "shell/ui/UIBase.h"

namespace shell {

// Asks the player to rate the game; either answer stops it from asking again.
class UIRateUs : public UIBase {
  public:
    std::string UIPath() const override { return "Portico/UIRateUs"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Top; }
    void BuildView(engine::Object& view) override;
    void OnAnswer(bool rate);

    // The store page the rate button opens (a deployment setting; empty opens nothing).
    static inline std::string storeUrl;
};

}  // namespace shell
