#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SoundTable.h"

namespace engine::sdl {
namespace {

class SdlAudioTest : public ::testing::Test {
  protected:
    SdlAudioTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~SdlAudioTest() override { AudioPlayer::SetOutput(nullptr); }

    App app;
    Scene& scene = app.CreateScene("sound");
    AudioPlayer& effects = scene.CreateObject("effects").AddComponent<AudioPlayer>();
    AudioPlayer& music = scene.CreateObject("music").AddComponent<AudioPlayer>();
};

TEST_F(SdlAudioTest, EveryClipOfTheGameIsMadeAndTheMusicLoopsForHalfAMinuteOrLess) {
    // The game's clip names (its SoundNames header).
    for (const char* name : {"click", "panel_open", "upgrade", "hire", "skill", "coin", "coin_shower",
                             "notice", "warning", "unlock", "music"}) {
        EXPECT_NE(SoundTable::Find(name), nullptr) << name;
    }
    const SoundTable::Entry* loop = SoundTable::Find("music");
    ASSERT_NE(loop, nullptr);
    const Synth::Buffer buffer = loop->make(SdlAudio::kSampleRate);
    const double seconds = static_cast<double>(buffer.left.size()) / SdlAudio::kSampleRate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 30.0);
    EXPECT_TRUE(buffer.loop);
    // It loops without a click: the first sample follows on from the last.
    EXPECT_LT(std::abs(buffer.left.front() - buffer.left.back()), 0.05f);
}

TEST_F(SdlAudioTest, EffectsPlayAndMutingStopsThemAndSilencesTheMusicAtOnce) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.HasClip("coin_shower")) << "the effects are there at once";
    audio.WaitForClips();
    AudioPlayer::SetOutput(&audio);

    effects.PlayOneShot("coin_shower", 0.8f);
    EXPECT_TRUE(audio.EffectPlaying(effects));
    music.clip = "music";
    music.loop = true;
    music.Play();
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "music");
    EXPECT_EQ(audio.MusicVolume(), SdlAudio::kMusicVolume);

    effects.mute = true;
    music.mute = true;
    audio.Update(app);
    EXPECT_FALSE(audio.EffectPlaying(effects));
    EXPECT_EQ(audio.MusicClip(), "music") << "muted music keeps its place";
    EXPECT_EQ(audio.MusicVolume(), 0);
    effects.PlayOneShot("coin", 1.0f);
    EXPECT_FALSE(audio.EffectPlaying(effects)) << "a muted player stays silent";

    music.mute = false;
    audio.Update(app);
    EXPECT_EQ(audio.MusicVolume(), SdlAudio::kMusicVolume);
    music.Stop();
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "");
}

TEST_F(SdlAudioTest, ClipsAreMadeWhenFirstWantedAndTheMusicWhileTheGameRuns) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(audio.ClipBytes(), 0u) << "nothing is made at start";
    AudioPlayer::SetOutput(&audio);
    effects.PlayOneShot("click", 1.0f);
    EXPECT_TRUE(audio.EffectPlaying(effects)) << "an effect is made when first played, and plays";
    const std::size_t effectBytes = audio.ClipBytes();
    EXPECT_GT(effectBytes, 0u);

    EXPECT_FALSE(audio.HasClip("music"));
    music.clip = "music";
    music.loop = true;
    music.Play();
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "") << "the music is being made, and no frame waits for it";
    audio.WaitForClips();
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "music");
    EXPECT_GT(audio.ClipBytes(), effectBytes);
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentAndNothingFails) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.Open());
    AudioPlayer::SetOutput(&audio);
    effects.PlayOneShot("click", 1.0f);
    music.clip = "music";
    music.loop = true;
    music.Play();
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "");
    EXPECT_EQ(effects.playCount(), 1u);
}

}  // namespace
}  // namespace engine::sdl
