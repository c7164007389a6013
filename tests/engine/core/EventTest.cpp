#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, HandlersRunInOrderAndOnesAddedDuringARaiseWaitForTheNext) {
    Event<double> e;
    std::vector<double> seen;
    e.Add([&](double v) { seen.push_back(v); });
    e.Add([&](double v) {
        seen.push_back(v * 10);
        if (e.Count() == 2) {
            e.Add([&](double x) { seen.push_back(-x); });
        }
    });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<double>{1, 10, 2, 20, -2}));
}

TEST(EventTest, AHandlerRemovedWhileTheEventRunsIsNotCalledAgainAndOutlivesItsOwnCall) {
    struct Case {
        const char* what;
        bool removeSelf;                 // the first handler removes itself, else the second
        bool clearAll;                   // or clears the event
        std::vector<int> first, second;  // what each raise calls
    };
    const std::vector<Case> cases{
        {"itself", true, false, {1, 2}, {2}},
        {"a later one", false, false, {1}, {1}},
        {"everything", false, true, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Event<> e;
        std::vector<int> called;
        Subscription first;
        Subscription second;
        // The first handler keeps state of its own, read after the removal: were the handler
        // let go during its own call, the sanitizer would see a use after free.
        auto state = std::make_shared<std::string>("first handler's own state");
        bool removed = false;
        first = e.Add([&, state] {
            if (c.clearAll) {
                e.Clear();
            } else if (!removed) {
                removed = true;
                EXPECT_TRUE(e.Remove(c.removeSelf ? first : second));
            }
            called.push_back(state->empty() ? -1 : 1);
        });
        second = e.Add([&] { called.push_back(2); });
        e.Invoke();
        EXPECT_EQ(called, c.first);
        called.clear();
        e.Invoke();
        EXPECT_EQ(called, c.second);
        EXPECT_FALSE(e.Remove(c.removeSelf ? first : second));  // gone already
    }
}

TEST(EventTest, TokensRemoveOnlyTheirOwnHandlerAnEmptyOneNothing) {
    Event<int> e;
    std::vector<int> seen;
    const Subscription a = e.Add([&](int v) { seen.push_back(v); });
    const Subscription b = e.Add([&](int v) { seen.push_back(-v); });
    EXPECT_FALSE(e.Remove(Subscription{}));
    EXPECT_TRUE(e.Remove(a));
    EXPECT_FALSE(e.Remove(a));
    EXPECT_EQ(e.Count(), 1U);
    e.Invoke(3);
    EXPECT_EQ(seen, std::vector<int>{-3});
    // A handler added during a raise, and removed before the next, never runs.
    Subscription late;
    const Subscription adder = e.Add([&](int) { late = e.Add([&](int v) { seen.push_back(100 + v); }); });
    e.Invoke(4);
    EXPECT_TRUE(e.Remove(late));
    EXPECT_TRUE(e.Remove(adder));
    e.Invoke(5);
    EXPECT_EQ(seen, (std::vector<int>{-3, -4, -5}));
    EXPECT_TRUE(e.Remove(b));
    EXPECT_EQ(e.Count(), 0U);
}

}  // namespace
}  // namespace engine
