#pragma once

#include <string>

namespace engine::ui {
class Text;
}

namespace game {

// The text forms of the stations' speeds and rates, wherever a station's figures are shown (the
// upgrade panels, the overview, the income counter): a rate carries its unit and a speed reads
// as a whole number, so no figure shows as a bare fraction.
class FigureText {
  public:
    // An amount a second, in the short cash form and the rate unit: "1.25K/s", "12/s".
    static std::string Rate(double perSecond);
    // Shows Rate(perSecond) on a text widget, in the notation of now, written when the widget is
    // read; a missing widget is left alone.
    static void ToText(engine::ui::Text* text, double perSecond);
    // A figure in whole units, rounded half to even: "253".
    static std::string Whole(double value);
    // What a whole figure gains from `now` to `next`, as the two read: the figure shown and its
    // gain add up to the figure shown after the gain.
    static double WholeGain(double now, double next);
};

}  // namespace game
