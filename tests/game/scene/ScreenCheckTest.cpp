#include "game/scene/ScreenCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/chain/ChainFixture.h"
#include "game/data/Database.h"
#include "game/data/DatabaseJson.h"
#include "game/data/Enumerations.h"
#include "game/data/ManagerProfile.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/UiKit.h"
#include "store/PlayerPrefsHelper.h"

namespace game {
namespace {

std::string Report(const std::vector<ScreenCheck::Finding>& findings) {
    std::string out;
    for (const ScreenCheck::Finding& f : findings) {
        out += ScreenCheck::Describe(f) + "\n";
    }
    return out;
}

TEST(ScreenCheckMeasure, WrapsAtSpacesAndKeepsTheWidestWord) {
    struct Case {
        const char* text;
        float wrap;
        int lines;
    };
    const Case cases[] = {
        {"Boost", 0.0f, 1},
        {"one two three four five six", 0.0f, 1},
        {"one two three four five six", 120.0f, 3},
        {"first\nsecond", 0.0f, 2},
        {"Restaurant", 40.0f, 1},  // a word never breaks, it only overflows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ScreenCheck::Extent e = ScreenCheck::Measure(c.text, 20.0f, false, c.wrap);
        EXPECT_NEAR(e.size.y / (20.0f * 1.17f), static_cast<float>(c.lines), 0.01f);
        if (c.wrap > 0.0f) {
            EXPECT_TRUE(e.size.x <= c.wrap || e.widestWord > c.wrap);
        }
    }
    // Bold runs wider than regular.
    EXPECT_GT(ScreenCheck::Measure("Hire", 20.0f, true, 0).size.x,
              ScreenCheck::Measure("Hire", 20.0f, false, 0).size.x);
}

// A small hand-made screen, to show each kind of finding and what the pass leaves alone.
class ScreenCheckScreen : public ::testing::Test {
  protected:
    ScreenCheckScreen() {
        engine::Scene& s = app.CreateScene("check");
        app.SetActiveScene(s);
        root = &UiKit::Node(s.root(), "screen", {360, 640}, {720, 1280});
    }
    std::vector<ScreenCheck::Finding> Run() const { return ScreenCheck::Run(*root); }

