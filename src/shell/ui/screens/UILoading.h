#pragma once

#include <functional>

#include "shell/ui/UIBase.h"

namespace engine::ui {
class Picture;
class Text;
}  // namespace engine::ui

namespace shell {

// The first screen: a progress bar that fills while the shell starts up (server configuration,
// automatic log-in), then hands over to the main screen.
class UILoading : public UIBase {
  public:
    std::string UIPath() const override { return "Portico/UILoading"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Ground; }
    void BuildView(engine::Object& view) override;
    // The loading screen as it first shows, its bar at the start, built alone below `view` (sized
    // to the whole screen): what a start can show before the shell itself is set up.
    static void BuildSplash(engine::Object& view);
    void OnInit() override;
    void OnShow() override;
    void OnUpdate() override;

    void Open(std::function<void()> completed);
    using UIBase::Open;

    float defaultLoadTime = 0.0f;
    float fastLoadSpeed = 0.0f;
    engine::ui::Picture* fillImg = nullptr;
    engine::ui::Text* fillText = nullptr;
    float progress = 0.0f;
    bool isLoadEnd = false;
    bool isFastMode = false;
    bool isLogin = false;
    bool isPass = false;
    bool isGetconfig = false;
    engine::Object* loadPanel = nullptr;
    std::function<void()> loadingCompleted;

  private:
    void ShowProgress();  // the bar and its percentage as `progress` stands
};

}  // namespace shell
