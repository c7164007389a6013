#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {
class App;
class Object;
namespace ui {
class InputField;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace engine::sdl {

// Turns pointer and keyboard input, already in the scene's virtual pixels, into what the game
// sees: a press and release in place is a tap (App::Tap, handled in the next frame's input
// stage); a vertical drag of more than kDragDistance over a scrolling viewport scrolls it
// instead; the wheel scrolls the viewport under the pointer. One pointer is followed at a time.
// Typed text goes to the focused input field; a tap takes the focus from every field first, so
// that only the one tapped (if any) has it afterwards.
class InputRouter {
  public:
    static constexpr float kDragDistance = 12.0f;  // virtual pixels
    static constexpr float kWheelStep = 80.0f;     // virtual pixels per wheel notch

    explicit InputRouter(App& app) : app_(app) {}

    void Press(std::int64_t pointer, Vector2 at);
    void Move(std::int64_t pointer, Vector2 at);
    void Release(std::int64_t pointer, Vector2 at);
    // Forgets a press without tapping (the window lost the pointer).
    void Cancel() { press_.reset(); }
    void Wheel(Vector2 at, float notches);
    void Tap(Vector2 at);

    void TypeText(std::string_view text);
    void Backspace();
    void Submit();
    void Blur();

    // The focused input field that is shown, if any.
    ui::InputField* FocusedField() const;
    // The topmost shown scrolling viewport under a point, if any.
    ui::ScrollView* ScrollViewAt(Vector2 at) const;

  private:
    struct Held {
        std::int64_t pointer = 0;
        Vector2 start;
        Vector2 last;
        bool dragging = false;
    };

    App& app_;
    std::optional<Held> press_;
};

}  // namespace engine::sdl
