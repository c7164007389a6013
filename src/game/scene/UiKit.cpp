#include "game/scene/UiKit.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"

namespace game {

engine::Object& UiKit::Node(engine::Object& parent, std::string name, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::Object& o = parent.CreateChild(std::move(name));
    o.transform().localPosition = position;
    o.transform().size = size;
    return o;
}

engine::ui::Text& UiKit::Label(engine::Object& parent, std::string name, engine::Vector2 position,
                               engine::Vector2 size, std::string_view text, float fontSize,
                               engine::Color color, engine::ui::TextAlign align) {
    engine::ui::Text& t = Node(parent, std::move(name), position, size).AddComponent<engine::ui::Text>(text);
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return t;
}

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
    engine::ui::Picture& p =
        Node(parent, std::move(name), position, size).AddComponent<engine::ui::Picture>();
    p.sprite = std::string(sprite);
    p.naturalSize = size;
    p.color = color;
    return p;
}

engine::ui::Picture& UiKit::Panel(engine::Object& parent, std::string name, engine::Vector2 position,
                                  engine::Vector2 size, std::string_view sprite, engine::Color color) {
    engine::ui::Picture& p = Image(parent, std::move(name), position, size, sprite, color);
    p.raycastTarget = true;
    return p;
}

engine::ui::Button& UiKit::Button(engine::Object& parent, std::string name, engine::Vector2 position,
                                  engine::Vector2 size, std::string_view sprite, std::string_view label,
                                  std::function<void()> onClick, float fontSize) {
    engine::ui::Picture& p = Image(parent, std::move(name), position, size, sprite);
    engine::ui::Button& b = p.object().AddComponent<engine::ui::Button>();
    if (onClick) {
        b.onClick.Add(std::move(onClick));
    }
    if (!label.empty()) {
        Rimmed(Label(p.object(), "label", {}, size, label, fontSize, kWhite)).bold = true;
    }
    return b;
}

engine::ui::Picture& UiKit::PictureOf(engine::Object& object) {
    return *object.GetComponent<engine::ui::Picture>();
}

}  // namespace game
