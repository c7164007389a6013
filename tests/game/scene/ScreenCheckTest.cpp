#include "game/scene/ScreenCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/boosts/OfflinePopup.h"
#include "game/chain/ChainFixture.h"
#include "game/data/BarrierData.h"
#include "game/data/Database.h"
#include "game/data/DatabaseJson.h"
#include "game/data/Enumerations.h"
#include "game/data/ManagerProfile.h"
#include "game/panels/ManagerPopup.h"
#include "game/panels/SellManagerPopup.h"
#include "game/presentation/Notification.h"
#include "game/presentation/Rating.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/SpriteLooks.h"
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
        UiKit::Image(*root, "paper", {}, {720, 1280}, "", UiKit::kCream);  // dark letters read on it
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

TEST_F(ScreenCheckScreen, FindsSignsAndButtonsUnderAFigureButNotAStationsFurniture) {
    UiKit::Image(*root, "skill", {0, 0}, {64, 64}, "skill_cooking_speed_on");
    UiKit::Button(*root, "boost", {200, 0}, {100, 54}, "button_green", "", [] {});
    UiKit::Button(*root, "desk", {-200, 0}, {116, 146}, "manager_desk", "", [] {});
    UiKit::Image(*root, "stove", {0, 300}, {80, 90}, "stove");
    for (const float x : {0.0f, 200.0f, -200.0f}) {
        UiKit::Node(*root, "cook", {x, 20}, {56, 92}).AddComponent<engine::Skeleton>("cook");
    }
    UiKit::Node(*root, "cook", {0, 300}, {56, 92}).AddComponent<engine::Skeleton>("cook");
    const std::vector<ScreenCheck::Finding> f = Run();
    ASSERT_EQ(f.size(), 2u) << Report(f);
    EXPECT_EQ(f[0].where, "screen/boost");
    EXPECT_EQ(f[0].widget, ScreenCheck::Widget::Button);
    EXPECT_EQ(f[1].where, "screen/skill");
    EXPECT_EQ(f[1].widget, ScreenCheck::Widget::Picture);
    EXPECT_EQ(f[1].kind, ScreenCheck::Kind::CoveredByFigure);
}

TEST_F(ScreenCheckScreen, FindsASignTouchingATextButNotOneThatIsTheTextsOwn) {
    // An upgrade arrow against a time: a finding.
    UiKit::Label(*root, "time", {0, -300}, {100, 40}, "8m45s", 24);
    UiKit::Image(*root, "arrow", {45, -300}, {26, 20}, "level_up");
    // A badge holding its whole text, and a number on a disc of its own over a picture's corner.
    UiKit::Label(UiKit::Image(*root, "item", {0, 0}, {76, 76}, "boost_item_x2").object(), "x", {}, {76, 76},
                 "x2", 20);
    UiKit::Image(*root, "avatar", {0, 300}, {110, 110}, "manager_junior");
    engine::Object& badge = UiKit::Node(*root, "badge", {-50, 250}, {40, 40});
    UiKit::Image(badge, "disc", {}, {40, 40}, "", UiKit::kGold);
    UiKit::Label(badge, "number", {}, {40, 40}, "4", 24);
    const std::vector<ScreenCheck::Finding> f = Run();
    ASSERT_EQ(f.size(), 1u) << Report(f);
    EXPECT_EQ(f[0].kind, ScreenCheck::Kind::TouchesPicture);
    EXPECT_EQ(f[0].where, "screen/time");
    EXPECT_EQ(f[0].by, "screen/arrow");
}

