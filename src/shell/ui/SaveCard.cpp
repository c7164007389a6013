/*
 * Turns a save summary into text and shows it on a column of labels. Lines makes the texts, Build
 * creates one label for each, and Show pairs the two by index. The order of the entries in Lines
 * is therefore the order on screen.
 */
#include "shell/ui/SaveCard.h"

#include "engine/ui/Text.h"
#include "shell/ui/ShellKit.h"

namespace shell {

// Fills all kLines entries in every state; a message takes the first and the rest are empty, so
// Show wipes the figures of a game shown before.
std::array<std::string, SaveCard::kLines> SaveCard::Lines(const SaveSummary& s) {
    switch (s.state) {
        case SaveSummary::State::Broken:
            return {std::string(ui::kSaveBroken), "", "", "", "", ""};
        case SaveSummary::State::NoGame:
            return {std::string(ui::kSaveNoGame), "", "", "", "", ""};
        case SaveSummary::State::Game:
            break;
    }
    return {std::string(ui::kSaveCash) + SaveSummary::CashText(s.cash),
            std::string(ui::kSaveDiamonds) + std::to_string(s.diamonds),
            std::string(ui::kSaveFloors) + std::to_string(s.floors),
            std::string(ui::kSaveTopLevel) + std::to_string(s.topKitchenLevel),
            std::string(ui::kSaveManagers) + std::to_string(s.managers),
            std::string(ui::kSaveLastPlayed) + SaveSummary::TimeText(s.lastPlayed)};
}

std::string SaveCard::OneLine(const SaveSummary& s) {
    // Without a game the first entry of Lines is the whole message.
    if (s.state != SaveSummary::State::Game) {
        return Lines(s)[0];
    }
    // The time of last play is left out here.
    return std::string(ui::kSaveCash) + SaveSummary::CashText(s.cash) + "   " +
           std::string(ui::kSaveDiamonds) + std::to_string(s.diamonds) + "   " +
           std::string(ui::kSaveFloors) + std::to_string(s.floors) + "   " +
           std::string(ui::kSaveTopLevelShort) + std::to_string(s.topKitchenLevel) + "   " +
           std::string(ui::kSaveManagers) + std::to_string(s.managers);
}

void SaveCard::Build(engine::Object& parent, std::string_view name, engine::Vector2 top, float width,
                     float lineHeight, float fontSize) {
    for (std::size_t i = 0; i < kLines; ++i) {
        lines[i] = &ShellKit::Label(parent, std::string(name) + std::to_string(i),
                                    {top.x, top.y + lineHeight * static_cast<float>(i)}, {width, lineHeight},
                                    "", fontSize, ui::kInk, engine::ui::TextAlign::Left);
    }
}

void SaveCard::Show(const SaveSummary& summary) {
    const auto texts = Lines(summary);
    for (std::size_t i = 0; i < kLines; ++i) {
        if (lines[i] != nullptr) {
            lines[i]->SetText(texts[i]);
        }
    }
}

}  // namespace shell
