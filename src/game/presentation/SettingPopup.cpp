/*
 * Draws the panel's switches and turns over the three that live in the saved settings. A press on
 * one of those flips the field, redraws all three from the record and reports the change with a
 * save delay, so the look follows the stored value. The music and sound switches only draw the
 * value they are given. Draw serves all five and skips a picture or label that is null.
 */
#include "game/presentation/SettingPopup.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/data/DataConstants.h"
#include "game/data/DataManager.h"
#include "game/data/GameSetting.h"
#include "game/data/ShellLink.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

// One switch in its on or off look: icon, button, the label's colour and its word.
struct SwitchLook {
    engine::ui::Picture* icon;
    engine::ui::Picture* button;
    engine::ui::Text* label;
    std::string_view labelText;
    // These are references, so the strings must outlive the look; callers build it within the call
    // to Draw.
    const std::string& iconOn;
    const std::string& iconOff;
};

void Draw(const SwitchLook& s, bool on, const SettingPopup& panel,
          std::string_view onWord = strings::kSettingsOn, std::string_view offWord = strings::kSettingsOff) {
    if (s.icon != nullptr) {
        s.icon->sprite = on ? s.iconOn : s.iconOff;
    }
    if (s.button != nullptr) {
        s.button->sprite = on ? panel.buttonEnableSprite : panel.buttonDisableSprite;
    }
    if (s.label == nullptr) {
        return;
    }
    // The letters take the state's colour, dark green or dark red, which reads on the cream panel.
    s.label->color = on ? panel.enableOutlineColor : panel.disableOutlinecolor;
    std::string text(s.labelText);
    text.append(on ? onWord : offWord);
    GameUtilities::String::ToText(s.label, text);
}

// Fills both icon references for switches without an icon. Draw reads them only when the icon
// pointer is set, so this string never reaches a picture.
const std::string kNoIcon;

}  // namespace

void SettingPopup::Start() {
    TakeSetting();
    DrawSettings();
}

// The switch handlers call this too, so a press works even if Start has not run. The pointer leads
// into the data manager's own record, so writes through it change what is saved.
void SettingPopup::TakeSetting() {
    if (gameSetting == nullptr) {
        gameSetting = &DataManager::Instance().database.gameSetting;
    }
}

void SettingPopup::DrawSettings() {
    // Both notations are a choice, neither is "off": the switch shows which, the label keeps the
    // one ink.
    Draw({nullptr, notationButtonImage, notationStatusLabel, strings::kSettingsNumbers, kNoIcon, kNoIcon},
         gameSetting->notation == Notation::Scientific, *this, strings::kSettingsScientific,
         strings::kSettingsShort);
    // This must follow Draw, which has just given the label the off colour if the notation is
    // Short.
    if (notationStatusLabel != nullptr) {
        notationStatusLabel->color = enableOutlineColor;
    }
    Draw({nullptr, confirmButtonImage, confirmStatusLabel, strings::kSettingsConfirmDiamonds, kNoIcon,
          kNoIcon},
         gameSetting->confirmDiamonds, *this);
    Draw({nullptr, motionButtonImage, motionStatusLabel, strings::kSettingsReducedMotion, kNoIcon, kNoIcon},
         gameSetting->reducedMotion, *this);
}

void SettingPopup::NotationChange() {
    TakeSetting();
    gameSetting->notation = gameSetting->notation == Notation::Short ? Notation::Scientific : Notation::Short;
    DrawSettings();
    // The new notation is already stored here, so amounts written again by the callback can pick
    // it up.
    if (redrawNumbers) {
        redrawNumbers();
    }
    DataManager::Changed(kSaveDelay);
}

void SettingPopup::ConfirmDiamondsChange() {
    TakeSetting();
    gameSetting->confirmDiamonds = !gameSetting->confirmDiamonds;
    DrawSettings();
    DataManager::Changed(kSaveDelay);
}

void SettingPopup::ReducedMotionChange() {
    TakeSetting();
    gameSetting->reducedMotion = !gameSetting->reducedMotion;
    DrawSettings();
    DataManager::Changed(kSaveDelay);
}

void SettingPopup::LogOut() {
    // The login is asked for again, as it may have ended since Show drew the button.
    if (ShellLink* link = ShellLink::Current(); link != nullptr && link->LoggedIn()) {
        link->LogOut();
    }
    engine::SetShown(logOutButton, false);
    engine::SetShown(loggedOutLabel, true);
}

void SettingPopup::Show(bool value) {
    if (value) {
        SoundManager::Instance().Play(sounds::kPanelOpen);
        const ShellLink* link = ShellLink::Current();
        // Each opening checks the login afresh and clears the logged-out line left by an earlier
        // visit. Closing skips this block and plays no sound.
        engine::SetShown(logOutButton, link != nullptr && link->LoggedIn());
        engine::SetShown(loggedOutLabel, false);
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
