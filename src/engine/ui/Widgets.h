#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class Object;
namespace ui {
class Button;
class Picture;

// The widget shapes every screen is built from, whoever builds it: the game's scene and the
// shell's screens give them their own colours, sizes and label looks. Positions are the centre
// of the new object relative to its parent's centre, in virtual pixels, y downwards.
class Widgets {
  public:
    // An empty object: a group, a point, a container.
    static Object& Node(Object& parent, std::string name, Vector2 position, Vector2 size);
    static Text& Label(Object& parent, std::string name, Vector2 position, Vector2 size,
                       std::string_view text, float fontSize, Color color, TextAlign align);
    // A picture of a sprite; an empty sprite name draws a plain rectangle of the colour.
    static Picture& Image(Object& parent, std::string name, Vector2 position, Vector2 size,
                          std::string_view sprite, Color color);
    // A picture that also keeps taps from reaching what lies below it.
    static Picture& Panel(Object& parent, std::string name, Vector2 position, Vector2 size,
                          std::string_view sprite, Color color);
    // A picture that takes taps and runs `onClick`, without a label.
    static engine::ui::Button& Button(Object& parent, std::string name, Vector2 position, Vector2 size,
                                      std::string_view sprite, std::function<void()> onClick);
};

}  // namespace ui
}  // namespace engine