TEST(ScreenCheckContrast, RunsFromOneToTwentyOne) {
    EXPECT_NEAR(ScreenCheck::Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(ScreenCheck::Contrast({0.3f, 0.6f, 0.9f, 1}, {0.3f, 0.6f, 0.9f, 1}), 1.0f, 0.001f);
    EXPECT_FLOAT_EQ(ScreenCheck::Contrast(UiKit::kInk, UiKit::kCream),
                    ScreenCheck::Contrast(UiKit::kCream, UiKit::kInk));
}

// One text over one backdrop: whether the pass finds it too faint.
TEST(ScreenCheckContrast, FindsTextsTooFaintForWhatIsBehindThem) {
    constexpr engine::Color kLightGreen{0.45f, 0.8f, 0.35f, 1.0f};
    constexpr engine::Color kDarkGreen{0.1f, 0.42f, 0.1f, 1.0f};
    struct Case {
        const char* name;
        const char* sprite;  // the backdrop's art; empty: a plain rectangle of `back`
        engine::Color back;  // the backdrop's tint or colour
        bool shade;          // a half-dark shade laid over the backdrop
        engine::Color ink;
        const engine::Color* rim;  // an outline's colour, if any
        bool faint;
    };
    const Case cases[] = {
        {"dark letters on paper", "", UiKit::kCream, false, UiKit::kInk, nullptr, false},
        {"white on a green button", "button_green", UiKit::kWhite, false, UiKit::kWhite, nullptr, true},
        {"white in a dark rim on a green button", "button_green", UiKit::kWhite, false, UiKit::kWhite,
         &UiKit::kInk, false},
        {"white on the wooden bar", "hud_bar", UiKit::kWhite, false, UiKit::kWhite, nullptr, false},
        {"a rim of the letters' own colour makes them no clearer", "panel", UiKit::kWhite, false, kLightGreen,
         &kLightGreen, true},
        {"dark green on the panel", "panel", UiKit::kWhite, false, kDarkGreen, &kDarkGreen, false},
        {"a grey tint darkens the art", "panel", {0.3f, 0.3f, 0.3f, 1.0f}, false, UiKit::kInk, nullptr, true},
        {"dark letters under a shade", "", UiKit::kCream, true, UiKit::kInk, nullptr, true},
        {"white under a shade", "", UiKit::kCream, true, UiKit::kWhite, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::App app{1};
        engine::Scene& s = app.CreateScene("check");
        app.SetActiveScene(s);
        engine::Object& root = UiKit::Node(s.root(), "screen", {360, 640}, {720, 1280});
        UiKit::Image(root, "back", {}, {400, 200}, c.sprite, c.back);
        if (c.shade) {
            UiKit::Image(root, "shade", {}, {400, 200}, "", UiKit::kShade);
        }
        engine::ui::Text& text = UiKit::Label(root, "text", {}, {300, 60}, "Music: On", 28, c.ink);
        if (c.rim != nullptr) {
            UiKit::Rimmed(text);
            text.object().GetComponent<engine::ui::Outline>()->effectColor = *c.rim;
        }
        const std::vector<ScreenCheck::Finding> f = ScreenCheck::Run(root);
        const bool faint = std::any_of(f.begin(), f.end(), [](const ScreenCheck::Finding& x) {
            return x.kind == ScreenCheck::Kind::LowContrast;
        });
        EXPECT_EQ(faint, c.faint) << Report(f);
    }
}

// Every picture of the art has its look in the table the pass reads (figures' frames aside).
TEST(ScreenCheckArt, EveryPictureHasALook) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(STOCKPOT_ASSETS_DIR) / "art")) {
        const std::string name = entry.path().stem().string();
        const bool frame = entry.path().extension() == ".svg" && !name.empty() &&
                           std::isdigit(static_cast<unsigned char>(name.back())) != 0 &&
                           name.find('_') != std::string::npos;
        if (entry.path().extension() != ".svg" || frame) {
            continue;
        }
        const bool known = std::any_of(std::begin(sprites::kLooks), std::end(sprites::kLooks),
                                       [&](const sprites::Look& l) { return l.sprite == name; });
        EXPECT_TRUE(known) << name;
    }
}

