// The UI manager and its pop-up screens headless: growing in and shrinking out on the frame
// clock, where taps go meanwhile, and closing and destroying screens from anywhere.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UIBase_Size.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UICommonTips.h"

namespace shell::test {
namespace {

// The middle of the screen, in scene coordinates.
constexpr engine::Vector2 kCentre{ui::kScreenWidth / 2, ui::kScreenHeight / 2};

// A full-screen button on the bottom layer, to see which taps get past a pop-up.
class Backdrop : public UIBase {
  public:
    std::string UIPath() const override { return "Test/Backdrop"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Ground; }
    void BuildView(engine::Object& view) override {
        ShellKit::Button(view, "back", {}, {ui::kScreenWidth, ui::kScreenHeight}, "", "", [this] { ++taps; });
    }
    int taps = 0;
};

// A pop-up with a backdrop, a panel and a button in the middle whose press runs `onOk`.
class Popup : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Test/Popup"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Top; }
    void BuildView(engine::Object& view) override {
        ShellKit::Shade(view);
        engine::Object& panel = ShellKit::Panel(view, "panel", {}, {500, 400}, "").object();
        ShellKit::Button(panel, "ok", {}, {200, 100}, "", "OK", [this] {
            if (onOk) {
                onOk(*this);
            }
            ++presses;  // after onOk, which may have closed or destroyed this screen
        });
    }
    void OnClose() override { ++closes; }
    void OnDestroy() override { ++destroys; }

    std::function<void(Popup&)> onOk;
    int presses = 0;
    int closes = 0;
    int destroys = 0;
};

class UIMgrTest : public ::testing::Test {
  protected:
    UIMgrTest() { backdrop().Open(); }

    Backdrop& backdrop() { return UIMgr::instance().GetUI<Backdrop>(); }
    Popup& popup() { return UIMgr::instance().GetUI<Popup>(); }
    float RootScale() { return popup().root->transform().localScale.x; }
    float ShadeAlpha() { return popup().bgImg->color.a; }
    // Steps whole frames for at least `seconds`.
    void StepFor(double seconds) { app.StepFrames(static_cast<int>(seconds * app.TargetFrameRate()) + 1); }
    void TapCentre() {
        app.Tap(kCentre);
        app.Step();
    }

