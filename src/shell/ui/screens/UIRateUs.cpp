#include "shell/ui/screens/UIRateUs.h"

#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Picture.h"
#include "shell/model/GameModel.h"
#include "shell/ui/ShellKit.h"

namespace shell {

void UIRateUs::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    engine::Object& panel = ShellKit::Panel(view, "panel", {0, 0}, {600, 460}, ui::kSpritePanel).object();
    ShellKit::Image(panel, "stars", {0, -120}, {360, 80}, ui::kSpriteStars);
    ShellKit::Label(panel, "text", {0, -20}, {520, 80}, ui::kRateQuestion, 30.0f, ui::kInk);
    ShellKit::Button(panel, "rate", {-130, 120}, {220, 76}, ui::kSpriteGreen, ui::kRate,
                     [this] { OnAnswer(true); });
    ShellKit::Button(panel, "later", {130, 120}, {220, 76}, ui::kSpriteGrey, ui::kLater,
                     [this] { OnAnswer(false); });
}

void UIRateUs::OnAnswer(bool rate) {
    GameModel::Instance().SetRateUs(true);
    if (rate && !storeUrl.empty()) {
        engine::Platform::OpenUrl(storeUrl);
    }
    Close();
}

}  // namespace shell
