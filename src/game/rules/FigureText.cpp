#include "game/rules/FigureText.h"

#include "game/rules/GameUtilities.h"
#include "game/rules/Rounding.h"
#include "game/rules/RulesConstants.h"

namespace game {

std::string FigureText::Rate(double perSecond) {
    std::string text = GameUtilities::Currencies::Convert(perSecond);
    text.append(rules::kPerSecond);
    return text;
}

std::string FigureText::Whole(double value) {
    return GameUtilities::DecimalText(Rounding::HalfEven(value), 0);
}

double FigureText::WholeGain(double now, double next) {
    return Rounding::HalfEven(next) - Rounding::HalfEven(now);
}

}  // namespace game
