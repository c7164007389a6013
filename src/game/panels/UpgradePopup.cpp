/*
 * Runs an upgrade panel for whichever station the derived class describes. Show takes a snapshot
 * from Station, resolves the chosen step against the cash, and draws the current figures, the
 * increases, the price and the milestone bars. Upgrade resolves the step by the same rules, raises
 * the saved level, lets the station adopt it, and only then charges the cash. The cash change
 * comes back through OnCashChange, which redraws an open panel, and a flag tells Upgrade whether
 * that redraw took place. Row texts are kept per station and composed again only when their inputs
 * change.
 */
#include "game/panels/UpgradePopup.h"

#include <string>

#include "engine/core/BitCast.h"
#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/chain/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/ShellLink.h"
#include "game/panels/PanelsConstants.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/rules/RulesConstants.h"

namespace game {

namespace {

using Row = UpgradePanel::Row;

void ToText(engine::ui::Text* text, std::string_view content) {
    GameUtilities::String::ToText(text, content);
}

std::string Join(std::string_view prefix, std::int64_t number) {
    std::string text(prefix);
    text.append(std::to_string(number));
    return text;
}

// Progress from the last milestone towards the next one; past 1 when a purchase crosses it.
float Progress(std::int32_t level, std::int32_t last, std::int32_t next) {
    // The second test also keeps the division below from having a zero or negative span.
    if (next == rules::kNoneNext || next <= last) {
        return panels::kNoMilestoneFill;
    }
    return static_cast<float>(static_cast<double>(level - last) / static_cast<double>(next - last));
}

void Fill(engine::ui::Picture* fill, float amount) {
    if (fill != nullptr) {
        fill->fillAmount = amount;
    }
}

double Cash() {
    return DataManager::Instance().database.cash;
}

}  // namespace

// Both texts are kept as views, so the characters passed in must outlive the panel, as string
// constants do.
UpgradePopup::UpgradePopup(std::string_view titlePrefix, std::string_view trackPosition)
    : upgradeStep(panels::kUnitStep), titlePrefix_(titlePrefix), trackPosition_(trackPosition) {}

void UpgradePopup::Start() {
    // Without this handler an open panel would keep its old price button and cash-dependent step
    // while the cash moves.
    GameManager::Instance().onCashChange.Add([this](double cash) { OnCashChange(cash); });
}

bool UpgradePopup::IsMaxLevel() const {
    return UpgradePanel::IsMaxLevel(Station());
}

void UpgradePopup::ButtonPicture(bool available) {
    if (upgradeButton != nullptr) {
        upgradeButton->sprite = available ? enableSprite : disableSprite;
    }
}

void UpgradePopup::Show() {
    const UpgradePanel::Station s = Station();
    // Without a level there is nothing to draw, and the popup stays as it was, open or closed.
    if (s.level == nullptr) {
        return;
    }
    const std::vector<Row> rows = Rows();
    const GameProcess& rules = GameProcess::Instance();
    const std::int32_t level = *s.level;
    const std::int32_t maxLevel = rules.GetMaxLevel(s.location);

    ToText(title, Join(titlePrefix_, level));
    const std::int32_t last = rules.GetLastBonusAtLevel(level, s.location);
    const std::int32_t next = rules.GetNextBonusAtLevel(level, s.location);
    ToText(currentLevel, Join(strings::kPanelLevelPrefix, level));
    ToText(nextLevel, next == rules::kNoneNext ? std::string(strings::kPanelNoMilestone)
                                               : Join(strings::kPanelLevelPrefix, next));
    Fill(currentLevelFill, Progress(level, last, next));
    const Notation notation = DataManager::Setting().notation;
    // The reference points into stationTexts_, where adding a station can move the entries. It
    // holds for this redraw because TextsOf is not called again below.
    std::vector<RowTexts>& texts = TextsOf(s.level);
    // The list only grows, so texts already kept for this station survive.
    if (texts.size() < rows.size()) {
        texts.resize(rows.size());
    }
    for (std::size_t i = 0; i < rows.size() && i < s.now.size(); ++i) {
        const UpgradePanel::Form form = rows[i].form;
        // A current value depends on one figure only, so a constant 0.0 stands in for the second
        // half of the key.
        ToText(rows[i].current, Compose(texts[i].current, s.now[i], 0.0, form, notation,
                                        [&] { return UpgradePanel::ValueText(s.now[i], form); }));
    }

    if (UpgradePanel::IsMaxLevel(s)) {
        for (const Row& row : rows) {
            ToText(row.next, strings::kPanelMaxText);
        }
        ToText(levelNumber, strings::kPanelMaxText);
        ToText(upgradePrice, strings::kPanelMaxPrice);
        ButtonPicture(false);
    } else {
        const double cash = Cash();
        std::int32_t n = UpgradePanel::ResolveStep(s, upgradeStep, cash);
        // With a maximum of 100, level 95 and a step of 10 give 105, so the button goes grey. A
        // resolved step of 0 passes this test.
        if (maxLevel < level + n) {
            // A fixed step that would pass the maximum: not on sale, the figures stay as drawn.
            ButtonPicture(false);
        } else {
            // When the cash pays for no level, n is 0 and becomes 1 here, so the panel still shows
            // the gain and price of one level.
            n = UpgradePanel::ClampStep(n, s.location);
            // Without a callback the figures after equal those now, and each increase is drawn
            // from a zero gain.
            const std::vector<double> after = s.valuesAt ? s.valuesAt(level + n) : s.now;
            for (std::size_t i = 0; i < rows.size() && i < s.now.size() && i < after.size(); ++i) {
                const UpgradePanel::Form form = rows[i].form;
                ToText(rows[i].next, Compose(texts[i].increase, s.now[i], after[i], form, notation, [&] {
                           return UpgradePanel::IncreaseText(s.now[i], after[i], form);
                       }));
            }
            const double price = rules.GetUpgradePrice(level, n, s.reduce, s.location, s.floor);
            ToText(levelNumber, Join(strings::kPanelLevelCountPrefix, n));
            GameUtilities::Currencies::ToText(upgradePrice, price);
            // Upgrade makes the same comparison before selling, so a price equal to the cash is
            // enough in both places.
            ButtonPicture(price <= cash);
        }
        // Measured between the same two milestones as the current bar, so the two compare
        // directly. With milestones at 25 and 50, level 30 gives 5/25 = 0.2, and buying 10 gives
        // 15/25 = 0.6.
        Fill(nextLevelFill, Progress(level + n, last, next));
        const std::int32_t diamonds = rules.GetDiamondBonus(level + n, level, s.location);
        ToText(bonusDiamond, Join(strings::kPanelDiamondPrefix, diamonds));
        if (bonusDiamond != nullptr) {
            bonusDiamond->object().SetActive(diamonds > 0);
        }
    }

    if (popup == nullptr || popup->activeSelf()) {
        return;  // a refresh makes no sound
    }
    // Reached only when the popup was hidden. It is activated last, after its texts have been
    // filled in.
    SoundManager::Instance().Play(sounds::kPanelOpen);
    popup->SetActive(true);
}

// Finds a station by the address of its saved level, not by the level's value, and adds an empty
// entry on first sight. The address is only compared here, never read through. Adding an entry may
// invalidate references returned earlier.
std::vector<UpgradePopup::RowTexts>& UpgradePopup::TextsOf(const std::int32_t* level) {
    for (StationTexts& t : stationTexts_) {
        if (t.level == level) {
            return t.rows;
        }
    }
    stationTexts_.push_back({level, {}});
    return stationTexts_.back().rows;
}

template <class Make>
const std::string& UpgradePopup::Compose(Composed& kept, double now, double after, UpgradePanel::Form form,
                                         Notation notation, const Make& make) {
    // Comparing bits lets a figure that is not a number match itself, where == would fail and
    // compose the text on each redraw. It also keeps 0.0 and -0.0 apart.
    const auto from = engine::BitCast<std::uint64_t>(now);
    const auto to = engine::BitCast<std::uint64_t>(after);
    if (!kept.Holds(from, to, form, notation)) {
        // make runs only here, on a mismatch. Notation belongs to the key because a changed
        // setting must replace the text even when the figures stand still.
        kept = {true, from, to, form, notation, make()};
    }
    return kept.text;
}

void UpgradePopup::SelectUpgradeStep(int value) {
    upgradeStep = value;
    int index = panels::kDefaultStepIndex;
    switch (value) {
        case panels::kStepMax:
            index = panels::kStepMaxIndex;
            break;
        case panels::kUnitStep:
            index = panels::kUnitStepIndex;
            break;
        case panels::kStep10:
            index = panels::kStep10Index;
            break;
        case panels::kStep50:
            index = panels::kStep50Index;
            break;
        default:
            break;
    }
    // With too few markers, or a null one, the handle stays where it is, but the step is already
    // chosen.
    if (handle != nullptr && index < static_cast<int>(selection.size())) {
        if (const engine::Object* marker = selection[static_cast<std::size_t>(index)]) {
            handle->transform().SetPosition(marker->transform().Position());
        }
    }
    Tracking::UI_Interaction(trackPosition_, panels::kTrackStep);
    // At the maximum level the step has no effect on what is drawn, so no refresh is needed.
    if (HasStation() && !IsMaxLevel()) {
        Show();
    }
}

void UpgradePopup::Upgrade() {
    if (!HasStation()) {
        return;
    }
    const UpgradePanel::Station s = Station();
    if (s.level == nullptr || UpgradePanel::IsMaxLevel(s)) {
        return;
    }
    const GameProcess& rules = GameProcess::Instance();
    const double cash = Cash();
    const std::int32_t level = *s.level;
    // Cash is read and the step resolved anew, not taken from the last drawing, so the sale
    // follows the cash held at the press.
    const std::int32_t n =
        UpgradePanel::ClampStep(UpgradePanel::ResolveStep(s, upgradeStep, cash), s.location);
    // A step that would carry the level past the maximum is not sold; the button shows it as
    // unavailable.
    if (static_cast<std::int64_t>(level) + n > rules.GetMaxLevel(s.location)) {
        return;
    }
    const double price = rules.GetUpgradePrice(level, n, s.reduce, s.location, s.floor);
    if (!(price <= cash)) {
        return;  // also a price that is not a number
    }
    const std::int32_t diamonds = rules.GetDiamondBonus(level + n, level, s.location);

    GameManager& gameManager = GameManager::Instance();
    gameManager.SetDiamond(diamonds);
    *s.level += n;
    // The station takes on its new level before the cash changes, because the redraw set off by
    // SetCash reads the station's values again and would otherwise show the old ones.
    if (s.upgrade) {
        s.upgrade();
    }
    // Every shown panel redraws on the cash change, this one too unless it has just reached the
    // maximum level; nothing after it changes what the panel shows, so it is drawn once.
    redrawnOnCashChange_ = false;
    // The price goes in negated, as a change to the cash and not as a new total.
    gameManager.SetCash(-price);
    gameManager.IdleCashCompute();
    SoundManager::Instance().Play(sounds::kUpgrade);
    Tracking::UI_Interaction(trackPosition_, panels::kTrackUpgrade);
    if (!redrawnOnCashChange_) {
        Show();
    }
}

void UpgradePopup::Close() {
    // In a panel that overrides this, HasStation can turn false, after which cash changes and
    // presses on the upgrade button do nothing.
    ForgetStation();
    engine::SetShown(popup, false);
    Tracking::UI_Interaction(trackPosition_, panels::kTrackClose);
    ShellLink::RequestSave();
}

void UpgradePopup::OnCashChange(double /*cash*/) {
    // Show opens a hidden popup, so the active test keeps a cash change from popping up a closed
    // panel. At the maximum level no price or step is drawn, so cash changes nothing there.
    if (popup != nullptr && popup->activeSelf() && HasStation() && !IsMaxLevel()) {
        Show();
        // Upgrade clears this just before charging and reads it afterwards; redraws from other
        // cash changes set it without effect.
        redrawnOnCashChange_ = true;
    }
}

}  // namespace game
