/*
 * Checks sound output through SDL without needing a sound card. Players from a small scene send
 * their effects to the shared output, while music follows the player's state when the output is
 * updated with the app. The tests therefore open the output, register it, change the players and
 * call Update before looking at the music. Looping music is made in the background, so a test that
 * needs it ready waits for the clips first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundTable.h"
#include "engine/audio/Synth.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/sdl/SdlAudio.h"

namespace engine::sdl {
namespace {

// A short tone, and a looping one made on the worker like a game's music.
Synth::Buffer Tone(int rate) {
    Synth::Buffer b(rate, 0.1, false);
    Synth::Add(b, Synth::Note{.length = 0.08, .frequency = 880});
    return b;
}
Synth::Buffer Loop(int rate) {
    Synth::Buffer b(rate, 0.5, true);
    Synth::Add(b, Synth::Note{.length = 0.5, .frequency = 220, .wave = Synth::Wave::Pad});
    return b;
}

// The effects can share one maker because the tests tell clips apart by name, not by how they
// sound.
constexpr SoundTable::Entry kClips[] = {
    {"click", &Tone, 0.5f, false},
    {"coin", &Tone, 0.4f, false},
    {"coin_shower", &Tone, 0.5f, false},
    {"music", &Loop, 0.3f, true},
};

class SdlAudioTest : public ::testing::Test {
  protected:
    // Must be set before a test opens the audio. The last argument overwrites an existing value,
    // including the bad driver name that one test leaves in the process environment.
    SdlAudioTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // The output is shared by all players and points to an object local to the test body, so it
    // must not stay registered for the next test.
    ~SdlAudioTest() override { AudioPlayer::SetOutput(nullptr); }

    // Declaration order matters: the scene comes from the app and the players from the scene, so
    // each must be built after the one it uses.
    App app;
    Scene& scene = app.CreateScene("sound");
    AudioPlayer& effects = scene.CreateObject("effects").AddComponent<AudioPlayer>();
    AudioPlayer& music = scene.CreateObject("music").AddComponent<AudioPlayer>();
    const SoundTable sounds{kClips};
};

TEST_F(SdlAudioTest, EveryClipOfTheTableIsMadeTheLoopsOnTheWorker) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open(sounds));
    EXPECT_TRUE(audio.HasClip("click")) << "the effects are there at once";
    audio.WaitForClips();
    for (const SoundTable::Entry& e : sounds.Entries()) {
        EXPECT_TRUE(audio.HasClip(e.name)) << e.name;
    }
    EXPECT_FALSE(audio.HasClip("no_such_clip"));
    EXPECT_GT(audio.ClipBytes(), 0u);
}

TEST_F(SdlAudioTest, EffectsPlayAndMutingStopsThemAndSilencesTheMusicAtOnce) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open(sounds));
    EXPECT_TRUE(audio.HasClip("coin_shower")) << "the effects are there at once";
    audio.WaitForClips();
    AudioPlayer::SetOutput(&audio);

    effects.PlayOneShot("coin_shower", 0.8f);
    // Checked with no Update in between: an effect starts within the PlayOneShot call, unlike the
    // music below.
    EXPECT_TRUE(audio.EffectPlaying(effects));
    music.clip = "music";
    music.loop = true;
    music.Play();
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "music");
    EXPECT_EQ(audio.MusicVolume(), SdlAudio::kMusicVolume);

    effects.mute = true;
    music.mute = true;
    // Both flags take effect in this one call, but differently: the effect is cut off, while the
    // music stays loaded at volume 0.
    audio.Update(app);
    EXPECT_FALSE(audio.EffectPlaying(effects));
    EXPECT_EQ(audio.MusicClip(), "music") << "muted music keeps its place";
    EXPECT_EQ(audio.MusicVolume(), 0);
    effects.PlayOneShot("coin", 1.0f);
    EXPECT_FALSE(audio.EffectPlaying(effects)) << "a muted player stays silent";

    music.mute = false;
    audio.Update(app);
    // Unmuting restores the volume without another Play, since the music was never stopped.
    EXPECT_EQ(audio.MusicVolume(), SdlAudio::kMusicVolume);
    music.Stop();
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "");
}

TEST_F(SdlAudioTest, ClipsAreMadeWhenFirstWantedAndTheMusicWhileTheGameRuns) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open(sounds));
    EXPECT_EQ(audio.ClipBytes(), 0u) << "nothing is made at start";
    AudioPlayer::SetOutput(&audio);
    effects.PlayOneShot("click", 1.0f);
    EXPECT_TRUE(audio.EffectPlaying(effects)) << "an effect is made when first played, and plays";
    // Kept for the last check, where the finished music must add to this amount.
    const std::size_t effectBytes = audio.ClipBytes();
    EXPECT_GT(effectBytes, 0u);

    EXPECT_FALSE(audio.HasClip("music"));
    music.clip = "music";
    music.loop = true;
    music.Play();
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "") << "the music is being made, and no frame waits for it";
    audio.WaitForClips();
    // The earlier Play is still in force, so this update starts the finished clip without a second
    // request.
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "music");
    EXPECT_GT(audio.ClipBytes(), effectBytes);
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentAndNothingFails) {
    // Replaces the dummy driver set by the fixture, so that opening fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.Open(sounds));
    // Registered although opening failed, so the calls below really pass through an output with no
    // device.
    AudioPlayer::SetOutput(&audio);
    effects.PlayOneShot("click", 1.0f);
    music.clip = "music";
    music.loop = true;
    music.Play();
    audio.Update(app);
    EXPECT_EQ(audio.MusicClip(), "");
    // The player still counts the shot, even though nothing could be heard.
    EXPECT_EQ(effects.playCount(), 1u);
}

}  // namespace
}  // namespace engine::sdl
