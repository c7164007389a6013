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
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void UIMgr::Update() {
    for (auto& [name, ui] : m_AllUIDict) {
        if (ui->IsShow() && ui->IsUpdate()) {
            ui->OnUpdate();
        }
    }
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
