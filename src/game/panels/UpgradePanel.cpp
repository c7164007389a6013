#include "game/panels/UpgradePanel.h"

#include <algorithm>
#include <string>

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
#include "game/rules/Rounding.h"
#include "game/rules/RulesConstants.h"

namespace game {

namespace {

void ToText(engine::ui::Text* text, std::string_view content) {
    GameUtilities::String::ToText(text, content);
}

std::string Join(std::string_view prefix, std::string_view rest) {
    std::string text(prefix);
    text.append(rest);
    return text;
}

std::string Join(std::string_view prefix, std::int64_t number) {
    return Join(prefix, std::to_string(number));
}

// Progress from the last milestone towards the next one; past 1 when a purchase crosses it.
float Progress(std::int32_t level, std::int32_t last, std::int32_t next) {
    if (next == rules::kNoneNext || next <= last) {
        return panels::kNoMilestoneFill;
    }
    return static_cast<float>(static_cast<double>(level - last) / static_cast<double>(next - last));
}

}  // namespace

double UpgradePanel::Cash() {
    return DataManager::Instance().database.cash;
}

bool UpgradePanel::IsMaxLevel(const Station& station) {
    // A saved level past the maximum (a tuning that lowered it) is treated as the top as well.
    return station.level != nullptr &&
           *station.level >= GameProcess::Instance().GetMaxLevel(station.location);
}

std::int32_t UpgradePanel::ResolveStep(const Station& station, int upgradeStep, double cash) {
    if (upgradeStep != panels::kStepMax) {
        return upgradeStep;
    }
    return GameProcess::Instance().GetMaxUpgradeLevel(cash, station.reduce, *station.level, station.location,
                                                      station.floor);
}

std::int32_t UpgradePanel::ClampStep(std::int32_t n, Location location) {
    const std::int32_t top = GameProcess::Instance().GetMaxLevel(location) - panels::kUnitStep;
    // max before min: with a maximum below two levels the range is empty and the unit step wins.
    return std::max(panels::kUnitStep, std::min(n, top));
}

std::string UpgradePanel::ValueText(double value, Form form) {
    switch (form) {
        case Form::Short:
            return GameUtilities::Currencies::Convert(value);
        case Form::PerSecond:
            return Join(GameUtilities::Currencies::Convert(value), strings::kPanelPerSecond);
        case Form::Integer:
            return std::to_string(Rounding::TruncateToInt32(value));
        case Form::Rounded:
            return GameUtilities::DecimalText(Rounding::HalfEven(value, panels::kRoundedDigits),
                                              panels::kRoundedDigits);
    }
    return {};
}

std::string UpgradePanel::IncreaseText(double now, double next, Form form) {
    return Join(strings::kPanelIncreaseMark, ValueText(next - now, form));
}

void UpgradePanel::Fill(engine::ui::Picture* fill, float amount) {
    if (fill != nullptr) {
        fill->fillAmount = amount;
    }
}

void UpgradePanel::ButtonPicture(const Widgets& widgets, bool available) {
    const std::string* sprite = available ? widgets.enableSprite : widgets.disableSprite;
    if (widgets.upgradeButton != nullptr && sprite != nullptr) {
        widgets.upgradeButton->sprite = *sprite;
    }
}

void UpgradePanel::Show(const Widgets& w, const Station& s, int upgradeStep) {
    if (s.level == nullptr) {
        return;
    }
    const GameProcess& rules = GameProcess::Instance();
    const std::int32_t level = *s.level;
    const std::int32_t maxLevel = rules.GetMaxLevel(s.location);

    ToText(w.title, Join(w.titlePrefix, level));
    const std::int32_t last = rules.GetLastBonusAtLevel(level, s.location);
    const std::int32_t next = rules.GetNextBonusAtLevel(level, s.location);
    ToText(w.currentLevel, Join(strings::kPanelLevelPrefix, level));
    ToText(w.nextLevel, next == rules::kNoneNext ? std::string(strings::kPanelNoMilestone)
                                                 : Join(strings::kPanelLevelPrefix, next));
    Fill(w.currentLevelFill, Progress(level, last, next));
    for (std::size_t i = 0; i < w.rows.size() && i < s.now.size(); ++i) {
        ToText(w.rows[i].current, ValueText(s.now[i], w.rows[i].form));
    }

    if (IsMaxLevel(s)) {
        for (const Row& row : w.rows) {
            ToText(row.next, strings::kPanelMaxText);
        }
        ToText(w.levelNumber, strings::kPanelMaxText);
        ToText(w.upgradePrice, strings::kPanelMaxPrice);
        ButtonPicture(w, false);
    } else {
        const double cash = Cash();
        std::int32_t n = ResolveStep(s, upgradeStep, cash);
        if (maxLevel < level + n) {
            // A fixed step that would pass the maximum: not on sale, the figures stay as drawn.
            ButtonPicture(w, false);
        } else {
            n = ClampStep(n, s.location);
            const std::vector<double> after = s.valuesAt ? s.valuesAt(level + n) : s.now;
            for (std::size_t i = 0; i < w.rows.size() && i < s.now.size() && i < after.size(); ++i) {
                ToText(w.rows[i].next, IncreaseText(s.now[i], after[i], w.rows[i].form));
            }
            const double price = rules.GetUpgradePrice(level, n, s.reduce, s.location, s.floor);
            ToText(w.levelNumber, Join(strings::kPanelLevelCountPrefix, n));
            ToText(w.upgradePrice, GameUtilities::Currencies::Convert(price));
            ButtonPicture(w, price <= cash);
        }
        Fill(w.nextLevelFill, Progress(level + n, last, next));
        const std::int32_t diamonds = rules.GetDiamondBonus(level + n, level, s.location);
        ToText(w.bonusDiamond, Join(strings::kPanelDiamondPrefix, diamonds));
        if (w.bonusDiamond != nullptr) {
            w.bonusDiamond->object().SetActive(diamonds > 0);
        }
    }

    if (w.popup == nullptr || w.popup->activeSelf()) {
        return;  // a refresh makes no sound
    }
    SoundManager::Instance().Play(sounds::kPanelOpen);
    w.popup->SetActive(true);
}

void UpgradePanel::SelectStep(const Widgets& w, int& upgradeStep, int value) {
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
    if (w.handle != nullptr && w.selection != nullptr && index < static_cast<int>(w.selection->size())) {
        if (const engine::Object* marker = (*w.selection)[static_cast<std::size_t>(index)]) {
            w.handle->transform().SetPosition(marker->transform().Position());
        }
    }
    Tracking::UI_Interaction(w.trackPosition, panels::kTrackStep);
}

bool UpgradePanel::Upgrade(const Widgets& w, const Station& s, int upgradeStep) {
    if (s.level == nullptr || IsMaxLevel(s)) {
        return false;
    }
    const GameProcess& rules = GameProcess::Instance();
    const double cash = Cash();
    const std::int32_t level = *s.level;
    const std::int32_t n = ClampStep(ResolveStep(s, upgradeStep, cash), s.location);
    // A step that would carry the level past the maximum is not sold; the button shows it as
    // unavailable.
    if (static_cast<std::int64_t>(level) + n > rules.GetMaxLevel(s.location)) {
        return false;
    }
    const double price = rules.GetUpgradePrice(level, n, s.reduce, s.location, s.floor);
    if (!(price <= cash)) {
        return false;  // also a price that is not a number
    }
    const std::int32_t diamonds = rules.GetDiamondBonus(level + n, level, s.location);

    GameManager& gameManager = GameManager::Instance();
    gameManager.SetDiamond(diamonds);
    *s.level += n;
    if (s.upgrade) {
        s.upgrade();
    }
    gameManager.SetCash(-price);  // every shown panel redraws on the cash change
    gameManager.IdleCashCompute();
    SoundManager::Instance().Play(sounds::kUpgrade);
    Tracking::UI_Interaction(w.trackPosition, panels::kTrackUpgrade);
    return true;
}

void UpgradePanel::Close(const Widgets& w) {
    engine::SetShown(w.popup, false);
    Tracking::UI_Interaction(w.trackPosition, panels::kTrackClose);
    ShellLink::RequestSave();
}

}  // namespace game
