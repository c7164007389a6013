/*
 * Checks the sound manager and the settings panel's sound switches together, in a scene built by
 * the shared presentation fixture. Button presses change the saved sound setting, and the tests
 * follow it to the two audio players, the panel's pictures and labels, and across a restart.
 * Effects are judged from the player's record of what was played and whether it was audible. Other
 * tests compare the names the game plays with the clip table, measure the music loop and work out
 * the contrast of the switch labels.
 */
#include "game/presentation/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundTable.h"
#include "engine/audio/Synth.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/presentation/PresentationFixture.h"
#include "game/presentation/SettingPopup.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/UiKit.h"

namespace game {
namespace {

class SoundTest : public test::PresentationScene {
  protected:
    // These accessors go through parts on each call. Restart builds the scene again and assigns
    // parts anew, so a reference kept from before it would point into the unloaded scene.
    SoundManager& sound() { return *parts.soundManager; }
    SettingPopup& panel() { return *parts.settingPopup; }
    engine::AudioPlayer& music() { return *sound().musicSource; }
    engine::AudioPlayer& effects() { return *sound().soundSource; }

    // What the music switch shows, checked element by element.
    void ExpectMusicLook(bool on) {
        // Icon, button picture, label colour and label text are compared one by one, so a failure
        // names the element that was left in the old state.
        EXPECT_EQ(panel().musicIconImage->sprite,
                  on ? panel().musicEnableSprite : panel().musicDisableSprite);
        EXPECT_EQ(panel().musicButtonImage->sprite,
                  on ? panel().buttonEnableSprite : panel().buttonDisableSprite);
        EXPECT_EQ(panel().musicStatusLabel->color,
                  on ? panel().enableOutlineColor : panel().disableOutlinecolor);
        EXPECT_EQ(panel().musicStatusLabel->text(),
                  std::string(strings::kSettingsMusic) +
                      std::string(on ? strings::kSettingsOn : strings::kSettingsOff));
    }
};

TEST_F(SoundTest, AFreshGameStartsWithMusicAndSoundOn) {
    EXPECT_TRUE(database().soundSetting.music);
    EXPECT_TRUE(database().soundSetting.sound);
    EXPECT_TRUE(music().audible());
    EXPECT_FALSE(effects().mute);
    ExpectMusicLook(true);
    EXPECT_EQ(panel().soundStatusLabel->text(),
              std::string(strings::kSettingsSound) + std::string(strings::kSettingsOn));
}

TEST_F(SoundTest, MusicButtonSilencesTheMusicAtOnceAndItStaysOffAfterARestart) {
    Press(*hud, buttons::kSettings);
    Press(*panel().popup, buttons::kMusic);
    EXPECT_FALSE(database().soundSetting.music);
    EXPECT_FALSE(music().audible());
    EXPECT_FALSE(effects().mute);  // the other switch is left alone
    ExpectMusicLook(false);

    // Saves, unloads and rebuilds, so from here the accessors reach new players and a new panel
    // whose state comes from the saved setting.
    Restart();
    EXPECT_FALSE(database().soundSetting.music);
    EXPECT_FALSE(music().audible());
    ExpectMusicLook(false);

    Press(*hud, buttons::kSettings);
    Press(*panel().popup, buttons::kMusic);
    EXPECT_TRUE(music().audible());
    ExpectMusicLook(true);
}

TEST_F(SoundTest, WithTheSoundOffEveryEffectIsSilent) {
    Press(*hud, buttons::kSettings);
    Press(*panel().popup, buttons::kSound);
    EXPECT_FALSE(database().soundSetting.sound);
    EXPECT_EQ(panel().soundIconImage->sprite, panel().soundDisableSprite);
    // A muted effect is still recorded as played, with its audible flag false. The test therefore
    // reads the flag and does not expect the record to be missing.
    sound().Play(sounds::kClick);
    // Calling back() on an empty record would be undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(effects().played().empty());
    EXPECT_EQ(effects().played().back().clip, sounds::kClick);
    EXPECT_FALSE(effects().played().back().audible);
    EXPECT_TRUE(music().audible());
}

TEST_F(SoundTest, PlayFindsTheClipByNameAndIgnoresAnUnknownName) {
    // Counts are compared with this starting value, so the test does not depend on what was played
    // while the scene started.
    const std::size_t before = effects().playCount();
    sound().Play("no such clip");
    EXPECT_EQ(effects().playCount(), before);

    sound().Play(sounds::kUpgrade);
    ASSERT_EQ(effects().playCount(), before + 1);
    EXPECT_EQ(effects().played().back().clip, sounds::kUpgrade);
    EXPECT_TRUE(effects().played().back().audible);
}

TEST_F(SoundTest, EveryClipNameTheGameUsesIsInTheEffectList) {
    for (std::string_view name :
         {sounds::kClick, sounds::kPanelOpen, sounds::kUpgrade, sounds::kHire, sounds::kSkill, sounds::kCoin,
          sounds::kCoinShower, sounds::kNotice, sounds::kWarning, sounds::kUnlock}) {
        const std::size_t before = effects().playCount();
        sound().Play(name);
        // An unknown name leaves the count as it was, so a rise of exactly one shows that the name
        // was found. The trace prints the name that failed.
        EXPECT_EQ(effects().playCount(), before + 1) << name;
    }
}

// What the game plays is what its effect list and music player name; each has a clip to make.
TEST_F(SoundTest, EverySoundTheGamePlaysHasAClip) {
    const engine::SoundTable clips = SoundClips::Table();
    // Without this an empty effect list would let the loop below pass with nothing checked.
    ASSERT_FALSE(sound().soundtrack.empty());
    for (const Audio& effect : sound().soundtrack) {
        EXPECT_NE(clips.Find(effect.clip), nullptr) << effect.clip;
    }
    // The music clip is named by its player and not by the effect list, so it needs a look-up of
    // its own.
    const engine::SoundTable::Entry* loop = clips.Find(music().clip);
    ASSERT_NE(loop, nullptr) << music().clip;
    EXPECT_TRUE(loop->loop);
}

TEST_F(SoundTest, TheMusicLoopsForHalfAMinuteOrLessWithoutAClick) {
    const engine::SoundTable::Entry* loop = SoundClips::Table().Find(sounds::kMusic);
    ASSERT_NE(loop, nullptr);
    constexpr int kRate = 44100;
    const engine::Synth::Buffer buffer = loop->make(kRate);
    // Length is samples of one channel divided by the rate: at 44100 samples a second, 30 seconds
    // are 1323000 samples.
    const double seconds = static_cast<double>(buffer.left.size()) / kRate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 30.0);
    EXPECT_TRUE(buffer.loop);
    // It loops without a click: the first sample follows on from the last.
    EXPECT_LT(std::abs(buffer.left.front() - buffer.left.back()), 0.05f);
}

TEST_F(SoundTest, SettingsPanelOpensWithItsSoundAndClosesSilently) {
    Press(*hud, buttons::kSettings);
    EXPECT_TRUE(panel().popup->activeSelf());
    EXPECT_EQ(effects().played().back().clip, sounds::kPanelOpen);
    // Taken after the panel has opened, so its opening sound is already counted and any sound on
    // closing would raise the number.
    const std::size_t count = effects().playCount();
    Press(*panel().popup, buttons::kClose);
    EXPECT_FALSE(panel().popup->activeSelf());
    EXPECT_EQ(effects().playCount(), count);
}

// The switch labels' letters stand on the cream panel: every label in both states reads at 4.5:1 or more.
TEST_F(SoundTest, TheSwitchLabelsReadOnThePanel) {
    // Relative luminance: each sRGB channel is first turned into linear light, then weighted by
    // how bright the eye sees it. A channel of 0.5 becomes about 0.214, so weighting the raw
    // values would give a wrong contrast.
    auto luminance = [](engine::Color c) {
        auto channel = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float panelLight = luminance(UiKit::kCream);
    const std::string_view switches[] = {buttons::kMusic, buttons::kSound, buttons::kNotation,
                                         buttons::kConfirmDiamonds, buttons::kReducedMotion};
    // The first pass reads the labels as a fresh game shows them. The second opens the panel once
    // and presses all five switches, so each label is also read in its other state.
    for (const bool first : {true, false}) {
        if (!first) {  // every switch turned over
            Press(*hud, buttons::kSettings);
            for (std::string_view button : switches) {
                Press(*panel().popup, button);
            }
        }
        for (const engine::ui::Text* label :
             {panel().musicStatusLabel, panel().soundStatusLabel, panel().notationStatusLabel,
              panel().confirmStatusLabel, panel().motionStatusLabel}) {
            SCOPED_TRACE(label->text());
            // The panel stands in the numerator as the lighter colour. A label lighter than the
            // panel gives a ratio below 1 and fails too.
            EXPECT_GE((panelLight + 0.05f) / (luminance(label->color) + 0.05f), 4.5f);
        }
    }
}

}  // namespace
}  // namespace game
