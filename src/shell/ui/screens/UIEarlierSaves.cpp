/*
 * Lists saved games a page at a time and restores the one the player picks. Opening runs Refresh,
 * which empties the list, asks the model for a new one and redraws when the answer comes through a
 * callback. ShowPage maps `saves` onto a fixed set of rows starting at firstShown, and the row
 * buttons add the same offset to find their game. BringBack hands the chosen text to the model and
 * then refreshes, with its notice kept on the state line.
 */
#include "shell/ui/screens/UIEarlierSaves.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/ui/SaveCard.h"
#include "shell/ui/ShellKit.h"

namespace shell {

namespace L = layout::earlier;

void UIEarlierSaves::BuildView(engine::Object& view) {
    ShellKit::Shade(view);
    engine::Object& panel = ShellKit::Panel(view, "panel", {0, 0}, L::kPanelSize, ui::kSpritePanel).object();
    ShellKit::Label(panel, "title", L::kTitlePosition, L::kTitleSize, ui::kEarlierSaves, L::kTitleFontSize,
                    ui::kWarm)
        .bold = true;
    ShellKit::Button(panel, "close", L::kClosePosition, L::kCloseSize, ui::kSpriteClose, "",
                     [this] { Close(); });
    // The rows are built once, empty, and ShowPage refills them for each page. With a first row at
    // -310 and a step of 170 their centres lie at -310, -140, 30 and 200.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        row.root = &ShellKit::Panel(panel, "row" + std::to_string(i),
                                    {0.0f, L::kFirstRowY + L::kRowStep * static_cast<float>(i)}, L::kRowSize,
                                    "", ui::kCream)
                        .object();
        row.where = &ShellKit::Label(*row.root, "where", L::kWherePosition, L::kWhereSize, "",
                                     L::kWhereFontSize, ui::kWarm, engine::ui::TextAlign::Left);
        row.where->bold = true;
        row.why = &ShellKit::Label(*row.root, "why", L::kWhyPosition, L::kWhySize, "", L::kWhyFontSize,
                                   ui::kInk, engine::ui::TextAlign::Left);
        row.figures = &ShellKit::Label(*row.root, "figures", L::kFiguresPosition, L::kFiguresSize, "",
                                       L::kFiguresFontSize, ui::kInk, engine::ui::TextAlign::Left);
        // The button captures its slot, not a game, and adds firstShown when pressed. Slot 2
        // brings back saves[2] on the first page and saves[6] on the second.
        row.bringBack =
            &ShellKit::Button(
                 *row.root, "bringBack", L::kBringBackPosition, L::kBringBackSize, ui::kSpriteGreen,
                 ui::kBringBack, [this, i] { BringBack(firstShown + i); }, L::kBringBackFontSize)
                 .object();
    }
    // The offset is unsigned, so stepping back from below a full page goes to 0 instead of
    // wrapping round to a huge number.
    newer_ = &ShellKit::Button(
                  panel, "newer", L::kNewerPosition, L::kPageButtonSize, ui::kSpriteGrey, ui::kNewer,
                  [this] { ShowPage(firstShown >= L::kRowsPerPage ? firstShown - L::kRowsPerPage : 0); },
                  L::kPageFontSize)
                  .object();
    older_ = &ShellKit::Button(
                  panel, "older", L::kOlderPosition, L::kPageButtonSize, ui::kSpriteGrey, ui::kOlder,
                  [this] { ShowPage(firstShown + L::kRowsPerPage); }, L::kPageFontSize)
                  .object();
    state_ =
        &ShellKit::Label(panel, "state", L::kStatePosition, L::kStateSize, "", L::kStateFontSize, ui::kWarm);
}

void UIEarlierSaves::OnShow() {
    // Cleared here and not in Refresh, because BringBack sets a notice that has to survive the
    // refresh it starts.
    notice.clear();
    Refresh();
}

