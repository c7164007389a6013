#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A one-line text entry: what was typed, a placeholder shown while it is empty, optional
// masking for passwords and a length limit. A tap focuses it; the window backend then sends it
// the typed text and backspaces until it is submitted (Enter) or another tap lands elsewhere.
// Plain state: it knows nothing of the keyboard.
class InputField : public Component {
  public:
    std::string text;  // UTF-8
    std::string placeholder;
    bool password = false;      // shown as one dot per character
    std::size_t maxLength = 0;  // in characters; 0: no limit
    bool interactable = true;
    bool focused = false;

    float fontSize = 28.0f;  // virtual pixels
    Color textColor{0.1f, 0.1f, 0.1f, 1.0f};
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};
    TextAlign align = TextAlign::Left;

    Event<> OnValueChanged;  // the text changed by typing
    Event<> onSubmit;        // Enter was pressed

    // Appends typed text: control characters are dropped, and the text stops at maxLength
    // characters. Text that is not valid UTF-8 is refused as a whole. Returns whether the text
    // changed.
    bool Insert(std::string_view typed);
    // Removes the last character (all its bytes). Returns whether the text changed.
    bool Backspace();
    // Ends editing and raises onSubmit.
    void Submit();

    void Focus() { focused = interactable; }
    void Blur() { focused = false; }

    // What is drawn: the text, masked when it is a password.
    std::string DisplayText() const;
    // The number of characters (code points) of the text.
    std::size_t Length() const;

    bool IsPointerTarget() const override { return true; }
    bool OnPointerClick() override {
        Focus();
        return true;
    }
};

}  // namespace engine::ui
