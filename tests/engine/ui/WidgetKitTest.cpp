/*
 * Taps a switch built by the widget kit and checks that the bound bool, the knob's picture and the
 * subscribers stay in step. The bool belongs to the screen, which may also write it directly, so a
 * flip has to start from its current value.
 */
#include "engine/ui/WidgetKit.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/App.h"

namespace engine::ui {
namespace {

// A compile-time constant because it is passed to WidgetKit as a template argument.
constexpr KitLook kLook{
    .ink = {0.1f, 0.1f, 0.1f, 1.0f},
    .paper = {1.0f, 1.0f, 1.0f, 1.0f},
    .buttonLabel = {1.0f, 1.0f, 1.0f, 1.0f},
    .buttonFontSize = 20.0f,
    .rimButtonLabels = false,
    .rim = {},
    .shade = {},
    .inputBack = {},
    .inputCornerRadius = 0.0f,
    .inputMaxLength = 0,
    .switchOn = "on",
    .switchOff = "off",
    .switchFontSize = 20.0f,
    .wall = "wall",
    .wallTile = {10.0f, 10.0f},
};
using Kit = WidgetKit<kLook>;

TEST(WidgetKitTest, ASwitchFollowsItsTapsTellsItsSubscribersAndStartsFromWhatTheScreenSet) {
    App app;
    Object& root = app.CreateScene("s").CreateObject("root");
    root.transform().localPosition = {300, 300};
    bool agreed = false;
    // The row is tied to the variable `agreed` itself: taps change it here, and the toggle sees
    // what the test writes to it, so it must outlive the row's use.
    Kit::Toggle(root, "agree", {}, "I agree", agreed);
    Toggle& toggle = *root.Find("agree")->GetComponent<Toggle>();
    const Picture& knob = *root.Find("agree/switch")->GetComponent<Picture>();
    std::vector<bool> told;
    // The subscription is kept because Remove needs it later.
    const Subscription watch = toggle.OnValueChanged.Add([&](bool on) { told.push_back(on); });
    // The switch sits at the row's left end, the label beside it: a tap on either flips it.
    const Vector2 onSwitch = knob.transform().Position();
    const Vector2 onLabel = root.Find("agree/label")->transform().Position();

    app.Tap(onSwitch);
    app.Step();
    EXPECT_TRUE(agreed);
    EXPECT_EQ(knob.sprite, "on");
    app.Tap(onLabel);
    app.Step();
    EXPECT_FALSE(agreed);
    EXPECT_EQ(knob.sprite, "off");
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    // The screen set the value itself: the next tap turns it off, not on again.
    agreed = true;
    EXPECT_TRUE(toggle.OnValueChanged.Remove(watch));
    app.Tap(onSwitch);
    app.Step();
    EXPECT_FALSE(agreed);
    // The third flip came after the subscription was removed, so the list still holds the first
    // two values.
    EXPECT_EQ(told.size(), 2U);

    toggle.interactable = false;
    // Flip reports whether it took effect; a toggle that is not interactable refuses and leaves
    // the bound value alone.
    EXPECT_FALSE(toggle.Flip());
    EXPECT_FALSE(agreed);
}

}  // namespace
}  // namespace engine::ui
