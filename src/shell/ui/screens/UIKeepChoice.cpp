/*
 * Shows two saved games side by side and passes the player's pick to a callback. Open stores the
 * summaries and the callback before the screen is shown, since OnShow fills the cards from them.
 * Either button ends in Answer, which closes the screen and reports whether the local game was
 * chosen.
 */
#include "shell/ui/screens/UIKeepChoice.h"

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/screens/UIKeepChoiceLayout.h"

namespace shell {

namespace L = layout::keep;

void UIKeepChoice::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    engine::Object& panel = ShellKit::Panel(view, "panel", {0, 0}, L::kPanelSize, ui::kSpritePanel).object();
    ShellKit::Label(panel, "text", L::kQuestionPosition, L::kQuestionSize, ui::kKeepQuestion,
                    L::kQuestionFontSize, ui::kInk);
    // The card is held by reference, so Build sets up the screen's own localCard and serverCard,
    // which OnShow fills later.
    struct Side {
        const char* name;
        float x;
        std::string_view heading;
        std::string_view sprite;
        SaveCard& card;
        bool keepLocal;
    };
    for (const Side& side :
         {Side{"local", -L::kColumnX, ui::kKeepLocal, ui::kSpriteGreen, localCard, true},
          Side{"server", L::kColumnX, ui::kKeepServer, ui::kSpriteBlue, serverCard, false}}) {
        const std::string name(side.name);
        ShellKit::Label(panel, name + "Heading", {side.x, L::kHeadingY}, L::kHeadingSize, side.heading,
                        L::kHeadingFontSize, ui::kWarm)
            .bold = true;
        side.card.Build(panel, name + "Figure", {side.x, L::kFiguresTop}, L::kColumnWidth, L::kLineHeight,
                        L::kFiguresFontSize);
        // Copied out for the button, which outlives `side` and the temporary list it comes from.
        const bool keepLocal = side.keepLocal;
        ShellKit::Button(panel, name, {side.x, L::kButtonY}, L::kButtonSize, side.sprite, ui::kKeepThis,
                         [this, keepLocal] { Answer(keepLocal); });
    }
    ShellKit::Label(panel, "note", L::kNotePosition, L::kNoteSize, ui::kKeepNote, L::kNoteFontSize, ui::kInk);
}

void UIKeepChoice::OnShow() {
    localCard.Show(local);
    serverCard.Show(server);
}

void UIKeepChoice::Open(const std::string& localText, const std::string& serverText,
                        std::function<void(bool)> answer) {
    local = SaveSummary::FromStoreText(localText);
    server = SaveSummary::FromStoreText(serverText);
    Open(std::move(answer));
}

// Opened this way, the screen shows whatever summaries `local` and `server` already hold.
void UIKeepChoice::Open(std::function<void(bool)> answer) {
    onAnswer = std::move(answer);
    UIBase::Open();
}

void UIKeepChoice::Answer(bool keepLocal) {
    Close();
    if (onAnswer) {
        // The callback is taken out and the member emptied before the call. A second press then
        // finds nothing to run, and a callback that opens this question again keeps the new answer
        // it sets.
        auto answer = std::move(onAnswer);
        onAnswer = {};
        answer(keepLocal);
    }
}

}  // namespace shell
