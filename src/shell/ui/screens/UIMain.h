#pragma once

#include <memory>
#include <string>

#include "shell/ui/BalanceStrip.h"
#include "shell/ui/UIBase.h"

namespace engine {
struct AsyncOperation;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace shell {

// The main screen: the game scene loads behind it while the player looks at the play button, the
// account entry and the balance.
class UIMain : public UIBase {
  public:
    std::string UIPath() const override { return "Portico/UIMain"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Ground; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;
    void OnUpdate() override;
    // What the screen says about the game server: the offline notice while it cannot be
    // reached, the taken-over session until the player signs in again; empty when all is well.
    static std::string ServerStatusText();

    void Open(const std::string& gameSceneName, const std::string& loginSceneName);
    using UIBase::Open;
    void OnPlay();
    void OnHead();
    void EnterNextScene();
    void RefreshUserId();

    engine::ui::Text* textId = nullptr;
    BalanceStrip balance;
    engine::ui::Text* serverStatus = nullptr;
    engine::ui::Button* playBt = nullptr;
    std::string nextSceneName;
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
};

}  // namespace shell
