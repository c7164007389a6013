#include "shell/ui/UIMgr.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "shell/ShellScene.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UiConstants.h"

namespace shell {

UIMgr& UIMgr::instance() {
    if (instance_ == nullptr) {
        ShellScene::Get().CreateObject("UIMgr").AddComponent<UIMgr>();
    }
    return *instance_;
}

void UIMgr::Awake() {
    instance_ = this;
    engine::Object& canvas = ShellKit::Node(object(), "canvas", {ui::kScreenWidth / 2, ui::kScreenHeight / 2},
                                            {ui::kScreenWidth, ui::kScreenHeight});
    static constexpr const char* kNames[kLayerCount] = {"Ground", "Meun", "Middle", "Top", "Guide", "Other"};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        layers[i] = &ShellKit::Node(canvas, kNames[i], {}, {ui::kScreenWidth, ui::kScreenHeight});
    }
}

void UIMgr::OnDestroy() {
    for (auto& [name, ui] : m_AllUIDict) {
        ui->StopAllCor();
    }
    m_AllUIDict.clear();
    destroyed_.clear();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void UIMgr::Update() {
    // The taps of this frame and the routines of the last are over: no destroyed screen's
    // handler still runs.
    destroyed_.clear();
    // A screen's update may open, close or destroy screens: walk a copy of the list. A
    // screen destroyed meanwhile stays alive in destroyed_ and is no longer shown.
    std::vector<UIBase*> screens;
    screens.reserve(m_AllUIDict.size());
    for (auto& [name, ui] : m_AllUIDict) {
        screens.push_back(ui.get());
    }
    for (UIBase* ui : screens) {
        if (ui->IsShow() && ui->IsUpdate()) {
            ui->OnUpdate();
        }
    }
}

void UIMgr::DestroyUI(IUI& iui) {
    for (auto it = m_AllUIDict.begin(); it != m_AllUIDict.end(); ++it) {
        if (it->second.get() == &iui) {
            std::unique_ptr<UIBase> ui = std::move(it->second);
            m_AllUIDict.erase(it);
            ui->Destroy();
            destroyed_.push_back(std::move(ui));
            return;
        }
    }
    iui.Destroy();  // not one of ours: take its view down all the same
}

engine::Object& UIMgr::LoadView(UIBase& ui) {
    const std::string path = ui.UIPath();
    const std::size_t slash = path.rfind('/');
    engine::Object& view =
        ShellKit::Node(GetLayer(ui.UILayer()), slash == std::string::npos ? path : path.substr(slash + 1), {},
                       {ui::kScreenWidth, ui::kScreenHeight});
    ui.BuildView(view);
    return view;
}

bool UIMgr::HasOpenUI() const {
    for (const auto& [name, ui] : m_AllUIDict) {
        if (ui->IsShow()) {
            return true;
        }
    }
    return false;
}

void UIMgr::DestroyAll() {
    for (auto& [name, ui] : m_AllUIDict) {
        ui->Destroy();
    }
}

void UIMgr::BringToFront() {
    app().MoveSceneToEnd(object().scene());
}

}  // namespace shell
