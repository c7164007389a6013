#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundTable.h"

struct Mix_Chunk;

namespace engine {
class App;
}

namespace engine::sdl {

// Makes the audio players sound with SDL2_mixer. One-shot effects play on free mixer channels
// at their volume; the music is the looping clip of the first shown audio player that has
// `loop` set and plays, on a channel of its own. Muting a player silences it from the next
// frame on: its music keeps its place at no volume, its effects stop. The clips are made from
// the game's SoundTable when they are first wanted, not at start: an effect when it is first
// played (a few milliseconds), a music loop on a worker thread when a player first asks for it,
// so that no frame waits for it (it starts in the first Update after it is done). The players
// are found through AudioPlayer's own list of live players, not by searching the scenes.
// Without an audio device everything is silent and nothing fails; what the system's audio
// library prints while the device is looked for is kept off the terminal.
class SdlAudio : public AudioPlayer::Output {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 16;  // mixer channels; the first is the music's
    static constexpr int kMusicChannel = 0;
    static constexpr int kMusicVolume = 80;  // of 128

    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // Opens the audio device; false (and silence) when there is no device. The clips are made
    // from `sounds` as they are wanted; the table's entries must outlive the player.
    bool Open(const SoundTable& sounds);
    bool Active() const { return open_; }

    void OneShot(const AudioPlayer& player, const AudioPlayer::Played& played) override;
    // Once a frame: starts, changes, mutes or stops the music, and stops muted players' effects.
    void Update(const App& app);
    // The window went to the background (true) or came back.
    void SetPaused(bool paused);

    // Makes every clip of the table now, waiting for those being made.
    void WaitForClips();
    // Whether a clip of this name can be played: an effect of the table, or music made.
    bool HasClip(std::string_view name) const;
    // The music clip playing now (empty for none) and the volume it plays at.
    const std::string& MusicClip() const { return music_; }
    int MusicVolume() const;
    // Whether an effect of this player is still sounding.
    bool EffectPlaying(const AudioPlayer& player) const;
    std::size_t ClipBytes() const;

  private:
    struct Clip {
        std::string name;
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    static Clip Make(const SoundTable::Entry& entry, int rate, int channels);
    void AdoptMadeClips(bool wait);
    const Clip* Find(std::string_view name) const;
    // The clip, made now if it is an effect not yet made; null for music still being made.
    const Clip* Obtain(std::string_view name);
    // Starts making a music loop on the worker (one at a time).
    void MakeLater(const SoundTable::Entry& entry);
    bool Keep(Clip clip);
    void ReportUnknown(std::string_view name);
    void Close();

    SoundTable sounds_;
    bool subsystem_ = false;
    bool open_ = false;
    int rate_ = 0;
    int channels_ = 0;
    std::vector<Clip> clips_;
    // The loops being made on the worker; the worker alone touches `made_` until `ready_`.
    std::thread worker_;
    std::vector<Clip> made_;
    std::atomic<bool> ready_{false};
    std::string music_;
    std::string missingMusic_;                            // a music clip that does not exist, reported once
    std::array<const AudioPlayer*, kChannels> owners_{};  // compared, never followed
    std::vector<std::string> reported_;
};

}  // namespace engine::sdl
