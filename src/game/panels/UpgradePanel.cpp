#include "game/panels/UpgradePanel.h"

#include <algorithm>
#include <string>

#include "game/boosts/BoostController.h"
#include "game/boosts/BoostsConstants.h"
#include "game/panels/PanelsConstants.h"
#include "game/presentation/Strings.h"
#include "game/rules/FigureText.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/rules/Rounding.h"

namespace game {

namespace {

std::string Join(std::string_view prefix, std::string_view rest) {
    std::string text(prefix);
    text.append(rest);
    return text;
}

}  // namespace

bool UpgradePanel::IsMaxLevel(const Station& station) {
    // A saved level past the maximum (a tuning that lowered it) is treated as the top as well.
    return station.level != nullptr &&
           *station.level >= GameProcess::Instance().GetMaxLevel(station.location);
}

std::int32_t UpgradePanel::CostReduction(const BoostController* boost) {
    return boost != nullptr ? boost->upgradeCostReduced : boosts::kNoCostReduction;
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
            return FigureText::Rate(value);
        case Form::Integer:
            return std::to_string(Rounding::TruncateToInt32(value));
        case Form::Speed:
            return FigureText::Whole(value);
    }
    return {};
}

std::string UpgradePanel::IncreaseText(double now, double next, Form form) {
    // A whole figure gains what its two readings differ by, so "252" and "+3" read "255" after.
    const double gain = form == Form::Speed ? FigureText::WholeGain(now, next) : next - now;
    return Join(strings::kPanelIncreaseMark, ValueText(gain, form));
}

}  // namespace game