void UIEarlierSaves::Refresh() {
    // With `saves` empty, ShowPage(0) hides the rows and both page buttons, so nothing from the
    // old list can be pressed during the wait.
    saves.clear();
    loading = true;
    ShowPage(0);
    state_->SetText(notice.empty() ? std::string(ui::kEarlierLoading) : notice);
    // Each refresh takes a new number and its callback keeps a copy. If refresh 2 starts before
    // the answer to refresh 1 arrives, that answer finds 1 != 2 and leaves the list and `loading`
    // to the newer one. The number and `loading` are set before the request, so an answer given
    // during the call is handled properly too.
    const std::uint64_t generation = ++generation_;
    // Noted at the time of asking, since the log-in state may have changed when the answer comes.
    const bool askServer = PlayerDataModel::GetInstance().IsLogin();
    PlayerDataModel::GetInstance().GetEarlierSaves(
        [this, generation, askServer](std::vector<PlayerDataModel::EarlierSave> found) {
            if (generation != generation_) {
                return;
            }
            loading = false;
            // Whether the server answered is judged from the list: for a logged-in player at least
            // one entry must come from the server. A player who is not logged in expects none, so
            // the offline text is not shown.
            const bool serverAnswered =
                !askServer || std::any_of(found.begin(), found.end(),
                                          [](const PlayerDataModel::EarlierSave& s) { return s.onServer; });
            saves = std::move(found);
            ShowPage(0);
            // A notice comes first, then the word for an empty list, then the offline text, which
            // therefore appears only above games found on the device.
            if (!notice.empty()) {
                state_->SetText(notice);
            } else if (saves.empty()) {
                state_->SetText(ui::kEarlierNone);
            } else {
                state_->SetText(serverAnswered ? "" : ui::kEarlierOffline);
            }
        });
}

std::string UIEarlierSaves::WhenText(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    // Zero and negative times count as unknown, as does a time gmtime_r cannot convert.
    if (ms <= 0 || gmtime_r(&seconds, &utc) == nullptr) {
        return "an unknown time";
    }
    // Room enough even for the largest `ms`: its year has nine digits, which makes 25 characters
    // and the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

void UIEarlierSaves::ShowPage(std::size_t first) {
    // A start past the end, or any start in an empty list, falls back to the first page. With 6
    // games, ShowPage(4) fills two rows, hides the other two, and offers "newer" but not "older",
    // as 4 + 4 is not below 6.
    firstShown = first < saves.size() ? first : 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const std::size_t index = firstShown + i;
        if (index >= saves.size()) {
            row.root->SetActive(false);
            continue;
        }
        const PlayerDataModel::EarlierSave& save = saves[index];
        row.root->SetActive(true);
        row.where->SetText(std::string(save.onServer ? ui::kOnServer : ui::kOnDevice) + WhenText(save.when));
        if (save.playing) {
            row.why->SetText(ui::kPlayingSave);
        } else {
            // A server game says whether it is the current one, using the text without its first
            // character, or says nothing. A device game gives the reason stored with it.
            row.why->SetText(save.onServer
                                 ? (save.current ? std::string(ui::kCurrentSave.substr(1)) : std::string())
                                 : save.why);
        }
        row.figures->SetText(SaveCard::OneLine(save.summary));
        // A game that cannot be read, or did not come along, is listed but cannot be brought back.
        // Nor can the game being played: it is here already.
        row.bringBack->SetActive(!save.text.empty() && !save.playing &&
                                 save.summary.state != SaveSummary::State::Broken);
    }
    newer_->SetActive(firstShown > 0);
    older_->SetActive(firstShown + rows_.size() < saves.size());
}

void UIEarlierSaves::BringBack(std::size_t index) {
    // The index was worked out from the page at the press, so it is checked against the list as it
    // stands now.
    if (loading || index >= saves.size()) {
        return;
    }
    // A copy, so the text does not depend on `saves` staying unchanged during the restore.
    const std::string text = saves[index].text;
    // A refused text changes just the state line; the list and the page stay as they were.
    if (!PlayerDataModel::GetInstance().RestoreSave(text)) {
        state_->SetText(ui::kSaveBroken);
        return;
    }
    // The list again, with the game just replaced among this device's backups.
    notice = ui::kBroughtBack;
    Refresh();
}

}  // namespace shell