    engine::App app{1};
    engine::Object* root = nullptr;
};

TEST_F(ScreenCheckScreen, AButtonsOwnLabelAndTextsApartAreClear) {
    UiKit::Button(*root, "ok", {0, 0}, {200, 60}, "", "OK", [] {});
    UiKit::Label(*root, "a", {0, -200}, {300, 40}, "Cash", 24);
    UiKit::Label(*root, "b", {0, -100}, {300, 40}, "Speed", 24);
    EXPECT_EQ(Report(Run()), "");
}

TEST_F(ScreenCheckScreen, FindsATextCoveredByAnotherTextAButtonOrAFigure) {
    UiKit::Label(*root, "under", {0, 0}, {300, 40}, "8m45s", 24);
    UiKit::Label(*root, "over", {10, 0}, {300, 40}, "+120", 24);
    UiKit::Button(*root, "boost", {0, 0}, {100, 40}, "", "", [] {});
    UiKit::Node(*root, "cook", {0, 0}, {60, 100}).AddComponent<engine::Skeleton>("cook");
    const std::vector<ScreenCheck::Finding> f = Run();
    std::vector<ScreenCheck::Kind> kinds;
    for (const ScreenCheck::Finding& x : f) {
        if (x.where == "screen/under") {
            kinds.push_back(x.kind);
        }
    }
    EXPECT_EQ(kinds, (std::vector<ScreenCheck::Kind>{ScreenCheck::Kind::CoveredByFigure,
                                                     ScreenCheck::Kind::CoveredByText,
                                                     ScreenCheck::Kind::CoveredByButton}))
        << Report(f);
}

TEST_F(ScreenCheckScreen, FindsATextThatDoesNotFitAndIgnoresWhatAPanelHides) {
    UiKit::Label(*root, "sign", {0, 300}, {60, 30}, "Restaurant", 24);
    UiKit::Label(*root, "long", {0, 400}, {200, 30}, "a sentence that needs three lines here", 24);
    // Behind a panel, a covered text is no one's trouble.
    UiKit::Label(*root, "behind", {0, 0}, {300, 40}, "8m45s", 24);
    UiKit::Label(*root, "behind2", {10, 0}, {300, 40}, "+120", 24);
    UiKit::Panel(*root, "panel", {0, 0}, {600, 400}, "");
    const std::vector<ScreenCheck::Finding> f = Run();
    ASSERT_EQ(f.size(), 2u) << Report(f);
    EXPECT_EQ(f[0].where, "screen/sign");
    EXPECT_EQ(f[1].where, "screen/long");
    EXPECT_EQ(f[0].kind, ScreenCheck::Kind::DoesNotFit);
}

// The real game scene, checked frame after frame while the chain works, and with each panel open.
class ScreenCheckGame : public test::ChainScene {
  protected:
    // Runs `seconds` of play and checks every tenth frame; returns what was found, each once.
    std::string CheckWhilePlaying(double seconds) {
        std::vector<std::string> seen;
        std::string out;
        const int frames = static_cast<int>(seconds * app.TargetFrameRate());
        for (int i = 0; i < frames; ++i) {
            app.Step();
            if (i % 10 != 0) {
                continue;
            }
            for (const ScreenCheck::Finding& f : ScreenCheck::Run(*scene.root)) {
                const std::string line = ScreenCheck::Describe(f);
                // A figure is named by its row, so one walking figure is reported once.
                const std::string key = f.where + "|" + std::to_string(static_cast<int>(f.kind));
                if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
                    seen.push_back(key);
                    out += line + "\n";
                }
            }
        }
        return out;
    }
    // A late game: many floors at high levels, a manager on every station, cash to spend.
    void StartLate() {
        Database d = WithFloors(8);
        for (std::size_t i = 0; i < d.played().kitchen.size(); ++i) {
            d.played().kitchen[i].level = 40 + static_cast<int>(i) * 5;
        }
        d.played().elevator.level = 60;
        d.played().restaurant.level = 60;
        // The barrier at five floors was opened on the way: the next one stands at ten.
        d.played().barrier.nextBarrierFloor = 2 * config.kitchen.barrierStep;
        d.cash = 5.0e9;
        auto seat = [&](Location where, int floor, ManagerSkill skill) {
            ManagerProfile p;
            p.assign = true;
            p.location = where;
            p.kitchenFloor = floor;
            p.experience = Experience::Senior;
            p.skill = skill;
            p.lastActive = clock.NowText();
            d.played().profile.push_back(p);
        };
        seat(Location::Elevator, 0, ManagerSkill::LoadExpansion);
        seat(Location::Restaurant, 0, ManagerSkill::LoadExpansion);
        for (int i = 0; i < 8; ++i) {
            seat(Location::Kitchen, i, ManagerSkill::CookingSpeed);
        }
        d.tutorialCompleted = {1, 2, 3, 4, 5, 6};  // a late player has long finished the tutorial
        Save(d);
        Start();
    }
    // Half an hour in: two floors at low levels, no manager yet, the tutorial at its manager step.
    void StartMid() {
        Database d = WithFloors(2);
        d.played().kitchen[0].level = 12;
        d.played().kitchen[1].level = 4;
        d.cash = 2.0e4;
        d.tutorialCompleted = {1, 2, 3, 4};
        Save(d);
        Start();
        for (int i = 0; i < 3; ++i) {
            Press(*scene.world, buttons::kTap);
            Press(scene.elevator->object(), buttons::kTap);
            Press(scene.restaurant->object(), buttons::kTap);
            app.Step();
        }
    }
    // Opens what `name` under `under` opens, checks the screen and closes every panel again.
    std::string CheckPanel(engine::Object& under, std::string_view name) {
        if (!Press(under, name)) {
            return std::string("could not open ") + std::string(name) + "\n";
        }
        app.Step();
        std::string out;
        for (const ScreenCheck::Finding& f : ScreenCheck::Run(*scene.root)) {
            out += std::string(name) + ": " + ScreenCheck::Describe(f) + "\n";
        }
        for (int i = 0; i < 3; ++i) {
            engine::Object* close = nullptr;
            std::vector<engine::Object*> stack{scene.overlay};
            while (!stack.empty() && close == nullptr) {
                engine::Object* o = stack.back();
                stack.pop_back();
                if (!o->activeInHierarchy()) {
                    continue;
                }
                if (o->name() == buttons::kClose && o->GetComponent<engine::ui::Button>() != nullptr) {
                    close = o;
                    break;
                }
                for (std::size_t c = 0; c < o->ChildCount(); ++c) {
                    stack.push_back(&o->Child(c));
                }
            }
            if (close == nullptr) {
                break;
            }
            close->GetComponent<engine::ui::Button>()->Click();
            app.Step();
        }
        return out;
    }
    std::string CheckEveryPanel() {
        std::string out;
        out += CheckPanel(*scene.world, buttons::kLevel);
        out += CheckPanel(*scene.world, buttons::kManager);
        out += CheckPanel(scene.elevator->object(), buttons::kLevel);
        out += CheckPanel(scene.elevator->object(), buttons::kManager);
        out += CheckPanel(scene.restaurant->object(), buttons::kLevel);
        out += CheckPanel(scene.restaurant->object(), buttons::kManager);
        out += CheckPanel(*scene.hud, buttons::kSettings);
        out += CheckPanel(*scene.hud, buttons::kBoost);
        out += CheckPanel(*scene.hud, buttons::kShop);
        out += CheckPanel(*scene.hud, buttons::kInventory);
        out += CheckPanel(*scene.hud, buttons::kOverview);
        return out;
    }
};

TEST_F(ScreenCheckGame, AFreshGameShowsNothingCoveredOrCutWhilePlayedAndInEveryPanel) {
    Start();
    for (int i = 0; i < 6; ++i) {
        Press(*scene.world, buttons::kTap);
        app.Step();
    }
    EXPECT_EQ(CheckWhilePlaying(20.0), "");
    EXPECT_EQ(CheckEveryPanel(), "");
}

// Saves of the balance bot's play (stockpot-sim play --seed 1), after half an hour and six hours.
class ScreenCheckSaves : public ScreenCheckGame, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenCheckSaves, ShowNothingCoveredOrCutWhilePlayedAndInEveryPanel) {
    const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "saves" / GetParam();
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    shell::PlayerPrefsHelper::SetString(config.general.dataName, text.str());
    Start();
    ASSERT_GE(database().played().kitchen.size(), 3u);  // the save was read, not a fresh game
    EXPECT_EQ(CheckWhilePlaying(20.0), "");
    EXPECT_EQ(CheckEveryPanel(), "");
}

