#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "shell/ui/UiConstants.h"

namespace engine {
class Object;
class Scene;
namespace ui {
class Button;
class InputField;
class Picture;
}  // namespace ui
}  // namespace engine

namespace shell {

// The widget shapes of the shell's screens. Positions are the centre of the new object relative
// to its parent's centre, in virtual pixels, y downwards.
class ShellKit {
  public:
    static engine::Object& Node(engine::Object& parent, std::string name, engine::Vector2 position = {},
                                engine::Vector2 size = {});
    static engine::ui::Text& Label(engine::Object& parent, std::string name, engine::Vector2 position,
                                   engine::Vector2 size, std::string_view text, float fontSize,
                                   engine::Color color = ui::kInk,
                                   engine::ui::TextAlign align = engine::ui::TextAlign::Center);
    static engine::ui::Picture& Image(engine::Object& parent, std::string name, engine::Vector2 position,
                                      engine::Vector2 size, std::string_view sprite,
                                      engine::Color color = ui::kWhite);
    // A picture that keeps taps from reaching what lies below it.
    static engine::ui::Picture& Panel(engine::Object& parent, std::string name, engine::Vector2 position,
                                      engine::Vector2 size, std::string_view sprite,
                                      engine::Color color = ui::kWhite);
    static engine::ui::Button& Button(engine::Object& parent, std::string name, engine::Vector2 position,
                                      engine::Vector2 size, std::string_view sprite, std::string_view label,
                                      std::function<void()> onClick, float fontSize = 28.0f);
    static engine::ui::InputField& Input(engine::Object& parent, std::string name, engine::Vector2 position,
                                         engine::Vector2 size, std::string_view placeholder, bool password);
    // A switch with a label beside it; `value` follows its state.
    static engine::ui::Button& Toggle(engine::Object& parent, std::string name, engine::Vector2 position,
                                      std::string_view label, bool& value);
    // The dimmed full-screen backdrop of a pop-up, which swallows taps.
    static void Shade(engine::Object& view);
};

}  // namespace shell
