#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"

namespace engine::ui {

// How a picture is cut when its fill amount is below one.
enum class FillMethod { None, Horizontal, Vertical, Radial };

// A picture widget: a named sprite tinted by a colour, drawn into its object's rectangle, or a
// plain coloured rectangle when it names no sprite.
class Picture : public Component {
  public:
    Picture() = default;
    explicit Picture(std::string_view spriteName, Vector2 natural = {})
        : sprite(spriteName), naturalSize(natural) {}

    std::string sprite;  // empty: no sprite
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;     // 0 to 1, the shown part under the fill method
    Vector2 naturalSize;         // the sprite's own size in virtual pixels
    bool raycastTarget = false;  // takes taps, so that what lies below does not get them
    float cornerRadius = 0.0f;   // a plain rectangle (no sprite) gets rounded corners this large

    void SetSprite(std::string_view spriteName, Vector2 natural) {
        sprite.assign(spriteName.data(), spriteName.size());
        naturalSize = natural;
    }
    // Sizes the object's rectangle to the sprite's natural size.
    void SetNativeSize();

    bool IsPointerTarget() const override { return raycastTarget; }
};

}  // namespace engine::ui
