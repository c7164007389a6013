#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Color.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The settings panel with its two switches. It only draws them; the switches themselves are
// SoundManager's.
class SettingPopup : public engine::Behaviour {
  public:
    engine::Object* popup = nullptr;
    engine::ui::Text* musicStatusLabel = nullptr;
    engine::ui::Text* soundStatusLabel = nullptr;
    engine::ui::Picture* musicIconImage = nullptr;
    engine::ui::Picture* soundIconImage = nullptr;
    engine::ui::Picture* musicButtonImage = nullptr;
    engine::ui::Picture* soundButtonImage = nullptr;
    std::string musicEnableSprite, musicDisableSprite, soundEnableSprite, soundDisableSprite;
    std::string buttonEnableSprite, buttonDisableSprite;
    engine::Color enableOutlineColor;
    engine::Color disableOutlinecolor;

    void Show(bool value);
    void MusicChange(bool value);
    void SoundChange(bool value);
};

}  // namespace game
