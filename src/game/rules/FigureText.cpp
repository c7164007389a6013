/*
 * Turns rates and speeds into display text, leaving the digits to GameUtilities. The rate unit is
 * appended in both Rate and WriteRate, so a change to the rate's form has to be made in both.
 */
#include "game/rules/FigureText.h"

#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/rules/GameUtilities.h"
#include "game/rules/Rounding.h"
#include "game/rules/RulesConstants.h"

namespace game {

std::string FigureText::Rate(double perSecond) {
    std::string text = GameUtilities::Currencies::Convert(perSecond);
    text.append(rules::kPerSecond);
    return text;
}

namespace {
// A text widget's formatter for rates: Rate's text in the notation `form`.
void WriteRate(double perSecond, int form, std::string& out) {
    out = GameUtilities::Currencies::Convert(perSecond, static_cast<Notation>(form));
    out.append(rules::kPerSecond);
}
}  // namespace

void FigureText::ToText(engine::ui::Text* text, double perSecond) {
    if (text != nullptr) {
        text->SetNumber(perSecond, &WriteRate, static_cast<int>(DataManager::Setting().notation));
    }
}

std::string FigureText::Whole(double value) {
    return GameUtilities::DecimalText(Rounding::HalfEven(value), 0);
}

double FigureText::WholeGain(double now, double next) {
    // Each figure is rounded before subtracting: from 1.4 to 2.6 the gain is 3 - 1 = 2, matching
    // the shown 1 and 3, where the raw difference of 1.2 would read 1.
    return Rounding::HalfEven(next) - Rounding::HalfEven(now);
}

}  // namespace game
