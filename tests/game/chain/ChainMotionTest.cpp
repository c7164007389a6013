#include "game/chain/ChainMotion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

using engine::Vector2;

struct Walker : engine::Behaviour {};

// A walk run by ChainMotion beside the same walk stepped frame by frame, the way figures moved
// before their walks were planned: each frame one MoveTowards of frame time x speed, then a
// frame's wait, until the figure stands on the target.
class ChainMotionTest : public ::testing::Test {
  protected:
    engine::App app;
    engine::Object& world = app.CreateScene("test").CreateObject("world");
    engine::Object& planned = world.CreateChild("planned");
    engine::Object& stepped = world.CreateChild("stepped");
    Walker& host = world.AddComponent<Walker>();
    std::uint64_t plannedDone = 0;
    std::uint64_t steppedDone = 0;

    engine::Routine Planned(Vector2 target, float speed) {
        co_await ChainMotion::WalkTo(planned.transform(), target, speed, app.time());
        plannedDone = app.time().frameCount;
    }

    engine::Routine Stepped(Vector2 target, float speed) {
        engine::Transform& t = stepped.transform();
        while (!Vector2::Same(t.localPosition, target)) {
            t.localPosition = Vector2::MoveTowards(t.localPosition, target, app.time().deltaTime * speed);
            co_await engine::NextFrame{};
        }
        steppedDone = app.time().frameCount;
    }
};

TEST_F(ChainMotionTest, APlannedWalkEndsInTheFrameAndOnThePointOfAWalkSteppedFrameByFrame) {
    struct Case {
        const char* name;
        Vector2 from;
        Vector2 to;
        float speed;
    };
    const Case cases[] = {
        {"a whole number of steps", {0, 0}, {100, 0}, 100.0f},
        {"a part step at the end", {10, 5}, {130.5f, 5}, 120.0f},
        {"backwards", {300, 40}, {-12.25f, 40}, 250.0f},
        {"diagonal", {3, 4}, {-50.5f, 80.25f}, 77.7f},
        {"shorter than a step", {0, 0}, {0.5f, 0}, 100.0f},
        {"a long ride", {0, -20}, {0, 6000}, 333.0f},
        {"far from the origin", {10000, 7}, {10210, 7}, 90.0f},
        {"already there but for a hair", {1, 1}, {1.000001f, 1}, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planned.transform().localPosition = c.from;
        stepped.transform().localPosition = c.from;
        plannedDone = steppedDone = 0;
        app.Step();  // the walks begin within a frame, as a trip's legs do
        const std::uint64_t began = app.time().frameCount;
        host.StartRoutine(Planned(c.to, c.speed));
        host.StartRoutine(Stepped(c.to, c.speed));
        // The steps summed one by one drift from the walk's exact sum by far less than a pixel.
        constexpr float kDrift = 0.05f;
        for (int f = 0; f < 2000 && (plannedDone == 0 || steppedDone == 0); ++f) {
            const Vector2 p = planned.transform().LocalPosition();
            const Vector2 s = stepped.transform().localPosition;
            ASSERT_NEAR(p.x, s.x, kDrift) << "frame " << app.time().frameCount - began;
            ASSERT_NEAR(p.y, s.y, kDrift) << "frame " << app.time().frameCount - began;
            app.Step();
        }
        EXPECT_EQ(plannedDone, steppedDone);
        EXPECT_EQ(planned.transform().localPosition, stepped.transform().localPosition);
        EXPECT_FALSE(planned.transform().Walking());
    }
}

TEST_F(ChainMotionTest, ASceneReadsTheWalkingFigureWhereTheWalkHasBroughtIt) {
    world.transform().localPosition = {200, 100};
    planned.transform().localPosition = {0, 0};
    app.Step();
    host.StartRoutine(Planned({60, 0}, 60.0f));
    EXPECT_FLOAT_EQ(planned.transform().Position().x, 201.0f) << "this frame's step is taken";
    app.StepFrames(29);
    EXPECT_NEAR(planned.transform().Position().x, 230.0f, 1e-3f);
    EXPECT_NEAR(planned.transform().LocalPosition().x, 30.0f, 1e-3f);
    EXPECT_EQ(app.routines().Count(), 1u);
}

TEST_F(ChainMotionTest, AStoppedWalkLeavesTheFigureWhereItWas) {
    // A walk begun before the first frame waits for that frame's step; one begun within a frame
    // is planned at once.
    for (const int framesBefore : {0, 1}) {
        SCOPED_TRACE(framesBefore);
        planned.transform().localPosition = {0, 0};
        app.StepFrames(framesBefore);
        engine::RoutineHandle walk = host.StartRoutine(Planned({100, 0}, 60.0f));
        app.StepFrames(20);
        const Vector2 there = planned.transform().LocalPosition();
        EXPECT_GT(there.x, 10.0f);
        host.StopRoutine(walk);
        app.StepFrames(60);
        EXPECT_EQ(planned.transform().LocalPosition(), there);
        EXPECT_FALSE(planned.transform().Walking());
        EXPECT_EQ(plannedDone, 0u);
    }
}

TEST_F(ChainMotionTest, AFigureWithoutSpeedNeverArrives) {
    planned.transform().localPosition = {0, 0};
    host.StartRoutine(Planned({100, 0}, 0.0f));
    app.StepSeconds(600);
    EXPECT_EQ(plannedDone, 0u);
    EXPECT_EQ(planned.transform().LocalPosition(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace game
