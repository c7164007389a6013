#include "shell/ui/screens/UIKeepChoice.h"

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "shell/ui/ShellKit.h"

namespace shell {

void UIKeepChoice::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    engine::Object& panel = ShellKit::Panel(view, "panel", {0, 0}, {620, 460}, ui::kSpritePanel).object();
    ShellKit::Label(panel, "text", {0, -80}, {540, 180}, ui::kKeepQuestion, 28.0f, ui::kInk);
    ShellKit::Button(panel, "local", {-140, 120}, {250, 76}, ui::kSpriteGreen, ui::kKeepLocal,
                     [this] { Answer(true); });
    ShellKit::Button(panel, "server", {140, 120}, {250, 76}, ui::kSpriteBlue, ui::kKeepServer,
                     [this] { Answer(false); });
}

void UIKeepChoice::Open(std::function<void(bool)> answer) {
    onAnswer = std::move(answer);
    UIBase::Open();
}

void UIKeepChoice::Answer(bool keepLocal) {
    Close();
    if (onAnswer) {
        auto answer = std::move(onAnswer);
        onAnswer = {};
        answer(keepLocal);
    }
}

}  // namespace shell
