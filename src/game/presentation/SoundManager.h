#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Singleton.h"
#include "game/presentation/Audio.h"

namespace engine {
class AudioPlayer;
}

namespace game {

class SettingPopup;
struct SoundSetting;

// Plays the named sound effects and the music, and applies the saved sound and music switches.
// A switch that is off mutes its player.
class SoundManager : public engine::Singleton<SoundManager> {
  public:
    SoundSetting* soundSetting = nullptr;
    SettingPopup* setting = nullptr;
    engine::AudioPlayer* musicSource = nullptr;
    engine::AudioPlayer* soundSource = nullptr;
    std::vector<Audio> soundtrack;

    void Start() override;

    void MusicChange();  // the music button
    void SoundChange();  // the sound button
    // Plays the first effect of that name once, over any other; an unknown name plays nothing.
    void Play(std::string_view audioClip);

  private:
    // Takes the switches from the saved record (once) and applies both to the players and panel.
    void TakeSetting();
    void Apply();
    // Applies one switch to its player and to the panel.
    void ApplyMusic();
    void ApplySound();
};

}  // namespace game
