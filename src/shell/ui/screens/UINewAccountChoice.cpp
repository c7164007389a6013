/*
 * Asks which game a new account gets and hands the choice to whoever opened the screen. Open
 * stores the callback and shows the view, the two answer buttons go through Answer, and Cancel
 * empties the callback before closing, so the caller hears nothing.
 */
#include "shell/ui/screens/UINewAccountChoice.h"

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/screens/UINewAccountChoiceLayout.h"

namespace shell {

namespace L = layout::newaccount;

void UINewAccountChoice::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    engine::Object& panel = ShellKit::Panel(view, "panel", {0, 0}, L::kPanelSize, ui::kSpritePanel).object();
    ShellKit::Label(panel, "text", L::kQuestionPosition, L::kQuestionSize, ui::kNewAccountQuestion,
                    L::kQuestionFontSize, ui::kInk);
    ShellKit::Button(
        panel, "fresh", L::kFreshPosition, L::kButtonSize, ui::kSpriteGreen, ui::kNewAccountFresh,
        [this] { Answer(PlayerDataModel::NewAccountGame::StartNew); }, L::kButtonFontSize);
    ShellKit::Button(
        panel, "move", L::kMovePosition, L::kButtonSize, ui::kSpriteBlue, ui::kNewAccountMove,
        [this] { Answer(PlayerDataModel::NewAccountGame::Move); }, L::kButtonFontSize);
    ShellKit::Label(panel, "note", L::kNotePosition, L::kNoteSize, ui::kNewAccountNote, L::kNoteFontSize,
                    ui::kInk);
    ShellKit::Button(
        panel, "cancel", L::kCancelPosition, L::kCancelSize, ui::kSpriteGrey, ui::kCancel,
        [this] {
            onAnswer = {};
            Close();
        },
        22.0f);
}

void UINewAccountChoice::Open(std::function<void(PlayerDataModel::NewAccountGame)> answer) {
    onAnswer = std::move(answer);
    UIBase::Open();
}

// The callback is moved into a local and the member emptied before the call. An answer is
// therefore delivered once, and a callback that opens this screen again keeps the new one it
// stores.
void UINewAccountChoice::Answer(PlayerDataModel::NewAccountGame game) {
    Close();
    if (onAnswer) {
        auto answer = std::move(onAnswer);
        onAnswer = {};
        answer(game);
    }
}

}  // namespace shell
