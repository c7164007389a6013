#pragma once

#include <functional>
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

struct GameSetting;

// The settings panel. It draws the sound and music switches, which are SoundManager's, and owns
// the three switches of how the game shows itself: the number notation, the question before
// diamonds are spent and reduced motion. Those are kept in the saved record.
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
    // The switch labels' letters while on and while off.
    engine::Color enableOutlineColor;
    engine::Color disableOutlinecolor;

    // The saved settings, shared with the record; taken from the data manager when first needed.
    GameSetting* gameSetting = nullptr;
    engine::ui::Text* notationStatusLabel = nullptr;
    engine::ui::Text* confirmStatusLabel = nullptr;
    engine::ui::Text* motionStatusLabel = nullptr;
    engine::ui::Picture* notationButtonImage = nullptr;
    engine::ui::Picture* confirmButtonImage = nullptr;
    engine::ui::Picture* motionButtonImage = nullptr;
    // The log-out button, shown while the player is logged in, and the line that says they
    // logged out.
    engine::Object* logOutButton = nullptr;
    engine::Object* loggedOutLabel = nullptr;
    // Writes every amount on screen again after the notation changed, set by the scene.
    std::function<void()> redrawNumbers;

    void Start() override;

    void Show(bool value);
    void MusicChange(bool value);
    void SoundChange(bool value);

    // The three switch buttons: each turns its setting over, draws it and has it saved.
    void NotationChange();
    void ConfirmDiamondsChange();
    void ReducedMotionChange();
    // Logs out through the shell; the game plays on as a guest.
    void LogOut();

  private:
    void TakeSetting();
    // Draws the three switches from the saved settings.
    void DrawSettings();
};

}  // namespace game
