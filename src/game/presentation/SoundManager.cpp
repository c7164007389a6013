#include "game/presentation/SoundManager.h"

#include "engine/audio/AudioPlayer.h"
#include "game/data/DataConstants.h"
#include "game/data/DataManager.h"
#include "game/data/SoundSetting.h"
#include "game/presentation/SettingPopup.h"

namespace game {

void SoundManager::Start() {
    TakeSetting();
    Apply();
}

void SoundManager::TakeSetting() {
    if (soundSetting == nullptr) {
        soundSetting = &DataManager::Instance().database.soundSetting;
    }
}

void SoundManager::Apply() {
    ApplyMusic();
    ApplySound();
}

// A switch that is on leaves its player audible; off mutes it.
void SoundManager::ApplyMusic() {
    if (musicSource != nullptr) {
        musicSource->mute = !soundSetting->music;
    }
    if (setting != nullptr) {
        setting->MusicChange(soundSetting->music);
    }
}

void SoundManager::ApplySound() {
    if (soundSource != nullptr) {
        soundSource->mute = !soundSetting->sound;
    }
    if (setting != nullptr) {
        setting->SoundChange(soundSetting->sound);
    }
}

// A switch pressed is written out soon, as the other settings are, not only at the next pause.
void SoundManager::MusicChange() {
    TakeSetting();
    soundSetting->music = !soundSetting->music;
    ApplyMusic();
    DataManager::Changed(kSaveDelay);
}

void SoundManager::SoundChange() {
    TakeSetting();
    soundSetting->sound = !soundSetting->sound;
    ApplySound();
    DataManager::Changed(kSaveDelay);
}

void SoundManager::Play(std::string_view audioClip) {
    if (soundSource == nullptr) {
        return;
    }
    for (const Audio& audio : soundtrack) {
        if (audio.clip == audioClip) {
            soundSource->PlayOneShot(audio.clip, audio.volume);
            return;
        }
    }
}

}  // namespace game
