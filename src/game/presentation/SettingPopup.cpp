#include "game/presentation/SettingPopup.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

// One switch in its on or off look: icon, button, the label's outline colour and its word.
struct SwitchLook {
    engine::ui::Picture* icon;
    engine::ui::Picture* button;
    engine::ui::Text* label;
    std::string_view labelText;
    const std::string& iconOn;
    const std::string& iconOff;
};

void Draw(const SwitchLook& s, bool on, const SettingPopup& panel) {
    if (s.icon != nullptr) {
        s.icon->sprite = on ? s.iconOn : s.iconOff;
    }
    if (s.button != nullptr) {
        s.button->sprite = on ? panel.buttonEnableSprite : panel.buttonDisableSprite;
    }
    if (s.label == nullptr) {
        return;
    }
    if (auto* outline = s.label->object().GetComponent<engine::ui::Outline>()) {
        outline->effectColor = on ? panel.enableOutlineColor : panel.disableOutlinecolor;
    }
    // The letters take the state's dark colour too: white letters on the cream panel would lean
    // on their thin outline alone to be read.
    s.label->color = on ? panel.enableOutlineColor : panel.disableOutlinecolor;
    std::string text(s.labelText);
    text.append(on ? strings::kSettingsOn : strings::kSettingsOff);
    GameUtilities::String::ToText(s.label, text);
}

}  // namespace

void SettingPopup::Show(bool value) {
    if (value) {
        SoundManager::Instance().Play(sounds::kPanelOpen);
    }
    engine::SetShown(popup, value);
}

void SettingPopup::MusicChange(bool value) {
    Draw({musicIconImage, musicButtonImage, musicStatusLabel, strings::kSettingsMusic, musicEnableSprite,
          musicDisableSprite},
         value, *this);
}

void SettingPopup::SoundChange(bool value) {
    Draw({soundIconImage, soundButtonImage, soundStatusLabel, strings::kSettingsSound, soundEnableSprite,
          soundDisableSprite},
         value, *this);
}

}  // namespace game
