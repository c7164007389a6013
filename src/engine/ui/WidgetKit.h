#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

// What sets one builder's widgets apart from another's: colours, label looks, sprites.
struct KitLook {
    Color ink;                 // labels, unless told otherwise
    Color paper;               // pictures, untinted unless told otherwise
    Color buttonLabel;         // the letters of a button's label (bold)
    float buttonFontSize = 0;  // a button label's size, unless told otherwise
    bool rimButtonLabels = false;
    Color rim;    // the rim Rimmed() puts round letters
    Color shade;  // the dimmed backdrop behind a pop-up
    Color inputBack;
    float inputCornerRadius = 0;
    std::size_t inputMaxLength = 0;  // characters
    std::string_view switchOn;       // the sprites of a switch's two states
    std::string_view switchOff;
    float switchFontSize = 0;
    // The wall behind a screen: a picture drawn tile by tile (Picture::tileSize).
    std::string_view wall;
    Vector2 wallTile;
};

// The widget shapes every screen is built from, whoever builds it: the game's scene (UiKit)
// and the shell's screens (ShellKit) each stand on it with their own look. Positions are the
// centre of the new object relative to its parent's centre, in virtual pixels, y downwards.
template <const KitLook& L>
class WidgetKit {
  public:
    // An empty object: a group, a point, a container.
    static Object& Node(Object& parent, std::string name, Vector2 position = {}, Vector2 size = {}) {
        Object& o = parent.CreateChild(std::move(name));
        o.transform().localPosition = position;
        o.transform().size = size;
        return o;
    }

    static Text& Label(Object& parent, std::string name, Vector2 position, Vector2 size,
                       std::string_view text, float fontSize, Color color = L.ink,
                       TextAlign align = TextAlign::Center) {
        Text& t = Node(parent, std::move(name), position, size).template AddComponent<Text>(text);
        t.fontSize = fontSize;
        t.color = color;
        t.align = align;
        return t;
    }

    // A rim round light letters, so that they read on a coloured button or badge.
    static Text& Rimmed(Text& text) {
        auto* rim = text.object().template GetComponent<Outline>();
        if (rim == nullptr) {
            rim = &text.object().template AddComponent<Outline>();
        }
        rim->effectColor = L.rim;
        return text;
    }

    // A picture of a sprite; an empty sprite name draws a plain rectangle of the colour.
    static Picture& Image(Object& parent, std::string name, Vector2 position, Vector2 size,
                          std::string_view sprite, Color color = L.paper) {
        Picture& p = Node(parent, std::move(name), position, size).template AddComponent<Picture>();
        p.sprite = std::string(sprite);
        p.naturalSize = size;
        p.color = color;
        return p;
    }

    // The wall behind a screen (KitLook::wall), rasterised at the size of one tile, not at the
    // size of the screen.
    static Picture& Wall(Object& parent, std::string name, Vector2 position, Vector2 size) {
        Picture& wall = Image(parent, std::move(name), position, size, L.wall);
        wall.tileSize = L.wallTile;
        return wall;
    }

    // A picture that also keeps taps from reaching what lies below it.
    static Picture& Panel(Object& parent, std::string name, Vector2 position, Vector2 size,
                          std::string_view sprite, Color color = L.paper) {
        Picture& p = Image(parent, std::move(name), position, size, sprite, color);
        p.raycastTarget = true;
        return p;
    }

    // A button: a picture that takes taps and runs `onClick`; `label` may be empty.
    static engine::ui::Button& Button(Object& parent, std::string name, Vector2 position, Vector2 size,
                                      std::string_view sprite, std::string_view label,
                                      std::function<void()> onClick, float fontSize = L.buttonFontSize) {
        Picture& p = Image(parent, std::move(name), position, size, sprite, L.paper);
        auto& b = p.object().template AddComponent<engine::ui::Button>();
        if (onClick) {
            b.onClick.Add(std::move(onClick));
        }
        if (!label.empty()) {
            Text& t = Label(b.object(), "label", {}, size, label, fontSize, L.buttonLabel);
            t.bold = true;
            if (L.rimButtonLabels) {
                Rimmed(t);
            }
        }
        return b;
    }

    // The picture that a button or panel made above is drawn with.
    static Picture& PictureOf(Object& object) { return *object.template GetComponent<Picture>(); }

    // A one-line text entry on a rounded field.
    static InputField& Input(Object& parent, std::string name, Vector2 position, Vector2 size,
                             std::string_view placeholder, bool password) {
        Object& o = Node(parent, std::move(name), position, size);
        Picture& back = o.template AddComponent<Picture>();
        back.color = L.inputBack;
        back.cornerRadius = L.inputCornerRadius;
        auto& field = o.template AddComponent<InputField>();
        field.placeholder = std::string(placeholder);
        field.password = password;
        field.maxLength = L.inputMaxLength;
        return field;
    }

    // A switch with a label beside it. The row takes the taps; its Toggle tells each change,
    // and `value` and the switch's sprite follow it.
    static engine::ui::Button& Toggle(Object& parent, std::string name, Vector2 position,
                                      std::string_view label, bool& value) {
        Object& row = Node(parent, std::move(name), position, kSwitchRow);
        Picture& knob = Image(row, "switch", {-kSwitchRow.x / 2 + kSwitch.x / 2, 0.0f}, kSwitch,
                              value ? L.switchOn : L.switchOff);
        Label(row, "label", {(kSwitch.x + kSwitchGap) / 2, 0.0f},
              {kSwitchRow.x - kSwitch.x - kSwitchGap, kSwitchRow.y}, label, L.switchFontSize, L.ink,
              TextAlign::Left);
        Picture& hit = row.template AddComponent<Picture>();
        hit.color = {0, 0, 0, 0};
        auto& toggle = row.template AddComponent<engine::ui::Toggle>();
        toggle.isOn = value;
        toggle.OnValueChanged.Add([&value, &knob](bool on) {
            value = on;
            knob.sprite = std::string(on ? L.switchOn : L.switchOff);
        });
        auto& button = row.template AddComponent<engine::ui::Button>();
        // The state is read back from `value`, which the screen may have set itself meanwhile.
        button.onClick.Add([&value, &toggle] {
            toggle.isOn = value;
            toggle.Flip();
        });
        return button;
    }

    // The dimmed backdrop of a pop-up over the whole of its view, which swallows taps.
    static Picture& Shade(Object& view) {
        return Panel(view, "shade", {}, view.transform().size, "", L.shade);
    }

  private:
    // A switch row: the switch at its left end, the label in the rest.
    static constexpr Vector2 kSwitchRow{560.0f, 56.0f};
    static constexpr Vector2 kSwitch{80.0f, 44.0f};
    static constexpr float kSwitchGap = 20.0f;
};

}  // namespace engine::ui