// The real game scene, checked frame after frame while the chain works, and with each panel open.
class ScreenCheckGame : public test::ChainScene {
  protected:
    // The text of one of the bot's saves kept beside this test.
    static std::string SaveText(const std::string& name) {
        const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "saves" / name;
        std::ifstream in(file);
        EXPECT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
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

// Saves of the balance bot's play (stockpot-sim play --seed 1), after half an hour, two hours, six
// hours, three days, a week and a month (--hours 720), and after three days of play and three
// days away (--hours 1 --away 259200 over the three days' save): amounts run from thousands to
// past "ad", and the free diamonds' series is used up for the day.
class ScreenCheckSaves : public ScreenCheckGame, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenCheckSaves, ShowNothingCoveredOrCutWhilePlayedAndInEveryPanel) {
    shell::PlayerPrefsHelper::SetString(config.general.dataName, SaveText(GetParam()));
    Start();
    ASSERT_GE(database().played().kitchen.size(), 3u);  // the save was read, not a fresh game
    EXPECT_EQ(CheckWhilePlaying(20.0), "");
    EXPECT_EQ(CheckEveryPanel(), "");
}

// The boxes that open of themselves, not from a button of the main screen, over a late save:
// a question, a toast, the rating prompt, the offline earnings and the sale of a manager.
TEST_F(ScreenCheckGame, TheBoxesThatOpenOfThemselvesShowNothingCoveredOrCut) {
    shell::PlayerPrefsHelper::SetString(config.general.dataName, SaveText("six_hours.json"));
    Start();
    const ManagerProfile* seated = nullptr;
    for (const ManagerProfile& p : database().played().profile) {
        seated = p.assign ? &p : seated;
    }
    ASSERT_NE(seated, nullptr);
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    } boxes[] = {
        {"question", [&] { scene.notification->Confirm([] {}, "Spend 120 diamonds to finish now?"); },
         [&] { scene.notification->Cancel(); }},
        {"toast", [&] { scene.notification->Warning("Not enough diamonds"); }, [] {}},
        {"rating", [&] { scene.rating->Show(true); }, [&] { scene.rating->Show(false); }},
        {"offline earnings",
         [&] {
             scene.offlinePopup->awaySeconds = 7200;
             scene.offlinePopup->Show();
         },
         [&] { scene.offlinePopup->Close(1); }},
        {"sale",
         [&] {
             scene.managerPopup->sellManager->Show(
                 *seated, [] {}, [] {});
         },
         [&] { scene.managerPopup->sellManager->Cancel(); }},
    };
    std::string out;
    for (const auto& box : boxes) {
        box.open();
        app.Step();
        for (const ScreenCheck::Finding& f : ScreenCheck::Run(*scene.root)) {
            out += std::string(box.name) + ": " + ScreenCheck::Describe(f) + "\n";
        }
        box.close();
        app.Step();
    }
    EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(BotPlay, ScreenCheckSaves,
                         ::testing::Values("half_hour.json", "two_hours.json", "six_hours.json",
                                           "three_days.json", "three_days_away.json", "a_week.json",
                                           "a_month.json"));

// Amounts in scientific notation fit the boxes the short ones fit, over the same saves (the
// six-hour one's amounts run past a billion billion).
class ScreenCheckScientific : public ScreenCheckSaves {};

TEST_P(ScreenCheckScientific, ShowsNothingCoveredOrCutWhilePlayedAndInEveryPanel) {
    DatabaseJson::ReadResult read = DatabaseJson::Read(SaveText(GetParam()), config, clock.NowText());
    ASSERT_TRUE(read.database) << read.error;
    read.database->gameSetting.notation = Notation::Scientific;
    Save(*read.database);
    Start();
    ASSERT_NE(scene.gameManager->mainScreenCash->text().find('e'), std::string::npos);
    EXPECT_EQ(CheckWhilePlaying(20.0), "");
    EXPECT_EQ(CheckEveryPanel(), "");
}

INSTANTIATE_TEST_SUITE_P(BotPlay, ScreenCheckScientific,
                         ::testing::Values("half_hour.json", "six_hours.json", "three_days.json",
                                           "three_days_away.json", "a_week.json", "a_month.json"));

// Every tutorial hint at its step, on what it stands on (the new-floor slot, the floor, the
// shaft's side, the restaurant, the manager's desk with and without the cash for the hire, the
// manager panel): each reads, fits and stands clear.
TEST_F(ScreenCheckGame, EveryTutorialHintReadsWhereItStands) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> done;
        double cash;
        bool openPanel;
    };
    const std::vector<Case> cases = {
        {"open the first floor", {}, 100.0, false},
        {"tap the floor", {1}, 0.0, false},
        {"tap the elevator", {1, 2}, 0.0, false},
        {"tap the restaurant", {1, 2, 3}, 0.0, false},
        {"the manager, short of cash", {1, 2, 3, 4}, 90.0, false},
        {"the manager", {1, 2, 3, 4}, 900.0, false},
        {"the hire, short of cash", {1, 2, 3, 4, 5}, 90.0, true},
        {"the hire", {1, 2, 3, 4, 5}, 900.0, true},
    };
    for (const Case& c : cases) {
        Database d = WithFloors(c.done.empty() ? 0 : 1);
        d.cash = c.cash;
        d.tutorialCompleted = c.done;
        Save(d);
        Start();
        if (c.openPanel) {
            ASSERT_TRUE(Press(floor(0).object(), buttons::kManager)) << c.name;
            app.Step();
        }
        // The hint of the step is up.
        bool hint = false;
        std::vector<const engine::Object*> stack{scene.root};
        while (!stack.empty()) {
            const engine::Object* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) {
                continue;
            }
            hint = hint || o->name().starts_with("tutorial_");
            for (std::size_t i = 0; i < o->ChildCount(); ++i) {
                stack.push_back(&o->Child(i));
            }
        }
        EXPECT_TRUE(hint) << c.name;
        std::string found;
        for (const ScreenCheck::Finding& f : ScreenCheck::Run(*scene.root)) {
            found += ScreenCheck::Describe(f) + "\n";
        }
        EXPECT_EQ(found, "") << c.name;
        app.UnloadScene(*scene.scene);
    }
}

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

// The barrier under the last floor in each of its states, scrolled into view: locked, its works
// running, and opened ("The way is clear!" takes two lines).
TEST_F(ScreenCheckGame, TheBarrierShowsNothingCoveredOrCutInEachOfItsStates) {
    std::string out;
    for (const BarrierState state : {BarrierState::Locked, BarrierState::Process, BarrierState::Unlocked}) {
        Database d = WithFloors(config.kitchen.barrierStep);
        d.tutorialCompleted = {1, 2, 3, 4, 5, 6};
        d.played().barrier.state = state;
        d.played().barrier.unlockRemaining = state == BarrierState::Process ? 1000 : 0;
        Save(d);
        Start();
        scene.scroll->ScrollTo(scene.scroll->MaxOffset());
        app.Step();
        for (const ScreenCheck::Finding& f : ScreenCheck::Run(*scene.root)) {
            out += std::to_string(static_cast<int>(state)) + ": " + ScreenCheck::Describe(f) + "\n";
        }
        app.SendQuit();
        app.UnloadScene(*scene.scene);
    }
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace game
