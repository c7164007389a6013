/*
 * Sends taps through the app and counts which buttons they reach. Overlapping buttons, a picture
 * on a button, a panel with a gate and a button switched off show how a tap picks its target from
 * what is drawn on top and then looks for a button to click. The counters are read after a Step
 * that follows the tap.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TapGate.h"

namespace engine::ui {
namespace {

class PointerTest : public ::testing::Test {
  protected:
    App app;
    Scene& scene = app.CreateScene("s");

    // Adds a button centred on `at`, in the parent's coordinates. The click handler keeps the
    // pointer `clicks`, so the counter must live as long as the button can be clicked.
    Button& MakeButton(Object& parent, const char* name, Vector2 at, Vector2 size, int* clicks) {
        Object& o = parent.CreateChild(name);
        o.transform().localPosition = at;
        o.transform().size = size;
        Button& b = o.AddComponent<Button>();
        b.onClick.Add([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(PointerTest, TapReachesTheTopmostButtonOnly) {
    int below = 0, above = 0;
    MakeButton(scene.root(), "below", {100, 100}, {100, 100}, &below);
    Button& top = MakeButton(scene.root(), "above", {120, 120}, {100, 100}, &above);
    // The lower button spans 50 to 150 on both axes and the upper one 70 to 170, so 130 lies in
    // both, while 60 lies in the lower one alone.
    app.Tap({130, 130});
    app.Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    app.Tap({60, 60});  // only the lower button is there
    app.Step();
    EXPECT_EQ(below, 1);
    top.object().SetActive(false);
    app.Tap({130, 130});
    app.Step();
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 1);
}

TEST_F(PointerTest, ClickReachesAButtonOnAnAncestor) {
    int clicks = 0;
    Button& b = MakeButton(scene.root(), "row", {200, 200}, {200, 50}, &clicks);
    Object& label = b.object().CreateChild("icon");
    label.transform().size = {20, 20};
    // The picture takes the tap but has no button of its own, so the click goes up to the row.
    label.AddComponent<Picture>().raycastTarget = true;
    app.Tap({200, 200});
    app.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, APanelPictureBlocksWhatLiesBelowUntilItsGateIsShut) {
    int clicks = 0, onPanel = 0;
    MakeButton(scene.root(), "floor", {100, 100}, {100, 100}, &clicks);
    Object& panel = scene.CreateObject("panel");
    panel.transform().localPosition = {100, 100};
    panel.transform().size = {400, 400};
    panel.AddComponent<Picture>().raycastTarget = true;
    // An empty position centres the button on the panel, at (100, 100), right over the floor
    // button.
    MakeButton(panel, "onPanel", {}, {50, 50}, &onPanel);
    app.Tap({100, 100});
    app.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(onPanel, 1);
    // Shut, the gate hides the panel and all on it from taps, which fall through to the floor.
    TapGate& gate = panel.AddComponent<TapGate>();
    gate.open = false;
    app.Tap({100, 100});
    app.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(onPanel, 1);
    gate.open = true;
    app.Tap({100, 100});
    app.Step();
    EXPECT_EQ(onPanel, 2);
}

TEST_F(PointerTest, ButtonThatIsNotInteractableIgnoresClicks) {
    int clicks = 0;
    Button& b = MakeButton(scene.root(), "b", {0, 0}, {10, 10}, &clicks);
    b.interactable = false;
    EXPECT_FALSE(b.Click());
    b.interactable = true;
    EXPECT_TRUE(b.Click());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
