/*
 * Follows the settings panel's switches from a button press to the three places where the choice
 * must show: the labels and amounts on screen, the live database, and the stored record. The test
 * saves a game, starts the scene, presses the switches, lets the app run for a second and then
 * rebuilds the scene from storage. Reading the stored text separately from the live database is
 * what tells a saved setting from one held only in memory.
 */
#include "game/presentation/SettingPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/chain/ChainFixture.h"
#include "game/data/DatabaseJson.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/ScreenCheck.h"
#include "store/PlayerPrefsHelper.h"

namespace game::test {
namespace {

class SettingPopupTest : public ChainScene {
  protected:
    // The record must be saved before Start, which builds the scene from it. The two amounts look
    // different in each notation: 1.5e6 is 1.5M or 1.5e6, and 2500 is 2.5K or 2.5e3.
    void StartWithCash() {
        Database d = WithFloors(1);
        d.cash = 1.5e6;
        d.played().kitchen[0].cash = 2500.0;
        Save(d);
        Start();
    }
    SettingPopup& panel() { return *scene.settingPopup; }
    bool Switch(std::string_view button) { return Press(*panel().popup, button); }
    std::string Labels() {
        return panel().notationStatusLabel->text() + " | " + panel().confirmStatusLabel->text() + " | " +
               panel().motionStatusLabel->text();
    }
    std::string Balance() { return manager().mainScreenCash->text(); }
    std::string Stock() { return floor(0).cashText->text(); }
    // Parses the stored text anew on each call and bypasses the live database. The result is empty
    // when the text gives no database.
    std::optional<Database> StoredRecord() {
        auto read = DatabaseJson::Read(shell::PlayerPrefsHelper::GetString(config.general.dataName, ""),
                                       config, clock.NowText());
        return std::move(read.database);
    }
    // With no readable record this gives default settings, so a comparison with chosen values
    // fails instead of reading an empty optional.
    GameSetting Stored() {
        const auto record = StoredRecord();
        return record ? record->gameSetting : GameSetting{};
    }
};

TEST_F(SettingPopupTest, TheDisplaySwitchesTakeEffectAtOnceAndAreKeptAcrossARestart) {
    StartWithCash();
    EXPECT_EQ(Labels(), "Numbers: Short | Confirm diamonds: On | Reduced motion: Off");
    EXPECT_EQ(Balance(), "1.5M");
    EXPECT_EQ(panel().confirmButtonImage->sprite, panel().buttonEnableSprite);
    EXPECT_EQ(panel().motionButtonImage->sprite, panel().buttonDisableSprite);

    ASSERT_TRUE(Press(*scene.hud, buttons::kSettings));
    ASSERT_TRUE(Switch(buttons::kNotation));
    // The amounts on screen are written again at once, not at their next change.
    EXPECT_EQ(Balance(), "1.5e6");
    EXPECT_EQ(Stock(), "2.5e3");
    ASSERT_TRUE(Switch(buttons::kConfirmDiamonds));
    ASSERT_TRUE(Switch(buttons::kReducedMotion));
    EXPECT_EQ(Labels(), "Numbers: Scientific | Confirm diamonds: Off | Reduced motion: On");
    EXPECT_EQ(panel().confirmButtonImage->sprite, panel().buttonDisableSprite);
    EXPECT_EQ(panel().motionButtonImage->sprite, panel().buttonEnableSprite);
    // In field order: notation, confirm diamonds, reduced motion, matching the labels Scientific,
    // Off and On.
    const GameSetting chosen{Notation::Scientific, false, true};
    EXPECT_EQ(database().gameSetting, chosen);
    // The longest labels fit beside their switches.
    for (const ScreenCheck::Finding& f : ScreenCheck::Run(*scene.root)) {
        ADD_FAILURE() << ScreenCheck::Describe(f);
    }

    // A change of setting is written out within a second, with no pause of the app needed.
    app.StepSeconds(1.0);
    EXPECT_EQ(Stored(), chosen);
    // So are the sound switches, pressed on their own.
    const SoundSetting sound = database().soundSetting;
    ASSERT_TRUE(Switch(buttons::kMusic));
    ASSERT_TRUE(Switch(buttons::kSound));
    app.StepSeconds(1.0);
    // Must hold before the next line, which dereferences the optional.
    ASSERT_TRUE(StoredRecord());
    EXPECT_EQ(StoredRecord()->soundSetting, (SoundSetting{!sound.sound, !sound.music}));

    // Nothing is saved by hand before the unload, so the new scene can only show what the timed
    // write has stored.
    app.UnloadScene(*scene.scene);
    Start();
    EXPECT_EQ(database().gameSetting, chosen);
    EXPECT_EQ(Labels(), "Numbers: Scientific | Confirm diamonds: Off | Reduced motion: On");
    EXPECT_EQ(Balance(), "1.5e6");

    ASSERT_TRUE(Press(*scene.hud, buttons::kSettings));
    ASSERT_TRUE(Switch(buttons::kNotation));
    EXPECT_EQ(Balance(), "1.5M");
    EXPECT_EQ(Stock(), "2.5K");
}

}  // namespace
}  // namespace game::test
