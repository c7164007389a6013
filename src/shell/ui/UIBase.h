#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "shell/ui/IUI.h"

namespace engine {
class Object;
}

namespace shell {

// The base of every shell screen. Its view is built in code the first time the screen opens,
// under the container of its layer, and lives until the screen is destroyed; closing hides it.
class UIBase : public IUI {
  public:
    ~UIBase() override = default;

    void Open() override;
    void Show() override;
    // Hides the view and runs OnClose; nothing when the screen is not shown.
    void Close() override;
    // Runs OnDestroy, stops the screen's routines and takes its view down; the screen can be
    // opened again later and builds a new view then. Nothing but that stop when never opened.
    void Destroy() override;
    void OnInit() override {}
    void OnUpdate() override {}
    virtual void OnShow() {}
    virtual void OnClose() {}
    virtual void OnDestroy() {}
    // Builds the view's widgets below `view` (the view is sized to the whole screen).
    virtual void BuildView(engine::Object& view) = 0;

    bool IsInit() const override { return isInit; }
    bool IsShow() const override { return isShow; }
    void SetShow(bool value) override { isShow = value; }
    bool IsUpdate() const override { return isUpdate; }
    void SetUpdate(bool value) override { isUpdate = value; }

    engine::Object* view() const { return view_; }
    // A child of the view by path.
    engine::Object* Find(std::string_view url) const;
    // Runs `action` after `duration` seconds of game time, unless the screen is destroyed first.
    void Wait(double duration, std::function<void()> action);
    void StopAllCor();

  protected:
    // Deactivates the view, if there is one.
    void HideView();

    bool isInit = false;
    bool isShow = false;
    bool isUpdate = false;

  private:
    engine::Object* view_ = nullptr;
    std::vector<engine::RoutineHandle> routines_;
};

}  // namespace shell
