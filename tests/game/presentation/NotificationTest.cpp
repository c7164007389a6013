/*
 * Checks the confirm box, the warning toast and the single shared notice object. Confirm stores an
 * answer and shows the box; yes runs that answer once, no drops it, and a later question replaces
 * an earlier one. The toast's tests step time as fractions of its clip length, so they hold if the
 * clip is retimed.
 */
#include "game/presentation/Notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/Text.h"
#include "game/presentation/PresentationFixture.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/scene/ButtonNames.h"

namespace game {
namespace {

class NotificationTest : public test::PresentationScene {
  protected:
    Notification& notice() { return *parts.notification; }
    engine::Object& box() { return *notice().confirmPopup; }
    // Labels of the answers that ran, in order, so a test sees both which one ran and how often.
    std::vector<std::string> ran;
};

TEST_F(NotificationTest, ConfirmAsksAndYesRunsOnlyTheLatestQuestion) {
    notice().Confirm([this] { ran.push_back("first"); }, "Buy A?");
    notice().Confirm([this] { ran.push_back("second"); }, "Buy B?");
    EXPECT_TRUE(box().activeInHierarchy());
    EXPECT_EQ(notice().confirm->text(), "Buy B?");
    EXPECT_EQ(parts.soundManager->soundSource->played().back().clip, sounds::kNotice);

    Press(box(), buttons::kYes);
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(box().activeSelf());

    // Nothing is pending any more: a second yes only hides the box.
    notice().Apply();
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(NotificationTest, NoForgetsTheQuestion) {
    notice().Confirm([this] { ran.push_back("buy"); }, "Buy?");
    Press(box(), buttons::kNo);
    EXPECT_FALSE(box().activeSelf());
    // Calls the yes path directly, with the box already hidden: an answer kept after no would run
    // here.
    notice().Apply();
    EXPECT_TRUE(ran.empty());
}

TEST_F(NotificationTest, AnAnswerThatAsksAgainLeavesTheNewQuestionOpen) {
    notice().Confirm(
        [this] {
            ran.push_back("first");
            // Asked while the first yes is still being handled. Hiding the box or clearing the
            // stored answer after the callback returns would wipe out this new question.
            notice().Confirm([this] { ran.push_back("second"); }, "Really?");
        },
        "Sure?");
    Press(box(), buttons::kYes);
    EXPECT_TRUE(box().activeSelf());
    EXPECT_EQ(notice().confirm->text(), "Really?");
    Press(box(), buttons::kYes);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(box().activeSelf());
}

TEST_F(NotificationTest, WarningWhileShownRestartsTheToastWithTheNewText) {
    engine::Object& toast = *notice().warningPopup;
    auto* clip = toast.GetComponent<engine::Animation>();
    ASSERT_NE(clip, nullptr);
    const double length = clip->clipLength;

    notice().Warning("Not enough cash");
    EXPECT_TRUE(toast.activeInHierarchy());
    app.StepSeconds(length * 0.8);
    notice().Warning("Not enough diamonds");
    EXPECT_EQ(notice().warning->text(), "Not enough diamonds");
    EXPECT_EQ(clip->timesPlayed(), 2);

    // With a clip of length L this is 1.6 L after the first warning but 0.8 L after the second;
    // the last step brings the second to 1.1 L, past its end.
    app.StepSeconds(length * 0.8);  // past the first toast's end: the restarted one still shows
    EXPECT_TRUE(toast.activeSelf());
    app.StepSeconds(length * 0.3);
    EXPECT_FALSE(toast.activeSelf());
}

TEST_F(NotificationTest, NoticesOpenOverPanelsMadeAfterThem) {
    engine::Object& panel = UiKit::Node(*overlay, "laterPanel");
    notice().Warning("Hello");
    // The panel was added later, so showing the warning has to move the notice past it among the
    // siblings.
    EXPECT_GT(notice().object().SiblingIndex(), panel.SiblingIndex());
}

TEST_F(NotificationTest, ASecondNoticeObjectRemovesItself) {
    Notification* second = nullptr;
    {
        engine::App::CreationBatch batch(app);
        second = &overlay->CreateChild("another").AddComponent<Notification>();
    }
    EXPECT_EQ(Notification::instance, parts.notification);
    EXPECT_TRUE(second->object().Destroyed());
    app.Step();
    // Removing the duplicate must not clear the shared pointer, which still belongs to the first
    // notice.
    EXPECT_EQ(Notification::instance, parts.notification);
}

}  // namespace
}  // namespace game
