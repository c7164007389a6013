/*
 * Creates interface elements under a given parent by handing the work to the engine's Widgets, and
 * adds the game's own text style on top. Button joins the pieces: it makes the widget, then puts a
 * Label inside it and passes that through Rimmed. Names are taken by value and moved onward.
 */
#include "game/scene/UiKit.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widgets.h"

namespace game {

engine::Object& UiKit::Node(engine::Object& parent, std::string name, engine::Vector2 position,
                            engine::Vector2 size) {
    return engine::ui::Widgets::Node(parent, std::move(name), position, size);
}

engine::ui::Text& UiKit::Label(engine::Object& parent, std::string name, engine::Vector2 position,
                               engine::Vector2 size, std::string_view text, float fontSize,
                               engine::Color color, engine::ui::TextAlign align) {
    return engine::ui::Widgets::Label(parent, std::move(name), position, size, text, fontSize, color, align);
}

// Reuses an Outline the text's object already has, so a second call recolours that rim instead of
// adding another. Returning the same text lets a caller go on setting it, as Button does with
// `bold`.
engine::ui::Text& UiKit::Rimmed(engine::ui::Text& text) {
    auto* rim = text.object().GetComponent<engine::ui::Outline>();
    if (rim == nullptr) {
        rim = &text.object().AddComponent<engine::ui::Outline>();
    }
    rim->effectColor = kInk;
    return text;
}

engine::ui::Picture& UiKit::Image(engine::Object& parent, std::string name, engine::Vector2 position,
                                  engine::Vector2 size, std::string_view sprite, engine::Color color) {
    return engine::ui::Widgets::Image(parent, std::move(name), position, size, sprite, color);
}

engine::ui::Picture& UiKit::Panel(engine::Object& parent, std::string name, engine::Vector2 position,
                                  engine::Vector2 size, std::string_view sprite, engine::Color color) {
    return engine::ui::Widgets::Panel(parent, std::move(name), position, size, sprite, color);
}

engine::ui::Button& UiKit::Button(engine::Object& parent, std::string name, engine::Vector2 position,
                                  engine::Vector2 size, std::string_view sprite, std::string_view label,
                                  std::function<void()> onClick, float fontSize) {
    engine::ui::Button& b =
        engine::ui::Widgets::Button(parent, std::move(name), position, size, sprite, std::move(onClick));
    // The caption is a child named "label" with the button's full size. An empty label creates no
    // child, so code that looks for it must expect none.
    if (!label.empty()) {
        Rimmed(Label(b.object(), "label", {}, size, label, fontSize, kWhite)).bold = true;
    }
    return b;
}

// The object must already carry a Picture, because the lookup's result is dereferenced without a
// null check.
engine::ui::Picture& UiKit::PictureOf(engine::Object& object) {
    return *object.GetComponent<engine::ui::Picture>();
}

}  // namespace game
