/*
 * Creates the widgets of the shell's screens below a given parent and returns references for the
 * caller to adjust. The plain shapes pass straight to engine::ui::Widgets. Button, Input and
 * Toggle put several parts together and set the shell's colours and sizes on them.
 */
#include "shell/ui/ShellKit.h"

#include <utility>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widgets.h"

namespace shell {

engine::Object& ShellKit::Node(engine::Object& parent, std::string name, engine::Vector2 position,
                               engine::Vector2 size) {
    return engine::ui::Widgets::Node(parent, std::move(name), position, size);
}

engine::ui::Text& ShellKit::Label(engine::Object& parent, std::string name, engine::Vector2 position,
                                  engine::Vector2 size, std::string_view text, float fontSize,
                                  engine::Color color, engine::ui::TextAlign align) {
    return engine::ui::Widgets::Label(parent, std::move(name), position, size, text, fontSize, color, align);
}

engine::ui::Picture& ShellKit::Image(engine::Object& parent, std::string name, engine::Vector2 position,
                                     engine::Vector2 size, std::string_view sprite, engine::Color color) {
    return engine::ui::Widgets::Image(parent, std::move(name), position, size, sprite, color);
}

engine::ui::Picture& ShellKit::Panel(engine::Object& parent, std::string name, engine::Vector2 position,
                                     engine::Vector2 size, std::string_view sprite, engine::Color color) {
    return engine::ui::Widgets::Panel(parent, std::move(name), position, size, sprite, color);
}

engine::ui::Button& ShellKit::Button(engine::Object& parent, std::string name, engine::Vector2 position,
                                     engine::Vector2 size, std::string_view sprite, std::string_view label,
                                     std::function<void()> onClick, float fontSize) {
    engine::ui::Button& b =
        engine::ui::Widgets::Button(parent, std::move(name), position, size, sprite, std::move(onClick));
    // An empty label adds no text child, which suits a button whose sprite is enough.
    if (!label.empty()) {
        Label(b.object(), "label", {}, size, label, fontSize, ui::kWhite).bold = true;
    }
    return b;
}

engine::ui::InputField& ShellKit::Input(engine::Object& parent, std::string name, engine::Vector2 position,
                                        engine::Vector2 size, std::string_view placeholder, bool password) {
    // Background and field are components of one object, so they share its position and size.
    engine::Object& o = Node(parent, std::move(name), position, size);
    engine::ui::Picture& back = o.AddComponent<engine::ui::Picture>();
    back.color = ui::kWhite;
    back.cornerRadius = 12.0f;
    engine::ui::InputField& field = o.AddComponent<engine::ui::InputField>();
    field.placeholder = std::string(placeholder);
    field.password = password;
    field.maxLength = 120;
    return field;
}

// A switch with its caption, where the whole row is the button. `value` is held by reference and
// flipped on each click, so it must outlive the button. The sprite is chosen here and again on
// each click; a change made to `value` elsewhere does not show until then.
engine::ui::Button& ShellKit::Toggle(engine::Object& parent, std::string name, engine::Vector2 position,
                                     std::string_view label, bool& value) {
    engine::Object& row = Node(parent, std::move(name), position, {560.0f, 56.0f});
    // Measured from the row's centre, the switch spans -280 to -200 and the caption -180 to 280,
    // which leaves a gap of 20 and ends at the right edge of the 560-wide row.
    engine::ui::Picture& knob = Image(row, "switch", {-240.0f, 0.0f}, {80.0f, 44.0f},
                                      value ? ui::kSpriteSwitchOn : ui::kSpriteSwitchOff);
    Label(row, "label", {50.0f, 0.0f}, {460.0f, 56.0f}, label, 24.0f, ui::kInk, engine::ui::TextAlign::Left);
    engine::ui::Picture& hit = row.AddComponent<engine::ui::Picture>();
    // Fully transparent: it gives the button a surface as large as the row without covering the
    // switch and caption.
    hit.color = {0, 0, 0, 0};
    engine::ui::Button& button = row.AddComponent<engine::ui::Button>();
    button.onClick.Add([&value, &knob] {
        value = !value;
        knob.sprite = std::string(value ? ui::kSpriteSwitchOn : ui::kSpriteSwitchOff);
    });
    return button;
}

// UIBase_Size looks this child up by the name "shade" to fade it, so the name must stay the same
// in both places.
void ShellKit::Shade(engine::Object& view) {
    Panel(view, "shade", {}, {ui::kScreenWidth, ui::kScreenHeight}, "", ui::kShade);
}

}  // namespace shell