INSTANTIATE_TEST_SUITE_P(BotPlay, ScreenCheckSaves, ::testing::Values("half_hour.json", "six_hours.json"));

// Amounts in scientific notation fit the boxes the short ones fit, over the same saves (the
// six-hour one's amounts run past a billion billion).
class ScreenCheckScientific : public ScreenCheckSaves {};

TEST_P(ScreenCheckScientific, ShowsNothingCoveredOrCutWhilePlayedAndInEveryPanel) {
    const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "saves" / GetParam();
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    DatabaseJson::ReadResult read = DatabaseJson::Read(text.str(), config, clock.NowText());
    ASSERT_TRUE(read.database) << read.error;
    read.database->gameSetting.notation = Notation::Scientific;
    Save(*read.database);
    Start();
    ASSERT_NE(scene.gameManager->mainScreenCash->text.find('e'), std::string::npos);
    EXPECT_EQ(CheckWhilePlaying(20.0), "");
    EXPECT_EQ(CheckEveryPanel(), "");
}

INSTANTIATE_TEST_SUITE_P(BotPlay, ScreenCheckScientific,
                         ::testing::Values("half_hour.json", "six_hours.json"));

TEST_F(ScreenCheckGame, AGameAtTheManagerStepShowsNothingCoveredOrCutWhilePlayedAndInEveryPanel) {
    StartMid();
    EXPECT_EQ(CheckWhilePlaying(20.0), "");
    EXPECT_EQ(CheckEveryPanel(), "");
}

TEST_F(ScreenCheckGame, ALateGameShowsNothingCoveredOrCutWhilePlayedAndInEveryPanel) {
    StartLate();
    EXPECT_EQ(CheckWhilePlaying(30.0), "");
    EXPECT_EQ(CheckEveryPanel(), "");
}

}  // namespace
}  // namespace game
