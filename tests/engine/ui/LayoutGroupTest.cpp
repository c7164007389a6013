/*
 * Checks where a vertical layout puts its children and when it does so. Heights, spacing, sibling
 * order and visibility go in, and the children's local y positions and the total content length
 * come out. A Hold postpones arranging while many rows are added, and nested holds act as one.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"

namespace engine::ui {
namespace {

TEST(LayoutGroupTest, StacksShownChildrenAndFollowsChanges) {
    App app;
    Object& list = app.CreateScene("s").CreateObject("list");
    list.transform().size = {100, 400};
    LayoutGroup& layout = list.AddComponent<LayoutGroup>();
    layout.spacing = 10;
    auto add = [&](const char* name, float h) -> Object& {
        Object& o = list.CreateChild(name);
        o.transform().size = {100, h};
        // The height is set after the child is created, so the explicit call places the child by
        // its final height.
        layout.Arrange();
        return o;
    };
    Object& a = add("a", 50);
    Object& b = add("b", 30);
    EXPECT_EQ(a.transform().localPosition.y, -200 + 25);
    // Positions are of centres, and y grows downwards from the list's centre, so a 400 high list
    // starts at -200. Child a takes 50 and the spacing 10, then half of b's 30 gives -200 + 60 +
    // 15 = -125.
    EXPECT_EQ(b.transform().localPosition.y, -200 + 60 + 15);
    b.SetSiblingIndex(0);  // reordering arranges again
    EXPECT_EQ(b.transform().localPosition.y, -200 + 15);
    b.SetActive(false);  // hidden children take no room
    EXPECT_EQ(a.transform().localPosition.y, -200 + 25);
    layout.reverse = true;
    b.SetActive(true);
    // Siblings now stand b, a; reversed, a comes first again and b follows it.
    EXPECT_EQ(a.transform().localPosition.y, -200 + 25);
    EXPECT_EQ(b.transform().localPosition.y, -200 + 60 + 15);
    EXPECT_EQ(layout.ContentLength(), 90);
}

TEST(LayoutGroupTest, AHeldGroupIsArrangedOnceWhenTheLastHoldEnds) {
    App app;
    Object& list = app.CreateScene("s").CreateObject("list");
    list.transform().size = {100, 400};
    LayoutGroup& layout = list.AddComponent<LayoutGroup>();
    std::vector<Object*> rows;
    {
        LayoutGroup::Hold outer(&layout);
        {
            LayoutGroup::Hold inner(&layout);
            for (int i = 0; i < 3; ++i) {
                rows.push_back(&list.CreateChild("row"));
                rows.back()->transform().size = {100, 20};
            }
        }
        EXPECT_EQ(rows[2]->transform().localPosition.y, 0);  // not yet: a hold is still on
        EXPECT_EQ(layout.ContentLength(), 0);
    }
    EXPECT_EQ(rows[0]->transform().localPosition.y, -200 + 10);
    EXPECT_EQ(rows[2]->transform().localPosition.y, -200 + 50);
    // Three rows of 20 with no spacing set: 60 in all, the last centred at 40 + 10 from the top.
    EXPECT_EQ(layout.ContentLength(), 60);
    LayoutGroup::Hold none(nullptr);  // a list without a layout holds nothing
}

}  // namespace
}  // namespace engine::ui
