#pragma once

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

    void SetText(std::string_view content) { text.assign(content.data(), content.size()); }
};

}  // namespace engine::ui
