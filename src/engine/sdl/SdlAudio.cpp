/*
 * Plays the game's sounds through SDL2_mixer, using sample buffers synthesised from a SoundTable.
 * Open starts SDL audio and records the rate and channel count the device settled on, which later
 * clips are made for. OneShot and Update both get clips through Obtain, which makes effects on the
 * spot and hands loops to one worker thread. Update, run once a frame, takes in what the worker
 * finished before it chooses the music. The clip list is touched only outside the worker, which
 * passes its result over through `made_` and `ready_`.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Threads.h"

namespace engine::sdl {

namespace {

// Keeps standard error off the terminal while it lives: the system's audio library (ALSA)
// writes its own lines there when a machine has no sound card, which SDL then reports anyway.
class QuietStandardError {
  public:
    // Redirects the whole process's descriptor, so other threads' error output is lost too while
    // this lives; keep its scope short. If either descriptor can't be had, standard error stays as
    // it was.
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        if (saved_ >= 0) {
            // Text buffered meanwhile must go to /dev/null before the real descriptor is put back,
            // or it would reach the terminal after all.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }

  private:
    int saved_ = -1;
};

}  // namespace

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open(const SoundTable& sounds) {
    if (open_) {
        return true;
    }
    sounds_ = sounds;
    bool started = false;
    bool opened = false;
    {
        const QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // No format changes allowed: SDL converts to whatever the device wants, so the clips can
        // be made once in this format.
        opened = started && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
    }
    if (!started) {
        Log::Instance().Info(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    // Set before the next failure check, because Close only quits the subsystem when this is true;
    // `open_` below is set early for the same reason.
    subsystem_ = true;
    if (!opened) {
        Log::Instance().Info(std::string("no sound: ") + Mix_GetError());
        Close();
        return false;
    }
    open_ = true;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
        Log::Instance().Info("no sound: the audio device took an unexpected format");
        Close();
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // the music's
    rate_ = rate;
    channels_ = channels;
    return true;
}

// The chunk only points at the samples in `pcm`, so the clip must stay in `clips_` for as long as
// the chunk may play.
bool SdlAudio::Keep(Clip clip) {
    clip.chunk = Mix_QuickLoad_RAW(clip.pcm.data(), static_cast<Uint32>(clip.pcm.size()));
    if (clip.chunk == nullptr) {
        return false;
    }
    clips_.push_back(std::move(clip));  // the samples stay put: a vector moves its buffer
    return true;
}

// The pointer is good only until the next Keep, which may move the list. Null means an unknown
// name, a loop not ready yet or a chunk that could not be made; callers tell these apart through
// the table and `worker_`.
const SdlAudio::Clip* SdlAudio::Obtain(std::string_view name) {
    if (const Clip* made = Find(name)) {
        return made;
    }
    const SoundTable::Entry* e = sounds_.Find(name);
    if (e == nullptr) {
        return nullptr;
    }
    if (e->loop) {
        MakeLater(*e);
        return Find(name);  // there already where it was made on this thread
    }
    return Keep(Make(*e, rate_, channels_)) ? &clips_.back() : nullptr;
}

void SdlAudio::MakeLater(const SoundTable::Entry& entry) {
    // A joinable worker means busy, and it stays joinable after its work is done until
    // AdoptMadeClips or Close joins it.
    if (worker_.joinable()) {
        return;  // one loop at a time; another is asked for again once this one is in
    }
    ready_ = false;
    made_.clear();
    if constexpr (!kHasThreads) {
        Keep(Make(entry, rate_, channels_));  // made now, on this thread
        return;
    }
    // The table's entries outlive the player, so the worker may read this one.
    worker_ = std::thread([this, &entry, rate = rate_, channels = channels_] {
        made_.push_back(Make(entry, rate, channels));
        // Pairs with the acquire load in AdoptMadeClips: whoever sees true also sees the finished
        // clip in `made_`.
        ready_.store(true, std::memory_order_release);
    });
}

// Touches no member, so it can run on the worker. The chunk stays null here; Keep creates it when
// the clip is stored.
SdlAudio::Clip SdlAudio::Make(const SoundTable::Entry& entry, int rate, int channels) {
    Synth::Buffer buffer = entry.make(rate);
    Synth::Normalise(buffer, entry.level);
    return Clip{std::string(entry.name), Synth::ToS16(buffer, channels), nullptr};
}

void SdlAudio::AdoptMadeClips(bool wait) {
    if (!worker_.joinable() || (!wait && !ready_.load(std::memory_order_acquire))) {
        return;
    }
    worker_.join();
    for (Clip& clip : made_) {
        if (Find(clip.name) == nullptr) {
            Keep(std::move(clip));
        }
    }
    made_.clear();
}

void SdlAudio::WaitForClips() {
    // Taking in the worker's loop first keeps the pass below from making the same clip a second
    // time.
    AdoptMadeClips(true);
    if (!open_) {
        return;
    }
    for (const SoundTable::Entry& e : sounds_.Entries()) {
        if (Find(e.name) == nullptr) {
            Keep(Make(e, rate_, channels_));
        }
    }
}

// The order matters: the worker writes to this object, so it is joined first; channels stop before
// their chunks are freed, and chunks go before the samples they point at. Each step has its own
// guard, so this works on a half-opened player and when called twice.
void SdlAudio::Close() {
    if (worker_.joinable()) {
        worker_.join();
        made_.clear();
    }
    if (open_) {
        Mix_HaltChannel(-1);
        for (Clip& c : clips_) {
            Mix_FreeChunk(c.chunk);  // a quick-loaded chunk leaves its samples to us
        }
        clips_.clear();
        Mix_CloseAudio();
        open_ = false;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    music_.clear();
    owners_.fill(nullptr);
}

const SdlAudio::Clip* SdlAudio::Find(std::string_view name) const {
    for (const Clip& c : clips_) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

bool SdlAudio::HasClip(std::string_view name) const {
    if (Find(name) != nullptr) {
        return true;
    }
    const SoundTable::Entry* e = sounds_.Find(name);
    return open_ && e != nullptr && !e->loop;
}

void SdlAudio::ReportUnknown(std::string_view name) {
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) {
        return;
    }
    reported_.emplace_back(name);
    Log::Instance().Warning("no sound named \"" + std::string(name) + "\"");
}

void SdlAudio::OneShot(const AudioPlayer& player, const AudioPlayer::Played& played) {
    if (!open_ || player.mute) {
        return;
    }
    const Clip* clip = Obtain(played.clip);
    if (clip == nullptr) {
        // A clip can also be null for a loop still being made, so only names absent from the table
        // are reported.
        if (sounds_.Find(played.clip) == nullptr) {
            ReportUnknown(played.clip);
        }
        return;
    }
    for (int ch = 0; ch < kChannels; ++ch) {
        if (ch == kMusicChannel || Mix_Playing(ch) != 0) {
            continue;
        }
        const float volume = std::clamp(played.volume, 0.0f, 1.0f);
        // A channel keeps its last volume, so it is set for each effect: 0.5 becomes 64 of 128.
        Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        if (Mix_PlayChannel(ch, clip->chunk, 0) == ch) {
            owners_[static_cast<std::size_t>(ch)] = &player;
        }
        return;
    }
    // Every channel is busy: this effect is dropped rather than cutting another short.
}

void SdlAudio::Update(const App& app) {
    if (!open_) {
        return;
    }
    AdoptMadeClips(false);
    const AudioPlayer* music = nullptr;
    for (const AudioPlayer* player = AudioPlayer::First(); player != nullptr; player = player->Next()) {
        if (!player->Attached() || player->object().Destroyed() || &player->object().app() != &app) {
            continue;
        }
        if (player->mute) {
            for (int ch = 0; ch < kChannels; ++ch) {
                // The music channel never has an owner, since OneShot skips it, so muting stops
                // effects here but not the loop.
                if (owners_[static_cast<std::size_t>(ch)] == player) {
                    Mix_HaltChannel(ch);
                    owners_[static_cast<std::size_t>(ch)] = nullptr;
                }
            }
        }
        // Mute is not tested: a muted player still holds the music and is only turned down below,
        // so no other player's loop takes over.
        if (music == nullptr && player->loop && player->playing() && !player->clip.empty() &&
            player->object().activeInHierarchy()) {
            music = player;
        }
    }
    // Effects that have ended free their channel's owner, so a later player at the same
    // address is not taken for it.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (Mix_Playing(ch) == 0) {
            owners_[static_cast<std::size_t>(ch)] = nullptr;
        }
    }

    if (music == nullptr) {
        if (!music_.empty()) {
            Mix_HaltChannel(kMusicChannel);
            music_.clear();
        }
        return;
    }
    // Compared by clip name, so when another player takes over with the same clip the loop runs on
    // without restarting.
    if (music->clip != music_) {
        const Clip* clip = Obtain(music->clip);
        if (clip == nullptr && worker_.joinable()) {
            // `music_` and the channel are left alone, so an earlier loop goes on sounding until
            // the new one is ready.
            return;  // being made: it starts when it is there
        }
        if (clip == nullptr) {
            // This is reached every frame while the clip is missing; remembering the name avoids
            // building and searching for the report each time.
            if (missingMusic_ != music->clip) {
                missingMusic_ = music->clip;
                ReportUnknown(music->clip);
            }
            Mix_HaltChannel(kMusicChannel);
            music_.clear();
            return;
        }
        // The -1 repeats the clip without end.
        Mix_FadeInChannel(kMusicChannel, clip->chunk, -1, 400);
        music_ = music->clip;
    }
    Mix_Volume(kMusicChannel, music->mute ? 0 : kMusicVolume);
}

int SdlAudio::MusicVolume() const {
    // A volume of -1 only reads the current setting.
    return open_ && !music_.empty() ? Mix_Volume(kMusicChannel, -1) : 0;
}

bool SdlAudio::EffectPlaying(const AudioPlayer& player) const {
    if (!open_) {
        return false;
    }
    for (int ch = 0; ch < kChannels; ++ch) {
        // Both tests are needed: an owner entry outlasts its effect until the next Update clears
        // it.
        if (owners_[static_cast<std::size_t>(ch)] == &player && Mix_Playing(ch) != 0) {
            return true;
        }
    }
    return false;
}

void SdlAudio::SetPaused(bool paused) {
    if (!open_) {
        return;
    }
    if (paused) {
        // Paused channels still count as playing for Mix_Playing, so they are neither reused nor
        // lose their owner.
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

// Counts stored clips only, not one still on the worker. A second of 16-bit stereo at 44100 Hz is
// 44100 * 2 * 2 = 176400 bytes.
std::size_t SdlAudio::ClipBytes() const {
    std::size_t bytes = 0;
    for (const Clip& c : clips_) {
        bytes += c.pcm.size();
    }
    return bytes;
}

}  // namespace engine::sdl
