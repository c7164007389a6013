#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/Enumerations.h"

namespace engine {
class Clock;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The text forms every screen of the game uses: short cash amounts, durations, time since a
// stored date, and the one way text widgets receive their text.
class GameUtilities {
  public:
    struct Currencies {
        // The suffixes of the short cash form: entry a stands for amounts of B^(a+1).
        static const std::array<std::string_view, 30> format;

        // In the player's notation (the short form while no game is loaded).
        static std::string Convert(double input);
        // Short: "950", "1.25K", "12.5M", "999.9aa". Scientific: "950", "1.25e3", "1.25e7". Below
        // T0 both give the whole amount.
        static std::string Convert(double input, Notation notation);
        // Shows Convert(input) on a text widget, in the notation of now. The text is written only
        // when the widget is read: cash texts change on every delivery and are seldom read.
        static void ToText(engine::ui::Text* text, double input);
    };

    struct DateTime {
        // At most the two largest units: "2d 3h" is written "2d3h"; "0s" for nothing.
        static std::string Convert(std::int32_t second);
        // Convert's text added to the end of `out`.
        static void Append(std::int32_t second, std::string& out);
        // Shows Convert(second) on a text widget. The text is written only when the widget is
        // read: countdowns change every second and are seldom read.
        static void ToText(engine::ui::Text* text, std::int32_t second);

        // Whole seconds from a stored date-time text to now; negative when the text lies in the
        // future. The empty text, and a text that is not a date-time, count as no time.
        static std::int32_t Offline(std::string_view dateTime);
        static std::int32_t Offline(std::string_view dateTime, const engine::Clock& clock);
    };

    struct String {
        // Sets a text widget's text; a missing widget, and one that already reads so, is left
        // alone.
        static void ToText(engine::ui::Text* text, std::string_view content);
    };

    // The plain decimal text of a number: no group separators, a minus sign when negative, and
    // no trailing fraction zeros ("12", "1.5", "-3").
    static std::string DecimalText(double value, int maxDecimals);
};

}  // namespace game
