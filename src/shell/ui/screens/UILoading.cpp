/*
 * Runs a progress bar over the start-up exchanges and then hands control on. OnInit asks for the
 * configuration and OnShow starts the automatic log-in; their callbacks set flags that OnUpdate
 * reads each frame to choose the bar's speed and decide whether it may finish. At the end either
 * the callback given to Open runs, or the main screen is opened and this one closed.
 */
#include "shell/ui/screens/UILoading.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Picture.h"
#include "shell/model/AppFace.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UILoadingLayout.h"

namespace shell {

void UILoading::BuildView(engine::Object& view) {
    namespace L = layout::loading;
    // As a raycast target the wall takes the touches that land on it.
    ShellKit::Wall(view, "back", {}, {ui::kScreenWidth, ui::kScreenHeight}).raycastTarget = true;
    ShellKit::Label(view, "title", L::kTitlePosition, L::kTitleSize, ui::kTitle, L::kTitleFontSize,
                    ui::kCream)
        .bold = true;
    ShellKit::Image(view, "chef", L::kChefPosition, L::kChefSize, ui::kSpriteChef);
    loadPanel = &ShellKit::Node(view, "loadPanel", L::kPanelPosition, L::kPanelSize);
    ShellKit::Image(*loadPanel, "bar", {}, L::kBarSize, ui::kSpriteProgressBack);
    fillImg = &ShellKit::Image(*loadPanel, "fill", {}, L::kFillSize, ui::kSpriteProgressFill);
    fillImg->fillMethod = engine::ui::FillMethod::Horizontal;
    fillText = &ShellKit::Label(*loadPanel, "percent", L::kPercentPosition, L::kCaptionSize, "",
                                L::kPercentFontSize, ui::kCream);
    ShellKit::Label(*loadPanel, "loading", L::kLoadingPosition, L::kCaptionSize, ui::kLoading,
                    L::kLoadingFontSize, ui::kCream);
}

void UILoading::BuildSplash(engine::Object& view) {
    // This object serves just to build and draw once. The widgets belong to `view` and remain
    // after it is gone, with the bar standing still because nobody updates it.
    UILoading splash;
    splash.BuildView(view);
    splash.progress = ui::kProgressStart;
    splash.ShowProgress();
}

void UILoading::ShowProgress() {
    if (fillImg != nullptr) {
        fillImg->fillAmount = progress;
    }
    if (fillText != nullptr) {
        // Rounded to the nearest whole number, so 0.954 reads as 95 and 0.956 as 96.
        fillText->SetText(std::to_string(static_cast<int>(std::lround(progress * 100.0f))) +
                          std::string(ui::kPercentSign));
    }
}

void UILoading::OnInit() {
    defaultLoadTime = ui::kDefaultLoadTime;
    fastLoadSpeed = ui::kFastLoadSpeed;
    isUpdate = true;
    if (IAppFace* face = AppFace::Instance()) {
        // The answer may come at any later time. OnShow leaves isGetconfig alone, so a
        // configuration that arrived before the screen is shown still counts.
        face->Init([this] { isGetconfig = true; });
    }
}

void UILoading::Open(std::function<void()> completed) {
    loadingCompleted = std::move(completed);
    UIBase::Open();
}

void UILoading::OnShow() {
    isLoadEnd = false;
    isFastMode = false;
    progress = ui::kProgressStart;
    PlayerDataModel& model = PlayerDataModel::GetInstance();
    if (model.IsLogin()) {
        // isPass means the attempt is over, not that it succeeded: a failed log-in lets the bar
        // finish as well, and isLogin keeps the result.
        model.AutoLogin([this](bool ok) {
            isLogin = ok;
            isPass = true;
        });
    } else {
        isPass = true;
    }
}

void UILoading::OnUpdate() {
    if (isLoadEnd) {
        return;
    }
    // Once the start-up exchanges are over, the bar hurries to its end.
    isFastMode = isFastMode || (isPass && isGetconfig);
    const float dt = UIMgr::instance().time().deltaTime;
    // Fast mode divides the fill time by fastLoadSpeed. Were the time 4 seconds and the speed 2, a
    // frame of 0.1 seconds would add 0.025 normally and 0.05 in fast mode.
    progress += dt / (isFastMode ? defaultLoadTime / fastLoadSpeed : defaultLoadTime);
    // Without the start-up answers the bar waits just short of its end, for the wait limit of
    // the exchanges at most (they always end, answered or not).
    if (!(isPass && isGetconfig)) {
        progress = std::min(progress, 0.95f);
    }
    // A long frame can overshoot, and the bar must not show more than 100 percent.
    progress = std::min(progress, 1.0f);
    ShowProgress();
    if (progress < 1.0f) {
        return;
    }
    // Set before handing over, so later frames return at the top and the end is reached once per
    // showing.
    isLoadEnd = true;
    if (loadingCompleted) {
        // Moved out first, so the callback may store a new one through Open. On this path closing
        // the screen is left to the callback.
        auto completed = std::move(loadingCompleted);
        loadingCompleted = {};
        completed();
        return;
    }
    // The main screen is opened while this one is still up, and only then does this one close.
    Wait(0.0, [this] {
        if (IAppFace* face = AppFace::Instance()) {
            face->OpenUIMain();
        }
        Close();
    });
}

}  // namespace shell
