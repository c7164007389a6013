#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine::ui {

enum class TextAlign { Left, Center, Right };

// A text widget: what it says and how it is drawn, inside its object's rectangle.
class Text : public Component {
  public:
    Text() = default;
    explicit Text(std::string_view content) : text(content) {}

    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float fontSize = 28.0f;  // virtual pixels
    TextAlign align = TextAlign::Center;
    bool bold = false;

    // A text as long as the one before (a countdown's next second, a cash figure's next amount)
    // is copied over it in place.
    void SetText(std::string_view content) {
        if (content.size() == text.size()) {
            if (content.data() != text.data()) {
                std::copy(content.begin(), content.end(), text.begin());
            }
            return;
        }
        text.assign(content.data(), content.size());
    }
};

}  // namespace engine::ui
