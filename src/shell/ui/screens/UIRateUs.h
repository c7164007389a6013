#pragma once

#include <string>

#include "shell/ui/UIBase_Size.h"

namespace engine::ui {
class Picture;
class Text;
}  // namespace engine::ui

namespace shell {

// Asks the player to rate the game; either answer stops it from asking again. Without a store
// page the rate button says so and opens nothing.
class UIRateUs : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Portico/UIRateUs"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Top; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;
    void OnAnswer(bool rate);

    // The store page the rate button opens (a deployment setting; empty: none).
    static inline std::string storeUrl;

  private:
    engine::ui::Text* rateLabel_ = nullptr;
    engine::ui::Picture* rateFace_ = nullptr;
};

}  // namespace shell
