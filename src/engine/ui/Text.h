#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/BitCast.h"
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine::ui {

enum class TextAlign { Left, Center, Right };

// A text widget: what it says and how it is drawn, inside its object's rectangle.
//
// What it says is either a text given as it is, or a number and the way to write it: a number
// is written only when the text is read (drawn, measured, checked), and only once for each
// number, so a label whose number changes many times between reads does not write every one.
class Text : public Component {
  public:
    // Writes `number` as text into `out` (replacing what it held). `form` is whatever else the
    // formatter writes the number with (a notation, a second count), taken when the number is
    // given, so that a later change of it does not reach a number already shown.
    using Formatter = void (*)(double number, int form, std::string& out);

    Text() = default;
    explicit Text(std::string_view content) : text_(content) {}

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float fontSize = 28.0f;  // virtual pixels
    TextAlign align = TextAlign::Center;
    bool bold = false;

    // What the widget says, the given number written out if it has not been yet.
    const std::string& text() const {
        if (pending_) {
            formatter_(number_, form_, text_);
            pending_ = false;
        }
        return text_;
    }

    void SetText(std::string_view content) {
        formatter_ = nullptr;
        pending_ = false;
        text_.assign(content.data(), content.size());
    }

    // Says `number` as `formatter` writes it in `form`. The same number, formatter and form as
    // the widget already says are left alone.
    void SetNumber(double number, Formatter formatter, int form) {
        const auto bits = engine::BitCast<std::uint64_t>(number);
        if (formatter == formatter_ && form == form_ && bits == engine::BitCast<std::uint64_t>(number_)) {
            return;
        }
        number_ = number;
        formatter_ = formatter;
        form_ = form;
        pending_ = true;
    }

  private:
    mutable std::string text_;
    // The number said and how it is written, while the widget says a number.
    double number_ = 0.0;
    Formatter formatter_ = nullptr;
    int form_ = 0;
    // The number is not written into text_ yet.
    mutable bool pending_ = false;
};

}  // namespace engine::ui
