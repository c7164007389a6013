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
}  // namespace ui
}  // namespace engine

namespace game {

// The few widget shapes every part of the game scene is built from. Positions are the centre of
// the new object relative to its parent's centre, in virtual pixels.
class UiKit {
  public:
    // An empty object: a group, a point, a container.
    static engine::Object& Node(engine::Object& parent, std::string name, engine::Vector2 position = {},
                                engine::Vector2 size = {});

    static engine::ui::Text& Label(engine::Object& parent, std::string name, engine::Vector2 position,
                                   engine::Vector2 size, std::string_view text, float fontSize,
                                   engine::Color color = kInk,
                                   engine::ui::TextAlign align = engine::ui::TextAlign::Center);

    // A dark rim round light letters, so that they read on a coloured button or badge: the letters
    // meet the rim with a contrast well over 4.5:1 whatever the colour under it.
    static engine::ui::Text& Rimmed(engine::ui::Text& text);

    // A picture of a sprite; an empty sprite name draws a plain rectangle of the colour.
    static engine::ui::Picture& Image(engine::Object& parent, std::string name, engine::Vector2 position,
                                      engine::Vector2 size, std::string_view sprite,
                                      engine::Color color = kWhite);

    // A panel background that also keeps taps from reaching what lies below it.
    static engine::ui::Picture& Panel(engine::Object& parent, std::string name, engine::Vector2 position,
                                      engine::Vector2 size, std::string_view sprite,
                                      engine::Color color = kWhite);

    // A button: a picture that takes taps and runs `onClick`; `label` may be empty (the label is
    // white and bold, in a dark rim).
    static engine::ui::Button& Button(engine::Object& parent, std::string name, engine::Vector2 position,
                                      engine::Vector2 size, std::string_view sprite, std::string_view label,
                                      std::function<void()> onClick, float fontSize = 26.0f);

    // The picture that a button made above is drawn with.
    static engine::ui::Picture& PictureOf(engine::Object& object);

    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kInk{0.16f, 0.12f, 0.10f, 1.0f};
    static constexpr engine::Color kCream{1.0f, 0.97f, 0.9f, 1.0f};
    static constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
    static constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
};

}  // namespace game
