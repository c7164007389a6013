#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {

// Breaks a text into lines as a sentence is set: only at spaces and at the text's own line
// breaks, never inside a word, and with the lines of a paragraph as even as its line count
// allows, so a short last word is not left alone ("Finish the works now / for 25 diamonds?",
// not "Finish the works now for 25 / diamonds?"). A word wider than the width stands whole on
// a line of its own; whoever draws it scales the text down to fit.
class TextWrap {
  public:
    // The width of a run of text (a word, or one space), in the unit the width is given in.
    using Measure = std::function<float(std::string_view)>;

    struct Result {
        std::string text;    // the lines, each ended by a line break but the last
        float width = 0.0f;  // of the widest line
        int lines = 0;
    };

    // `width` 0 or less breaks lines only where the text does.
    static Result Wrap(std::string_view text, float width, const Measure& measure);
};

}  // namespace engine::ui
