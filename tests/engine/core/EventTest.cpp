#include "engine/core/Event.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
