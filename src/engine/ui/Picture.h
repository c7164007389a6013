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
    float fillAmount = 1.0f;     // 0 to 1, the shown part under the fill method; see FillAmount()
    Vector2 naturalSize;         // the sprite's own size in virtual pixels
    bool raycastTarget = false;  // takes taps, so that what lies below does not get them
    float cornerRadius = 0.0f;   // a plain rectangle (no sprite) gets rounded corners this large
    // Above zero: the sprite is drawn at this size (virtual pixels) again and again from the
    // rectangle's top-left corner until it covers the rectangle, the last row and column cut at
    // its edges; a zero side is the rectangle's own. A pattern drawn this way is rasterised once
    // at the size of one tile, not at the size of the screen. Tiles are not mirrored, and a
    // picture that is scaled, turned or cut by its fill is drawn whole and stretched instead.
    Vector2 tileSize;

    void SetSprite(std::string_view spriteName, Vector2 natural) {
        sprite.assign(spriteName.data(), spriteName.size());
        naturalSize = natural;
    }
    // Sizes the object's rectangle to the sprite's natural size.
    void SetNativeSize();

    // The shown part now: on a timed fill, how far it has come by the clock's time, else
    // fillAmount.
    float FillAmount() const;

    // Starts a timed fill: `elapsed` of `duration` seconds have passed at clock time `startTime`,
    // and the fill is elapsed / duration, growing with the clock from then on. Nothing sets the
    // fill frame by frame: it is worked out whenever it is asked for.
    void BeginFill(float elapsed, float duration, double startTime, const double& clock);
    // Ends the timed fill where it has come by now, which becomes fillAmount.
    void EndFill();
    bool Filling() const { return fillClock_ != nullptr; }

    bool IsPointerTarget() const override { return raycastTarget; }

  private:
    float fillElapsed_ = 0.0f;
    float fillDuration_ = 0.0f;
    double fillStart_ = 0.0;
    const double* fillClock_ = nullptr;  // set while a timed fill is on
};

}  // namespace engine::ui
