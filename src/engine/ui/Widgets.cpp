/*
 * Builds UI objects as children of a given parent, each helper adding to a simpler one. Node
 * creates and places the object, Label and Image put a component on it, and Panel and Button start
 * from Image. Callers can adjust the returned object or component further.
 */
#include "engine/ui/Widgets.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"

namespace engine::ui {

Object& Widgets::Node(Object& parent, std::string name, Vector2 position, Vector2 size) {
    Object& o = parent.CreateChild(std::move(name));
    o.transform().localPosition = position;
    o.transform().size = size;
    return o;
}

Text& Widgets::Label(Object& parent, std::string name, Vector2 position, Vector2 size, std::string_view text,
                     float fontSize, Color color, TextAlign align) {
    Text& t = Node(parent, std::move(name), position, size).AddComponent<Text>(text);
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return t;
}

Picture& Widgets::Image(Object& parent, std::string name, Vector2 position, Vector2 size,
                        std::string_view sprite, Color color) {
    Picture& p = Node(parent, std::move(name), position, size).AddComponent<Picture>();
    // Copied into an owned string, so the caller's view need not outlive the call.
    p.sprite = std::string(sprite);
    p.naturalSize = size;
    p.color = color;
    return p;
}

Picture& Widgets::Panel(Object& parent, std::string name, Vector2 position, Vector2 size,
                        std::string_view sprite, Color color) {
    Picture& p = Image(parent, std::move(name), position, size, sprite, color);
    p.raycastTarget = true;
    return p;
}

engine::ui::Button& Widgets::Button(Object& parent, std::string name, Vector2 position, Vector2 size,
                                    std::string_view sprite, std::function<void()> onClick) {
    Picture& p = Image(parent, std::move(name), position, size, sprite, Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Added to the picture's own object; `ui::` is needed because plain `Button` here names this
    // member function.
    ui::Button& b = p.object().AddComponent<ui::Button>();
    // An empty function is not added, since calling one throws std::bad_function_call.
    if (onClick) {
        b.onClick.Add(std::move(onClick));
    }
    return b;
}

}  // namespace engine::ui
