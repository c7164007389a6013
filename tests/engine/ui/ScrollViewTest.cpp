#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {
namespace {

// A viewport 200 high over a content 1000 high, with a button far down the content.
TEST(ScrollViewTest, ContentTakesTapsOnlyWhereTheViewportShowsIt) {
    App app;
    Scene& scene = app.CreateScene("s");
    Object& view = scene.CreateObject("view");
    view.transform().localPosition = {100, 100};
    view.transform().size = {200, 200};
    ScrollView& scroll = view.AddComponent<ScrollView>();
    Object& content = view.CreateChild("content");
    content.transform().size = {200, 1000};
    scroll.content = &content;
    scroll.contentHeight = 1000;
    Object& item = content.CreateChild("item");
    item.transform().localPosition = {0, 400};
    item.transform().size = {200, 100};
    int clicks = 0;
    item.AddComponent<Button>().onClick.Add([&] { ++clicks; });

    app.Tap({100, 500});  // where the item lies, below the viewport
    app.Step();
    EXPECT_EQ(clicks, 0);
    scroll.ScrollBy(400);  // now the item is in the middle of the viewport
    app.Tap({100, 100});
    app.Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
