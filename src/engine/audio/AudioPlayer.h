#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// An audio player: one-shot effects at a volume, or a looping clip (music), with an on/off
// property. The window backend makes it sound; headless it plays nothing but remembers what it
// was asked to play, so tests can check it.
class AudioPlayer : public Component {
  public:
    AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    ~AudioPlayer() override;

    struct Played {
        std::string clip;
        float volume = 1.0f;
        bool audible = true;  // false when the player was muted at the time
    };

    bool mute = false;
    std::string clip;  // the looping clip of a music player
    bool loop = false;

    // Plays a clip once, over whatever already plays.
    void PlayOneShot(std::string_view clipName, float volume);
    // Starts the looping clip.
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }
    // Audible now: playing and not muted.
    bool audible() const { return playing_ && !mute; }

    // The most recent one-shot requests, oldest first (at most kRemembered), and how many
    // there were in all.
    static constexpr std::size_t kRemembered = 64;
    std::span<const Played> played() const {
        const std::size_t n = std::min(played_.size(), kRemembered);
        return {played_.data() + (played_.size() - n), n};
    }
    std::size_t playCount() const { return playCount_; }

    // Hook for a backend that makes the sound.
    class Output {
      public:
        virtual ~Output() = default;
        virtual void OneShot(const AudioPlayer& player, const Played& played) = 0;
    };
    static void SetOutput(Output* output) { output_ = output; }

    // Every live player, oldest first, so that a backend finds them without searching the
    // scenes: for (auto* p = AudioPlayer::First(); p != nullptr; p = p->Next()).
    static const AudioPlayer* First() { return first_; }
    const AudioPlayer* Next() const { return next_; }

  private:
    // The requests, oldest first; the last kRemembered of them are the ones remembered. Room
    // for twice as many, kept at its full capacity, so that playing never allocates and the
    // forgotten half is let go at once rather than one request at a time.
    std::vector<Played> played_;
    std::size_t playCount_ = 0;
    bool playing_ = false;
    static inline Output* output_ = nullptr;
    AudioPlayer* previous_ = nullptr;
    AudioPlayer* next_ = nullptr;
    static inline AudioPlayer* first_ = nullptr;
    static inline AudioPlayer* last_ = nullptr;
};

}  // namespace engine