    engine::App app;
};

TEST(Ease, EveryCurveRunsFromNothingToAllAndOnlyOutBackOvershoots) {
    for (const EaseType type : {EaseType::Linear, EaseType::OutQuad, EaseType::OutBack}) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_FLOAT_EQ(Ease(type, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Ease(type, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(Ease(type, 2.0f), 1.0f);  // held to the ends outside them
        EXPECT_FLOAT_EQ(Ease(type, -1.0f), 0.0f);
        EXPECT_GT(Ease(type, 0.5f), 0.0f);
        EXPECT_EQ(Ease(type, 0.8f) > 1.0f, type == EaseType::OutBack);
    }
}

TEST_F(UIMgrTest, APopupGrowsInAndShrinksOutQuickly) {
    Popup& p = popup();
    p.Open();
    // The first frame drawn shows it small over a clear backdrop, already open.
    EXPECT_TRUE(p.IsShow());
    EXPECT_FLOAT_EQ(RootScale(), UIBase_Size::kStartScale);
    EXPECT_FLOAT_EQ(ShadeAlpha(), 0.0f);
    StepFor(UIBase_Size::kOpenSeconds / 2);
    EXPECT_GT(RootScale(), UIBase_Size::kStartScale);
    EXPECT_GT(ShadeAlpha(), 0.0f);
    StepFor(UIBase_Size::kOpenSeconds / 2);
    EXPECT_FLOAT_EQ(RootScale(), 1.0f);
    EXPECT_FLOAT_EQ(ShadeAlpha(), ui::kShade.a);

    p.Close();
    // Closed at once for everyone else; only the picture lingers while it shrinks.
    EXPECT_FALSE(p.IsShow());
    EXPECT_FALSE(UIMgr::instance().IsOpen<Popup>());
    EXPECT_EQ(p.closes, 1);
    EXPECT_TRUE(p.IsClosing());
    EXPECT_TRUE(p.view()->activeSelf());
    StepFor(UIBase_Size::kCloseSeconds);
    EXPECT_FALSE(p.IsClosing());
    EXPECT_FALSE(p.view()->activeSelf());
    EXPECT_FLOAT_EQ(ShadeAlpha(), 0.0f);
    p.Close();  // closing a closed screen does nothing more
    EXPECT_EQ(p.closes, 1);

    // Opened again, it grows from small once more, its backdrop back to its own shade.
    p.Open();
    EXPECT_FLOAT_EQ(RootScale(), UIBase_Size::kStartScale);
    StepFor(UIBase_Size::kOpenSeconds);
    EXPECT_FLOAT_EQ(ShadeAlpha(), ui::kShade.a);
}

TEST_F(UIMgrTest, TheTipShowsItsMessageAndStretchesInHeightOnly) {
    UICommonTips& tip = UIMgr::instance().GetUI<UICommonTips>();
    tip.Open("Saved.");
    EXPECT_EQ(tip.text->text(), "Saved.");
    const engine::Vector2 start = tip.root->transform().localScale;
    EXPECT_FLOAT_EQ(start.x, 1.0f);
    EXPECT_LT(start.y, 1.0f);
    StepFor(UIBase_Size::kOpenSeconds);
    EXPECT_EQ(tip.root->transform().localScale, (engine::Vector2{1.0f, 1.0f}));
    TapCentre();  // the text, not the button: the tip stays
    EXPECT_TRUE(tip.IsShow());
}

TEST_F(UIMgrTest, TapsGoPastAShrinkingPopupAndReachItAgainOnceReopened) {
    Popup& p = popup();
    p.Open();
    StepFor(UIBase_Size::kOpenSeconds);
    TapCentre();
    EXPECT_EQ(p.presses, 1);
    EXPECT_EQ(backdrop().taps, 0);  // the pop-up's backdrop keeps taps from what lies below

    p.Close();
    TapCentre();
    EXPECT_TRUE(p.IsClosing());
    EXPECT_EQ(p.presses, 1);
    EXPECT_EQ(backdrop().taps, 1);

    // Opened again halfway out: it grows back from where it was and takes taps at once, and
    // the interrupted shrink hides nothing later.
    p.Open();
    const float reached = RootScale();
    EXPECT_GT(reached, UIBase_Size::kStartScale);
    TapCentre();
    EXPECT_EQ(p.presses, 2);
    StepFor(UIBase_Size::kOpenSeconds + UIBase_Size::kCloseSeconds);
    EXPECT_TRUE(p.IsShow());
    EXPECT_TRUE(p.view()->activeSelf());
    EXPECT_FLOAT_EQ(RootScale(), 1.0f);
    EXPECT_FLOAT_EQ(ShadeAlpha(), ui::kShade.a);
}

TEST_F(UIMgrTest, CloseKeepsAScreenAndDestroyForgetsItAndNeitherMakesOne) {
    UIMgr& mgr = UIMgr::instance();
    mgr.CloseUI<Popup>();
    mgr.DestroyUI<Popup>();
    EXPECT_EQ(mgr.Made<Popup>(), nullptr);  // neither made the screen it was asked about

    Popup& p = popup();
    mgr.CloseUI<Popup>();  // made but never opened
    mgr.DestroyUI<Popup>();
    EXPECT_EQ(p.closes, 0);
    EXPECT_EQ(p.destroys, 0);
    EXPECT_EQ(mgr.Made<Popup>(), nullptr);

    Popup& kept = popup();
    kept.Open();
    engine::Object* view = kept.view();
    mgr.CloseUI<Popup>();
    StepFor(UIBase_Size::kCloseSeconds);
    EXPECT_EQ(mgr.Made<Popup>(), &kept);
    EXPECT_EQ(kept.view(), view);
    EXPECT_FALSE(view->activeSelf());
    kept.Open();
    EXPECT_EQ(kept.view(), view);  // the same view, shown again

    mgr.DestroyUI<Popup>();
    EXPECT_EQ(kept.destroys, 1);
    EXPECT_EQ(mgr.Made<Popup>(), nullptr);
    app.Step();
    Popup& fresh = popup();
    fresh.Open();
    EXPECT_TRUE(fresh.IsShow());
    EXPECT_EQ(fresh.presses, 0);
    StepFor(UIBase_Size::kOpenSeconds);
    TapCentre();
    EXPECT_EQ(fresh.presses, 1);
}

TEST_F(UIMgrTest, AScreenClosesOrDestroysItselfFromItsOwnButtonAndFromItsOwnWait) {
    struct Case {
        const char* what;
        bool destroy;
        bool fromWait;
    };
    const Case cases[] = {
        {"close from the button", false, false},
        {"destroy from the button", true, false},
        {"close from a wait", false, true},
        {"destroy from a wait", true, true},
    };
    UIMgr& mgr = UIMgr::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Popup& p = popup();
        const auto end = [destroy = c.destroy](Popup& self) {
            if (destroy) {
                UIMgr::instance().DestroyUI(self);
            } else {
                UIMgr::instance().CloseUI(self);
            }
        };
        if (c.fromWait) {
            p.onOk = [end](Popup& self) { self.Wait(0.0, [end, &self] { end(self); }); };
        } else {
            p.onOk = end;
        }
        p.Open();
        StepFor(UIBase_Size::kOpenSeconds);
        TapCentre();  // the handler goes on after the end: the sanitizer sees any use after free
        StepFor(UIBase_Size::kCloseSeconds);
        EXPECT_FALSE(mgr.IsOpen<Popup>());
        EXPECT_EQ(mgr.Made<Popup>() != nullptr, !c.destroy);
        mgr.DestroyUI<Popup>();
        app.Step();
    }
}

}  // namespace
}  // namespace shell::test
