/*
 * Checks that the object pool hands out a waiting copy before it builds a new one, and that a
 * returned copy is hidden and queued once under its template's name. The fixture puts one pool
 * into the active scene; the tests then drive it through static calls and judge the result by a
 * build counter, object addresses and the pool's own queues.
 */
#include "game/presentation/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace game {
namespace {

class ObjectPoolTest : public ::testing::Test {
  protected:
    ObjectPoolTest() {
        scene = &app.CreateScene("game");
        app.SetActiveScene(*scene);
        pool = &scene->CreateObject("ObjectPool").AddComponent<ObjectPool>();
    }

    // The build step holds a reference to the caller's counter, so that int must outlive the
    // template. Building a copy adds one; handing out a waiting copy adds nothing.
    static engine::Template Counting(const char* name, int& made) {
        return engine::Template(name, [&made](engine::Object&) { ++made; });
    }

    engine::App app;
    engine::Scene* scene = nullptr;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, SpawnMakesACopyOnlyWhenNoneIsWaitingAndReusesAReturnedOne) {
    int made = 0;
    const engine::Template coin = Counting("coin", made);

    engine::Object& first = ObjectPool::Spawn(coin, {100.0f, 200.0f}, 45.0f);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first.name(), "coin");
    EXPECT_EQ(first.transform().Position(), (engine::Vector2{100.0f, 200.0f}));
    EXPECT_EQ(first.transform().localRotation, 45.0f);

    engine::Object& second = ObjectPool::Spawn(coin, {}, 0.0f);
    EXPECT_EQ(made, 2);
    EXPECT_NE(&first, &second);

    ObjectPool::Despawn(first);
    EXPECT_FALSE(first.activeSelf());
    engine::Object& again = ObjectPool::Spawn(coin, {5.0f, 6.0f}, 0.0f);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(again.transform().Position(), (engine::Vector2{5.0f, 6.0f}));
}

TEST_F(ObjectPoolTest, TemplatesOfTheSameNameShareOneQueue) {
    int madeA = 0;
    int madeB = 0;
    const engine::Template a = Counting("cash", madeA);
    const engine::Template b = Counting("cash", madeB);

    engine::Object& copy = ObjectPool::Spawn(a, {}, 0.0f);
    ObjectPool::Despawn(copy);
    // The copy built from a comes back for b because the queue is found by name alone, so b's
    // build step does not run.
    EXPECT_EQ(&ObjectPool::Spawn(b, {}, 0.0f), &copy);
    EXPECT_EQ(madeB, 0);
    EXPECT_EQ(pool->pools.size(), 1u);
}

TEST_F(ObjectPoolTest, ObjectReturnedTwiceIsHandedOutOnce) {
    int made = 0;
    const engine::Template coin = Counting("coin", made);
    engine::Object& copy = ObjectPool::Spawn(coin, {}, 0.0f);
    ObjectPool::Despawn(copy);
    ObjectPool::Despawn(copy);

    engine::Object& first = ObjectPool::Spawn(coin, {}, 0.0f);
    // The queue is empty again here, so a new object is built. Had the second return queued the
    // copy twice, first and second would be one object with two users.
    engine::Object& second = ObjectPool::Spawn(coin, {}, 0.0f);
    EXPECT_EQ(&first, &copy);
    EXPECT_NE(&second, &copy);
}

TEST_F(ObjectPoolTest, PrespawnFillsAnEmptyQueueWithHiddenCopiesOnce) {
    int made = 0;
    const engine::Template coin = Counting("coin", made);
    ObjectPool::Prespawn(coin, 3);
    ObjectPool::Prespawn(coin, 3);
    EXPECT_EQ(made, 3);
    // Stops the test on a wrong size, since the loop below would check nothing on an empty queue.
    ASSERT_EQ(pool->pools["coin"].size(), 3u);
    for (engine::Object* o : pool->pools["coin"]) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->name(), "coin");
    }
    ObjectPool::Spawn(coin, {}, 0.0f);
    EXPECT_EQ(made, 3);
}

}  // namespace
}  // namespace game
